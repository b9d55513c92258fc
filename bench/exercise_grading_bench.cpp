// What grading an exercise costs the simulation: the same running drive (as in
// simulation_second_bench) without a grader and with one looking after every timer firing at six
// goals of every kind. None of them is ever met, so the grading never ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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

// The benchmark's drive, running the exercise's start state, graded or not.
class MeasuredDrive {
public:
    // Empty when the drive runs as the measurement needs; else why it does not.
    std::string Start(bool graded) {
        if (const auto error = sim_.Start("/usr/bin/t4200sim")) {
            return *error;
        }
        auto parsed = ParseExercise(kExercise, sim_.Drive());
        if (std::holds_alternative<ExerciseFileError>(parsed)) {
            return std::get<ExerciseFileError>(parsed).Message();
        }
        const Exercise exercise = std::get<Exercise>(std::move(parsed));
        if (graded) {
            session_ = std::make_unique<ExerciseSession>(sim_, exercise);
        } else {
            ApplyStartState(sim_, exercise.Start);
        }
        return Running() ? std::string() : "the motor is not running";
    }

    // Empty when the drive ran as measured throughout; else what went wrong.
    std::string Finish() const {
        if (!Running()) {
            return "the motor stopped while it was measured";
        }
        if (session_ && session_->Grader().Outcome() != Outcome::Running) {
            return "the grading ended; it must check every tick";
        }
        return {};
    }

    void Advance(std::int64_t duration_ms) { sim_.Advance(duration_ms); }

private:
    bool Running() const {
        return sim_.Drive().OutputFrequency > 0.0F && !sim_.Drive().FaultActive;
    }

    Simulator sim_;
    std::unique_ptr<ExerciseSession> session_;
};

void OneVirtualSecond(benchmark::State& bench) {
    MeasuredDrive drive;
    if (const std::string error = drive.Start(bench.range(0) != 0); !error.empty()) {
        bench.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : bench) {
        drive.Advance(1000);
    }
    if (const std::string error = drive.Finish(); !error.empty()) {
        bench.SkipWithError(error.c_str());
    }
    bench.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(OneVirtualSecond)->ArgName("graded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Seconds of wall time that ten virtual seconds of the drive take.
double TimedTenSeconds(MeasuredDrive& drive) {
    const auto start = std::chrono::steady_clock::now();
    drive.Advance(10000);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The cost as one figure, measured in pairs: each iteration times ten virtual seconds of both
// drives, one after the other, the order turning each time. A machine whose speed drifts slows
// both alike, so their ratio holds where two separate runs of OneVirtualSecond would not.
void GradingCost(benchmark::State& bench) {
    MeasuredDrive ungraded;
    MeasuredDrive graded;
    for (const auto& [drive, is_graded] : {std::pair{&ungraded, false}, std::pair{&graded, true}}) {
        if (const std::string error = drive->Start(is_graded); !error.empty()) {
            bench.SkipWithError(error.c_str());
            return;
        }
    }
    double ungraded_s = 0.0;
    double graded_s = 0.0;
    bool graded_first = false;
    for (auto _ : bench) {
        const double first = TimedTenSeconds(graded_first ? graded : ungraded);
        const double second = TimedTenSeconds(graded_first ? ungraded : graded);
        graded_s += graded_first ? first : second;
        ungraded_s += graded_first ? second : first;
        bench.SetIterationTime(first + second);
        graded_first = !graded_first;
    }
    for (const MeasuredDrive* drive : {&ungraded, &graded}) {
        if (const std::string error = drive->Finish(); !error.empty()) {
            bench.SkipWithError(error.c_str());
            return;
        }
    }
    bench.counters["grading_cost_pct"] = (graded_s / ungraded_s - 1.0) * 100.0;
}
BENCHMARK(GradingCost)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
