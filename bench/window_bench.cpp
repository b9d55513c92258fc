// Runs the simulator window as the program does (splash, main window, the real-time clock) on
// whatever display Qt is given, turns the motor up to 60 Hz from the terminals as a user would,
// and prints what a trainee's machine pays for it: time to the first shown window, the wall-clock
// length of a 10 s ramp read from the model, CPU use while the motor runs, peak memory.
// bench/window_bench.sh runs it under Xvfb.
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <string_view>

#include "core/simulator.h"
#include "shell/application.h"
#include "shell/simulator_window.h"
#include "shell/splash_window.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs the event loop until `done` holds, checking every tick; false after `limit_ms`.
template <typename Condition>
bool RunUntil(Condition done, int limit_ms) {
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || waited.elapsed() > limit_ms) {
            loop.quit();
        }
    });
    poll.start(1);
    loop.exec();
    return done();
}

void RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer since_start;
    since_start.start();
    t4200::shell::Application application(argc, argv);
    t4200::Simulator simulator(1);
    if (const auto error = simulator.Start("t4200sim")) {
        std::fprintf(stderr, "start failed: %s\n", error->c_str());
        return 1;
    }
    auto* splash = new t4200::shell::SplashWindow;
    splash->ShowNow();
    t4200::shell::SimulatorWindow form(simulator);
    form.SetSplash(splash);
    // --scope: the trend scope open and drawing while the motor runs.
    const bool with_scope = argc > 1 && std::string_view(argv[1]) == "--scope";
    if (with_scope) {
        form.Scope().show();
    }
    form.show();
    application.SetProgramIcon();
    RunUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }, 10'000);
    const double first_show_ms = static_cast<double>(since_start.nsecsElapsed()) / 1e6;

    // C1-01 = 10.0 s; main power on; A1 at 10 V (60 Hz); then S1 (forward run) closes. E1-09 = 0
    // so the output ramps from 0 Hz instead of starting at the minimum output frequency.
    const t4200::PanelIndications& shown = simulator.Indications();
    simulator.WriteParameterBypassingKeypad(*t4200::ParseParameterNumber("C1-01"), 10.0F);
    simulator.WriteParameterBypassingKeypad(*t4200::ParseParameterNumber("E1-09"), 0.0F);
    form.Panel2().MainPower().click();
    simulator.Apply(t4200::ControlTurn{t4200::AnalogControl::A1, 10.0});
    RunFor(500);
    const auto output_hz = [&] { return simulator.Drive().OutputFrequency; };
    QElapsedTimer ramp;
    form.Terminals().InputSwitch(0).click();
    ramp.start();
    const std::int64_t virtual_start_ms = simulator.Timers().NowMs();
    if (!RunUntil([&] { return output_hz() >= 60.0F - 1e-3F; }, 20'000)) {
        std::fprintf(stderr, "the motor did not reach 60 Hz (%.2f Hz)\n", output_hz());
        return 1;
    }
    const double ramp_wall_s = static_cast<double>(ramp.nsecsElapsed()) / 1e9;
    const double ramp_virtual_s =
        static_cast<double>(simulator.Timers().NowMs() - virtual_start_ms) / 1000.0;

    constexpr int kMeasureMs = 30'000;
    const int redraws_before = form.Scope().Redraws();
    const double cpu_before = CpuSeconds();
    QElapsedTimer measured;
    measured.start();
    RunFor(kMeasureMs);
    const double cpu_percent =
        (CpuSeconds() - cpu_before) / (static_cast<double>(measured.nsecsElapsed()) / 1e9) * 100.0;

    std::printf("first shown window:   %.0f ms (goal < 150 ms)\n", first_show_ms);
    std::printf(
        "ramp 0 -> 60 Hz:      %.3f s wall clock, %.3f s simulated (C1-01 = 10.0 s, E1-09 = 0)\n",
        ramp_wall_s, ramp_virtual_s);
    std::printf("CPU at 60 Hz:         %.2f %% of one core over %d s (goal < %s %%)%s\n",
                cpu_percent, kMeasureMs / 1000, with_scope ? "3" : "1.5",
                with_scope ? ", trend scope open" : "");
    if (with_scope) {
        std::printf("scope redraws:        %.1f per second (at most %d)\n",
                    (form.Scope().Redraws() - redraws_before) /
                        (static_cast<double>(measured.nsecsElapsed()) / 1e9),
                    t4200::shell::TrendScope::kRedrawsPerSecond);
    }
    std::printf("peak memory:          %.1f MB (goal < 60 MB)\n", PeakMegabytes());
    std::printf("output at the end:    %.2f Hz, %.0f RPM\n", output_hz(), shown.MotorRpm);
    return 0;
}
