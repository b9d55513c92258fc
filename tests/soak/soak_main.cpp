// t4200-soak: random but plausible sessions on the drive core in virtual time, with the
// invariants checked after every 10 ms tick. A failure prints its seed; the same seed replays
// the same session exactly.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "invariants.h"
#include "session/script_session.h"
#include "session_generator.h"

namespace {

// The simulator moves in steps of this size and a wait is rounded up to whole steps: a WaitMs of
// 25 runs three ticks, 30 ms.
constexpr std::int64_t kTickMs = 10;
constexpr std::size_t kShownHistory = 40;

int Usage() {
    std::cerr << "usage: t4200-soak VIRTUAL_HOURS [--seed N]\n";
    return 2;
}

// Takes the text only when the number uses up all of it: for "12x" from_chars reads 12 and stops
// at the x, so the end pointer test refuses it. A value that does not fit Number fails through ec,
// and a seed with a minus sign is refused because Number is unsigned there.
template <class Number>
bool Parse(std::string_view text, Number& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 0;
    // Stands only when no --seed is given; Parse overwrites it otherwise.
    std::uint64_t seed = std::random_device{}();
    if (argc != 2 && argc != 4) {
        return Usage();
    }
    if (!Parse(argv[1], hours) || hours <= 0 ||
        (argc == 4 && (std::string_view(argv[2]) != "--seed" || !Parse(argv[3], seed)))) {
        return Usage();
    }
    // Virtual milliseconds: 0.5 hours gives 1,800,000, which is 180,000 ticks.
    const auto end_ms = static_cast<std::int64_t>(hours * 3'600'000.0);
    std::cout << "soak: " << hours << " virtual hours, seed " << seed << std::endl;

    const auto wall_start = std::chrono::steady_clock::now();
    // The simulator takes only the low 32 bits of the seed while the generator below takes all 64,
    // so a replay needs the full printed number.
    t4200::Simulator simulator(static_cast<std::uint32_t>(seed));
    if (const auto error = simulator.Start("/usr/bin/t4200sim-cli")) {
        std::cerr << "soak: the simulator does not start: " << *error << '\n';
        return 1;
    }
    // Collects what the session prints; it is emptied after each accepted line so that a long soak
    // does not keep growing it.
    std::ostringstream ignored_output;
    t4200::ScriptSession session(simulator, ignored_output);
    t4200::soak::SessionGenerator generator(seed);
    t4200::soak::Invariants invariants;
    std::deque<std::string> history;
    long lines = 0;
    long running_ticks = 0;  // how much of the session the motor turned, as a check on the mix
    long fault_ticks = 0;

    // Returns the exit status 1, so that a check can report and leave main in one statement.
    const auto fail = [&](const std::string& why) {
        std::cerr << "soak FAILED at " << simulator.Timers().NowMs() << " ms: " << why
                  << "\nreplay: scripts/soak " << hours << " --seed " << seed
                  << "\nthe last steps:\n";
        for (const std::string& step : history) {
            std::cerr << "  " << step << '\n';
        }
        return 1;
    };

    // The end is tested between steps only, so the last wait runs to its full length and can pass
    // end_ms.
    while (simulator.Timers().NowMs() < end_ms) {
        const t4200::soak::SessionStep step = generator.Next(simulator);
        // Recorded before the step runs, so the last entry of a failure report is the step that
        // failed.
        history.push_back(step.Line.empty() ? "wait " + std::to_string(step.WaitMs) : step.Line);
        if (history.size() > kShownHistory) {
            history.pop_front();
        }
        if (!step.Line.empty()) {
            ++lines;
            if (const auto error = session.Execute(step.Line)) {
                return fail("the line was refused: " + *error);
            }
            // The invariants hear of the line before they are checked, since the state they then
            // look at already includes its effect.
            invariants.AfterLine(simulator, step.Line);
            if (const auto why = invariants.Broken(simulator)) {
                return fail(*why);
            }
            ignored_output.str("");
            continue;
        }
        // Checking after each tick rather than after the whole wait stops the run at the first
        // tick that breaks an invariant.
        for (std::int64_t waited = 0; waited < step.WaitMs; waited += kTickMs) {
            simulator.Advance(kTickMs);
            running_ticks += simulator.Drive().OutputFrequency != 0.0F ? 1 : 0;
            fault_ticks += simulator.Drive().FaultActive ? 1 : 0;
            if (const auto why = invariants.Broken(simulator)) {
                return fail(*why);
            }
        }
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall_start;
    // Taken from the virtual clock, as the divisor for both percentages: one hour is 360,000
    // ticks, so 270,000 running ticks print as 75 %.
    const double ticks = static_cast<double>(simulator.Timers().NowMs() / kTickMs);
    std::printf(
        "soak passed: %.2f virtual hours, %ld command lines, motor turning %.0f %% and a "
        "fault active %.0f %% of the time, %.1f wall seconds, seed %llu\n",
        static_cast<double>(simulator.Timers().NowMs()) / 3'600'000.0, lines,
        100.0 * static_cast<double>(running_ticks) / ticks,
        100.0 * static_cast<double>(fault_ticks) / ticks, wall.count(),
        static_cast<unsigned long long>(seed));
    return 0;
}
