/*
 * Operates a started simulator through its terminals, analog controls and keypad, and checks how
 * the control loop turns these into run flags, a frequency reference and a ramped output. The
 * tests on ControlLoop each get a new DriveTest fixture, with the power on and 50 ms gone by.
 * Inputs and settings are applied first; Wait, WaitUntil or RunForwardAt then advance the virtual
 * time so that the loop's 10 ms ticks can act on them, and the drive state is read last. The time
 * limits are therefore exact tick counts that do not depend on the host. The AnalogInput test
 * needs no simulator and calls ScaleAnalogInput directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "drive/input_functions.h"
#include "drive/terminal_board.h"
#include "drive_fixture.h"

namespace t4200 {
namespace {

using ControlLoop = DriveTest;

// The default settings run forward from S1 (40) and reverse from S2 (41) with the reference
// from A1 (B1-01 = 1, 10 V = E1-04 = 60 Hz).
TEST_F(ControlLoop, TwoWireRunFromTerminals) {
    // 5 V at 6 Hz per volt gives 30 Hz. RunForwardAt returns 20 ms after the output got there,
    // which MotorFrequency needs to catch up.
    RunForwardAt(5.0);
    EXPECT_TRUE(drive().ForwardRun);
    EXPECT_FALSE(drive().ReverseRun);
    EXPECT_FLOAT_EQ(drive().FrequencyReference, 30.0F);
    EXPECT_FLOAT_EQ(drive().MotorFrequency, 30.0F);
    EXPECT_FLOAT_EQ(Monitor("U1-02"), 30.0F);
    EXPECT_EQ(Monitor("U1-10"), 1.0F);
    EXPECT_EQ(Monitor("U4-02"), 1.0F);

    Terminal(1, false);
    // Two ticks are enough to drop the run flag but leave the ramp almost untouched, so the stop
    // can still be timed below.
    Wait(20);
    EXPECT_FALSE(drive().ForwardRun);
    EXPECT_TRUE(drive().StopInProgress);
    // 30 Hz at 60 Hz per C1-02 = 10 s.
    const std::int64_t stop_ms = WaitUntil([&] { return drive().OutputFrequency == 0.0F; }, 10000);
    EXPECT_GE(stop_ms, 4950);
    EXPECT_LE(stop_ms, 5000);
}

TEST_F(ControlLoop, ThreeWireRunLatchesUntilStopOpens) {
    // Writes the mode straight into the drive state. With 3330 a pulse on S1 starts and S2 is the
    // stop contact, although no terminal is given function 00.
    setup().Drive.InitializationMode = 3330;
    Set("H1-01", 0x0F);
    Set("H1-02", 0x0F);
    sim.Apply(ControlTurn{AnalogControl::A1, 5.0});
    // In two-wire operation S2 would command reverse. Here it is the closed stop contact, and on
    // its own it must start nothing.
    Terminal(2, true);
    Wait(50);
    EXPECT_FALSE(drive().ForwardRun);
    Terminal(1, true);
    Wait(50);
    Terminal(1, false);
    Wait(50);
    EXPECT_TRUE(drive().ForwardRun) << "latched after S1 is released";
    EXPECT_FALSE(drive().ReverseRun);
    Terminal(2, false);
    Wait(50);
    EXPECT_FALSE(drive().ForwardRun);
}

TEST_F(ControlLoop, ThreeWireSelectedByInputFunction00) {
    Set("H1-01", 0x0F);
    Set("H1-02", 0x0F);
    // Function 00 on S5 is what selects three-wire operation here; InitializationMode is left
    // alone. The proof is that the run command outlasts S1, since a two-wire command would go with
    // it.
    Set("H1-05", 0x00);
    Terminal(5, true);
    Terminal(2, true);
    Terminal(1, true);
    Wait(50);
    Terminal(1, false);
    Wait(50);
    EXPECT_TRUE(drive().ForwardRun);
}

// Multi-step inputs on S3 (03), S4 (04), S5 (05), S6 (32); D1-k holds k.
TEST_F(ControlLoop, MultiStepIndexSelectsTheSpeed) {
    Set("H1-03", 0x03);
    Set("H1-04", 0x04);
    Set("H1-05", 0x05);
    Set("H1-06", 0x32);
    for (int k = 1; k <= 17; ++k) {
        // The parameter number needs two digits, hence the extra zero below 10. With each speed
        // equal to its own number, the reference read back names the parameter it came from.
        Set((k < 10 ? "D1-0" : "D1-") + std::to_string(k), static_cast<float>(k));
    }
    sim.Apply(ControlTurn{AnalogControl::A1, 5.0});
    struct Case {
        bool s3, s4, s5, s6;
        float reference;
    };
    // S3, S4, S5 and S6 weigh 1, 2, 4 and 8, and the speed used is the sum plus one: S3 with S5
    // gives 1 + 4 = 5, so D1-06 = 6 Hz. With all four off the reference is A1's 30 Hz, not the 1
    // Hz of D1-01.
    for (const Case& c :
         {Case{false, false, false, false, 30.0F}, Case{true, false, false, false, 2.0F},
          Case{false, true, false, false, 3.0F}, Case{true, false, true, false, 6.0F},
          Case{false, false, false, true, 9.0F}, Case{true, true, true, true, 16.0F}}) {
        Terminal(3, c.s3);
        Terminal(4, c.s4);
        Terminal(5, c.s5);
        Terminal(6, c.s6);
        Wait(20);  // the flags reach the reference in the second tick
        EXPECT_FLOAT_EQ(drive().FrequencyReference, c.reference) << c.s3 << c.s4 << c.s5 << c.s6;
    }
}

TEST_F(ControlLoop, JogFunctions) {
    Set("H1-03", 0x12);  // forward jog
    Set("H1-04", 0x13);  // reverse jog
    Set("D1-17", 6.0F);
    sim.Apply(ControlTurn{AnalogControl::A1, 5.0});
    Terminal(7, true);  // 06 jog reference by default
    Wait(20);
    EXPECT_FLOAT_EQ(drive().FrequencyReference, 6.0F);
    EXPECT_FALSE(drive().ForwardRun) << "06 gives no run command";
    // S7 must open before S3 closes; otherwise the 6 Hz expected next could still come from
    // function 06 and not from the forward jog.
    Terminal(7, false);

    Terminal(3, true);
    Wait(20);
    EXPECT_TRUE(drive().ForwardRun);
    EXPECT_FLOAT_EQ(drive().FrequencyReference, 6.0F);
    // S3 stays closed, so both jogs are on and the order of closing decides.
    Terminal(4, true);
    Wait(20);
    EXPECT_FALSE(drive().ForwardRun) << "the later jog wins";
    EXPECT_TRUE(drive().ReverseRun);
}

TEST(AnalogInput, GainBiasAndInversion) {
    struct Case {
        double volts;
        float gain, bias, expected;
    };
    // The result is in tenths of a percent and clamped to 0..1000. The bias is the value at 0 V
    // and the gain the value at 10 V, which is why gain 0 with bias 100 falls from 1000 to 0. 6 V
    // at gain 200 would be 1200 and is cut to 1000.
    for (const Case& c :
         {Case{5.0, 100, 0, 500}, Case{6.0, 200, 0, 1000}, Case{0.0, 0, 100, 1000},
          Case{10.0, 0, 100, 0}, Case{0.0, 100, 20, 200}, Case{10.0, 50, 0, 500},
          Case{0.0, 100, -50, 0}, Case{12.0, 100, 0, 1000}, Case{-1.0, 100, 0, 0}}) {
        EXPECT_FLOAT_EQ(ScaleAnalogInput(c.volts, c.gain, c.bias), c.expected)
            << c.volts << " V, gain " << c.gain << ", bias " << c.bias;
    }
}

TEST_F(ControlLoop, AnalogInputsReachTheMonitorsAndTheReference) {
    // The gain doubles A1, so 2.5 V reads as 50 %. The sum with A2 is 60 % of 60 Hz, the 36 Hz
    // expected at the end.
    Set("H3-03", 200.0F);
    sim.Apply(ControlTurn{AnalogControl::A1, 2.5});
    sim.Apply(ControlTurn{AnalogControl::A2, 1.0});
    Wait(30);
    EXPECT_FLOAT_EQ(Monitor("U1-13"), 50.0F);
    EXPECT_FLOAT_EQ(Monitor("U1-14"), 10.0F);
    Terminal(1, true);
    Wait(30);
    // A1 at 50 % plus A2 (H3-10 = 0 adds) at 10 %.
    EXPECT_FLOAT_EQ(drive().FrequencyReference, 36.0F);
}

TEST_F(ControlLoop, ReverseRunsReverseUnlessB104Forbids) {
    sim.Apply(ControlTurn{AnalogControl::A1, 5.0});
    Terminal(2, true);
    // OutputFrequency carries the direction as its sign, so reverse at 5 V is -30 Hz.
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency == -30.0F; }, 20000), 0);
    EXPECT_TRUE(shown().Lamps.Reverse);
    EXPECT_LT(shown().MotorRpm, 0.0);
    EXPECT_EQ(drive().OutputTorque, 0.0F);
    EXPECT_EQ(shown().Motor.Blades, BladeColours::BlackBlue);
    Terminal(2, false);
    // The ramp down from 30 Hz takes 5 s; B1-04 is changed only once the motor stands.
    Wait(15000);

    // With B1-04 = 1 the S2 command is still recorded in ReverseRun, but the output goes to +30 Hz
    // and the reverse lamp stays dark.
    Set("B1-04", 1.0F);
    Terminal(2, true);
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency == 30.0F; }, 20000), 0);
    EXPECT_TRUE(drive().ReverseRun);
    EXPECT_FALSE(shown().Lamps.Reverse);
}

TEST_F(ControlLoop, OutputCurrentIsLimitedToTwiceTheRatedCurrent) {
    RunForwardAt(5.0);
    // The rated current is 1.9 A. 0.4 of it is 0.76 A, which the panel rounds to 0.8 A; at the
    // limit 2 x 1.9 gives 3.8 A.
    EXPECT_FLOAT_EQ(drive().OutputCurrent, 0.4F * 1.9F);
    EXPECT_EQ(shown().OutputCurrentText, "0.8 A");
    sim.Apply(ControlTurn{AnalogControl::MotorCurrent, 200.0});
    sim.Apply(ControlTurn{AnalogControl::MotorTorque, 200.0});
    Wait(30);
    EXPECT_FLOAT_EQ(drive().OutputTorque, 200.0F);
    EXPECT_FLOAT_EQ(drive().OutputCurrent, 2.0F * 1.9F);
    EXPECT_EQ(shown().OutputCurrentText, "3.8 A");
}

TEST_F(ControlLoop, CoastStopDropsTheOutputAtOnce) {
    Set("B1-03", 1.0F);
    RunForwardAt(5.0);
    Terminal(1, false);
    // A single tick separates coasting from ramping: a ramp at C1-02 = 10 s would still be at
    // 29.94 Hz.
    Wait(10);
    EXPECT_EQ(drive().OutputFrequency, 0.0F);
}

TEST_F(ControlLoop, MinimumOutputFrequency) {
    sim.Apply(ControlTurn{AnalogControl::A1, 0.2});  // 1.2 Hz, below E1-09 = 1.5 Hz
    Terminal(1, true);
    Wait(1000);
    EXPECT_EQ(drive().OutputFrequency, 0.0F);
    sim.Apply(ControlTurn{AnalogControl::A1, 5.0});
    // WaitUntil looks after each 10 ms and so stops at the first non-zero output. One ramp tick is
    // 60 Hz / 10 s x 0.01 s = 0.06 Hz.
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency > 0.0F; }, 1000), 0);
    // The output starts at E1-09 (plus the ramp tick of the same 10 ms).
    EXPECT_NEAR(drive().OutputFrequency, 1.5F + 0.06F, 1e-4);
}

TEST_F(ControlLoop, E104ChangesTakeEffectOnlyAtStandstill) {
    RunForwardAt(5.0);
    Set("E1-04", 120.0F);
    Wait(100);
    EXPECT_EQ(drive().MaxFrequency, 60.0F);
    Terminal(1, false);
    // The stop from 30 Hz takes about 5 s, so 6 s is sure to include standstill, when the new
    // E1-04 is taken over.
    Wait(6000);
    EXPECT_EQ(drive().MaxFrequency, 120.0F);
}

// Ramp times are real times: C1-01 = 10 s takes 10.00 s of virtual time from 0 to 60 Hz (not
// half of it), and a 3000 s ramp still moves (no step rounded to 0).
TEST_F(ControlLoop, RampFromZeroToMaxTakesTheSetTime) {
    // With E1-09 at 1.5 Hz the output would jump over the start of the ramp and the measured time
    // would come out short.
    Set("E1-09", 0.0F);
    sim.Apply(ControlTurn{AnalogControl::A1, 10.0});
    Terminal(1, true);
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency > 0.0F; }, 1000), 0);
    const std::int64_t first_step_ms = sim.Timers().NowMs();
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency == 60.0F; }, 20000), 0);
    // The first step is one tick in: ten seconds from the last tick at 0 Hz.
    EXPECT_EQ(sim.Timers().NowMs() - first_step_ms + 10, 10000);

    Terminal(1, false);
    Wait(15000);
    ASSERT_EQ(drive().OutputFrequency, 0.0F);
    Set("C1-01", 3000.0F);
    Terminal(1, true);
    Wait(60000);
    // 60 s of a 3000 s ramp is 1.2 Hz, made of steps of only 0.0002 Hz. The tolerance leaves room
    // for the start delay and float summing.
    EXPECT_NEAR(drive().OutputFrequency, 60.0F * 60.0F / 3000.0F, 0.01F);
}

TEST_F(ControlLoop, ZeroRampTimeReachesTheTargetInOneTick) {
    Set("C1-01", 0.0F);
    sim.Apply(ControlTurn{AnalogControl::A1, 10.0});
    Terminal(1, true);
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency > 0.0F; }, 1000), 0);
    // One tick after the first non-zero output the full 60 Hz must be there; a 10 s ramp would
    // have added 0.06 Hz.
    Wait(10);
    EXPECT_FLOAT_EQ(drive().OutputFrequency, 60.0F);
}

TEST_F(ControlLoop, AccelTimeSetFromInputs) {
    Set("H1-03", 0x07);
    Set("C1-03", 1.0F);
    Wait(20);  // S3 is an external fault input until the loop has read the new H1-03
    Terminal(3, true);
    Wait(20);
    // The time taken includes the 20 ms that RunForwardAt adds at the end. The ramp itself needs
    // 975 ms with C1-03, against almost 10 s with C1-01.
    const std::int64_t start_ms = sim.Timers().NowMs();
    RunForwardAt(10.0);
    // 58.5 Hz from E1-09 at 60 Hz per second.
    EXPECT_LT(sim.Timers().NowMs() - start_ms, 1100);
}

TEST_F(ControlLoop, RampHoldFreezesTheOutputUnlessAFaultIsActive) {
    Set("H1-03", 0x0A);
    sim.Apply(ControlTurn{AnalogControl::A1, 10.0});
    Terminal(1, true);
    Wait(3000);
    Terminal(3, true);
    // The hold needs its ticks to take effect; a value sampled earlier could still rise.
    Wait(20);
    const float held = drive().OutputFrequency;
    Wait(2000);
    EXPECT_EQ(drive().OutputFrequency, held) << "rising";
    Terminal(3, false);
    Wait(20000);
    Terminal(3, true);
    // The hold is already closed when the run command goes, so the output stays at 60 Hz with no
    // run command.
    Terminal(1, false);
    Wait(2000);
    EXPECT_EQ(drive().OutputFrequency, 60.0F) << "falling";

    Terminal(1, true);
    Wait(20);
    InjectFault("oC");
    // 2 s at 6 Hz per second brings 60 Hz down to about 48 Hz, below the limit of 50.
    Wait(2000);
    EXPECT_LT(drive().OutputFrequency, 50.0F) << "a fault ramps down through the hold";
}

TEST_F(ControlLoop, StopKeyLatchesUntilTheRunCommandIsRemoved) {
    RunForwardAt(5.0);
    sim.Apply(KeyPress{KeypadKey::Stop});
    Wait(20);
    EXPECT_TRUE(drive().StopLatched);
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency == 0.0F; }, 10000), 0);
    // If the latch ended at standstill, the closed S1 would start the motor again within this
    // time.
    Wait(5000);
    EXPECT_EQ(drive().OutputFrequency, 0.0F) << "S1 still on";
    Terminal(1, false);
    Wait(20);
    EXPECT_FALSE(drive().StopLatched);
    Terminal(1, true);
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency == 30.0F; }, 20000), 0);
}

TEST_F(ControlLoop, PidDrivesTheRampTarget) {
    Set("B5-01", 1.0F);
    Set("H3-02", 12.0F);  // A1 is the setpoint
    Set("H3-10", 11.0F);  // A2 is the feedback
    // The setpoint is 50 % while A2 stays at 0, so the deviation is positive and the PID output
    // has to rise.
    sim.Apply(ControlTurn{AnalogControl::A1, 5.0});
    Terminal(1, true);
    Wait(3000);
    EXPECT_GT(drive().PidOutput, 0.0F);
    EXPECT_FLOAT_EQ(Monitor("U5-04"), drive().PidSetpoint);
    EXPECT_GT(drive().OutputFrequency, 0.0F);
    Set("H1-03", 0x19);  // PID disable
    Terminal(3, true);
    Wait(30);
    EXPECT_EQ(drive().PidMode, 0);
}

}  // namespace
}  // namespace t4200
