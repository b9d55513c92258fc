// What grading an exercise costs the simulation: one virtual second of the same running drive
// (as in simulation_second_bench) without a grader and with one looking after every timer firing
// at six goals of every kind. None of them is ever met, so the grading never ends.
#include <benchmark/benchmark.h>

#include <memory>
#include <variant>

#include "core/simulator.h"
#include "exercises/exercise_file.h"
#include "exercises/exercise_session.h"
#include "exercises/start_state.h"

namespace {

using namespace t4200;

constexpr std::string_view kExercise = R"(title = "Benchmark"
task = "Six goals of every kind that the running drive never meets."
[start]
power = true
parameters = { B5-01 = 1, H3-02 = 12, H3-10 = 11, H2-02 = 11, H2-03 = 18, H1-05 = 24, L6-02 = 100 }
inputs = { S1 = true, S5 = true }
knobs = { A1 = 6, A2 = 2, torque = 120 }
wait_ms = 5000
[[goal]]
parameter = "C1-01"
value = 1
[[goal]]
motor = "reverse"
frequency = 59
run_source = "keypad"
reference_source = "keypad"
outputs = { P1 = true, P2 = false }
[[goal]]
showing = "U1-03"
[[goal]]
event = "error_raised"
error = "oC"
[[goal]]
event = "stopped_with_stop_key"
[[goal]]
error = "oL1"
hold_s = 2
)";

void OneVirtualSecond(benchmark::State& bench) {
    const bool graded = bench.range(0) != 0;
    Simulator sim;
    if (const auto error = sim.Start("/usr/bin/t4200sim")) {
        bench.SkipWithError(error->c_str());
        return;
    }
    auto parsed = ParseExercise(kExercise, sim.Drive());
    if (std::holds_alternative<ExerciseFileError>(parsed)) {
        bench.SkipWithError(std::get<ExerciseFileError>(parsed).Message().c_str());
        return;
    }
    const Exercise exercise = std::get<Exercise>(std::move(parsed));
    std::unique_ptr<ExerciseSession> session;
    if (graded) {
        session = std::make_unique<ExerciseSession>(sim, exercise);
    } else {
        ApplyStartState(sim, exercise.Start);
    }
    if (sim.Drive().OutputFrequency <= 0.0F || sim.Drive().FaultActive) {
        bench.SkipWithError("the motor is not running");
        return;
    }

    for (auto _ : bench) {
        sim.Advance(1000);
    }
    if (sim.Drive().OutputFrequency <= 0.0F || sim.Drive().FaultActive) {
        bench.SkipWithError("the motor stopped while it was measured");
    } else if (session && session->Grader().Outcome() != Outcome::Running) {
        bench.SkipWithError("the grading ended; it must check every tick");
    }
    bench.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(OneVirtualSecond)->ArgName("graded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
