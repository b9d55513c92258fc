// One second of virtual time of the whole simulation, every timer firing: the motor running
// from the terminals, PID on, the outputs and monitors written each tick; a row for each drive
// model (realistic:1 runs the motor and load physics as well).
#include <benchmark/benchmark.h>

#include "core/simulator.h"

namespace {

using namespace t4200;

void Set(Simulator& sim, const char* number, float value) {
    sim.WriteParameterBypassingKeypad(ParseParameterNumber(number).value(), value);
}

void OneVirtualSecond(benchmark::State& bench) {
    Simulator sim;
    if (const auto error = sim.Start("/usr/bin/t4200sim")) {
        bench.SkipWithError(error->c_str());
        return;
    }
    Set(sim, "B5-01", 1.0F);   // PID on
    Set(sim, "H3-02", 12.0F);  // A1 is the setpoint
    Set(sim, "H3-10", 11.0F);  // A2 the feedback
    Set(sim, "H2-02", 0x0B);   // torque detection with its delay counter
    Set(sim, "H2-03", 0x12);   // timer function
    Set(sim, "H1-05", 0x18);
    // Detected above 90 % torque: the load below keeps the detection on without the motor
    // overload ever tripping, so every measured second is one of a running drive.
    Set(sim, "L6-02", 90.0F);
    if (bench.range(0) != 0) {
        sim.SetUpScenario().Controls.Model = DriveModel::kRealistic;
    }
    sim.Apply(MainPowerSwitch{true});
    sim.Apply(ControlTurn{AnalogControl::A1, 6.0});
    sim.Apply(ControlTurn{AnalogControl::A2, 2.0});
    // The realistic motor draws its rated current at 100 %: 95 % keeps it below.
    sim.Apply(ControlTurn{AnalogControl::MotorTorque, bench.range(0) != 0 ? 95.0 : 120.0});
    sim.Apply(TerminalSwitch{Terminal::S1, true});
    sim.Apply(TerminalSwitch{Terminal::S5, true});
    sim.Advance(5000);
    if (sim.Drive().OutputFrequency <= 0.0F || sim.Drive().FaultActive) {
        bench.SkipWithError("the motor is not running");
        return;
    }

    for (auto _ : bench) {
        sim.Advance(1000);
    }
    if (sim.Drive().OutputFrequency <= 0.0F || sim.Drive().FaultActive) {
        bench.SkipWithError("the motor stopped while it was measured");
    }
    bench.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(OneVirtualSecond)->ArgName("realistic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
