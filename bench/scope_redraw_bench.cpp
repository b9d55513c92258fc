// What one redraw of the trend scope costs: new samples in, the curves replaced and the chart
// painted, at the size the window shows it. Steady: the motor has run at a constant 60 Hz for
// longer than the span, so the picture stands still and only the look at the samples costs.
// Ramp: every curve changes along its whole span, current and torque with a ripple that thins
// poorly. Offscreen, so it needs no display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "shell/trend_scope.h"

namespace {

using t4200::shell::TrendSample;
using t4200::shell::TrendScope;

// At `tick`: either the motor steady at 60 Hz, or a ramp 0 -> 60 Hz in 10 s that starts over
// every 10 s, with current and torque following it and a small ripple on them.
TrendSample Sample(int tick, bool steady) {
    const double seconds = tick * TrendScope::kTickMs / 1000.0;
    if (steady) {
        return {seconds, 60.0F, 60.0F, 0.76F, 0.0F};
    }
    const double into_ramp = (tick % 1000) * TrendScope::kTickMs / 1000.0;
    const auto ripple = static_cast<float>(0.05 * std::sin(into_ramp * 40.0));
    return {seconds, 60.0F, static_cast<float>(into_ramp * 6.0), 2.26F + ripple,
            40.0F + 10.0F * ripple};
}

// Five more ticks' samples, the redraw and the painting it causes. Out of line so that a
// profiler can tell the redraws from the setup.
[[gnu::noinline]] void RecordAndRedraw(TrendScope& scope, int& tick, bool steady) {
    for (int i = 0; i < 1000 / TrendScope::kRedrawsPerSecond / TrendScope::kTickMs; ++i, ++tick) {
        scope.Record(Sample(tick, steady));
    }
    scope.Redraw();
    // The chart's scene posts its changes; the repaint they ask for is posted in turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void Redraw(benchmark::State& bench) {
    const bool steady = bench.range(0) != 0;
    TrendScope scope;
    scope.resize(1014, 290);
    scope.show();
    int tick = 0;
    for (; tick < 6000; ++tick) {  // a full buffer
        scope.Record(Sample(tick, steady));
    }
    for (int i = 0; i < 5; ++i) {  // shown and laid out, caches filled
        scope.Record(Sample(tick++, steady));
        scope.Redraw();
        QCoreApplication::processEvents();
    }
    for (auto _ : bench) {
        RecordAndRedraw(scope, tick, steady);
    }
}
BENCHMARK(Redraw)->ArgName("steady")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
