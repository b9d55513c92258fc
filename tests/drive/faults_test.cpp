/*
 * Raises faults, alarms and setting errors through the panel's error buttons, the terminals, the
 * settings and motor overload, and checks how the drive stops, what it shows and what clears the
 * error. Most tests bring the motor to speed first, cause the error and then advance the virtual
 * time so that the loop can react. Errors share one set of fields, ErrorKind, ErrorCode and
 * FaultActive, while alarms have flags and a code of their own. StopLatched links errors to the
 * run command: it keeps the motor stopped after a reset until the command has been removed.
 */
#include <gtest/gtest.h>

#include "drive/error_recovery.h"
#include "drive_fixture.h"

namespace t4200 {
namespace {

using Faults = DriveTest;

// The external fault codes follow the terminal number: 17 for S3 and 19 for S5.
constexpr int kEF3 = 17;
constexpr int kEF5 = 19;
constexpr int kOL1 = 11;

TEST_F(Faults, InjectedFaultRampsDownAndClosesMa) {
    RunForwardAt(10.0);
    InjectFault("oC");
    Wait(10);
    EXPECT_TRUE(drive().FaultActive);
    EXPECT_EQ(drive().ErrorCode, 7);
    // An error brings the operator back to the frequency reference display.
    EXPECT_EQ(sim.Operator().Mode, OperatorMode::kFrequencyReference);
    EXPECT_TRUE(shown().MA.Lit);
    EXPECT_FALSE(shown().MB.Lit);
    // 1 s at 60 Hz per 10 s takes off 6 Hz, hence 54 Hz.
    Wait(1000);
    EXPECT_NEAR(drive().OutputFrequency, 54.0F, 0.1F) << "decelerates at C1-02";
    EXPECT_TRUE(drive().StopLatched) << "S1 is still on";
}

// oH1 shares the hardwire baseblock's code 10 and, like it, cuts the output at once.
TEST_F(Faults, Oh1CutsTheOutputInOneTick) {
    RunForwardAt(10.0);
    InjectFault("oH1");
    Wait(10);
    // Even one tick of the normal ramp would leave 59.94 Hz, so zero shows that the ramp was
    // bypassed.
    EXPECT_EQ(drive().OutputFrequency, 0.0F);
}

TEST_F(Faults, NewErrorReplacesTheShownOne) {
    sim.Apply(ErrorButton{ErrorList::AutoTuning, ButtonMove::Click, 2});
    Wait(20);
    // ErrorKind is 1 for auto-tuning errors and 0 for faults. A setting error found by the checks
    // has 2, and an operator error shown by its held button has 3.
    ASSERT_EQ(drive().ErrorKind, 1);
    InjectFault("oC");
    Wait(20);
    EXPECT_EQ(drive().ErrorKind, 0);
    EXPECT_EQ(drive().ErrorCode, 7);
}

TEST_F(Faults, ResetRulesAndTheStopLatch) {
    RunForwardAt(5.0);
    InjectFault("oC");
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency == 0.0F; }, 10000), 0);
    // Calls the reset directly on the drive state, with no key press in between. S1 is still
    // closed, so only the latch keeps the motor from starting again.
    ResetKeyRecovery(setup().Drive, setup().Timers);
    Wait(20);
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_FALSE(shown().MA.Lit);
    Wait(2000);
    EXPECT_EQ(drive().OutputFrequency, 0.0F) << "the run command must be given again";
    Terminal(1, false);
    Wait(20);
    Terminal(1, true);
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency == 30.0F; }, 10000), 0);

    // A pending alarm is acknowledged first; an operator error of the checks is not reset.
    setup().Drive.AlarmPending = true;
    InjectFault("oC");
    // One reset does one thing: this call uses itself up on the pending alarm and leaves the fault
    // active.
    ResetKeyRecovery(setup().Drive, setup().Timers);
    EXPECT_FALSE(drive().AlarmPending);
    EXPECT_TRUE(drive().FaultActive);
    // 70 Hz lies above E1-04 = 60 Hz. The setting error replaces the oC that is still active, and
    // it goes once the setting is mended, without a reset.
    Set("E1-06", 70.0F);  // oPE10
    Wait(20);
    ASSERT_EQ(drive().ErrorKind, 2);
    ResetKeyRecovery(setup().Drive, setup().Timers);
    Wait(20);
    EXPECT_TRUE(drive().FaultActive);
    Set("E1-06", 60.0F);
    Wait(20);
    EXPECT_FALSE(drive().FaultActive);
}

// The latch a setting error sets under a held run command goes with the error, so the motor runs
// on once the setting is mended; a STOP pressed meanwhile holds until the run command goes.
TEST_F(Faults, AStopPressedDuringASettingErrorOutlastsIt) {
    RunForwardAt(5.0);
    Set("E1-06", 70.0F);  // oPE10
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency == 0.0F; }, 20000), 0);
    Set("E1-06", 60.0F);
    // S1 has been closed throughout, so the motor starts by itself as soon as the setting is
    // valid.
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency > 0.0F; }, 1000), 0);

    Set("E1-06", 70.0F);
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency == 0.0F; }, 20000), 0);
    // No time passes between STOP and the mended setting, so the next tick meets both. The latch
    // of the key must not be taken for the latch of the error.
    sim.Apply(KeyPress{KeypadKey::Stop});
    Set("E1-06", 60.0F);
    Wait(2000);
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_EQ(drive().OutputFrequency, 0.0F) << "STOP holds while S1 stays on";
    Terminal(1, false);
    Wait(20);
    Terminal(1, true);
    EXPECT_GE(WaitUntil([&] { return drive().OutputFrequency == 30.0F; }, 10000), 0);
}

TEST_F(Faults, FaultResetInputClearsAnyKind) {
    // S4 is 14 (fault reset) by default.
    InjectFault("GF");
    Terminal(4, true);
    Wait(20);
    EXPECT_FALSE(drive().FaultActive);
    // S4 is still closed from before, so this error is cleared without a new closing of the
    // contact.
    sim.Apply(ErrorButton{ErrorList::AutoTuning, ButtonMove::Click, 0});
    Wait(20);
    EXPECT_FALSE(drive().FaultActive);
}

TEST_F(Faults, PowerCycleKeepsTheFault) {
    InjectFault("oC");
    // Cutting the power is no reset: the fault and its code must still be there when it returns.
    sim.Apply(MainPowerSwitch{false});
    Wait(100);
    sim.Apply(MainPowerSwitch{true});
    Wait(100);
    EXPECT_TRUE(drive().FaultActive);
    EXPECT_EQ(drive().ErrorCode, 7);
}

TEST_F(Faults, ButtonsNeedThePower) {
    sim.Apply(MainPowerSwitch{false});
    sim.Apply(ErrorButton{ErrorList::Fault, ButtonMove::Click, 0});
    sim.Apply(ErrorButton{ErrorList::Alarm, ButtonMove::Press, 0});
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_FALSE(drive().AlarmButtonHeld);
    // The whole vector is compared, so the order counts and an additional message, say from the
    // power switch, would fail the test.
    EXPECT_EQ(
        sim.TakeMessages(),
        (std::vector<std::string>{
            "To use the fault simulation the Main Power Switch has to be in the ON position",
            "To use the alarm simulation the Main Power Switch has to be in the ON position"}));
}

TEST_F(Faults, HeldButtonsLastWhileHeld) {
    sim.Apply(ErrorButton{ErrorList::Alarm, ButtonMove::Press, 23});  // "   oH"
    // Read without a Wait: a held button acts within Apply. Item 23 of the list counts from 0 and
    // carries alarm code 24.
    EXPECT_TRUE(drive().AlarmButtonShowing);
    EXPECT_EQ(drive().AlarmCode, 24);
    sim.Apply(ErrorButton{ErrorList::Alarm, ButtonMove::Release});
    EXPECT_FALSE(drive().AlarmButtonShowing);

    sim.Apply(ErrorButton{ErrorList::OperatorError, ButtonMove::Press, 1});  // oPE02
    Wait(20);
    EXPECT_TRUE(drive().FaultActive);
    // Kind 3 keeps the held button apart from kind 2, the setting errors that the checks raise and
    // clear themselves.
    EXPECT_EQ(drive().ErrorKind, 3);
    EXPECT_EQ(drive().ErrorCode, 2);
    sim.Apply(ErrorButton{ErrorList::OperatorError, ButtonMove::Release});
    EXPECT_FALSE(drive().FaultActive);
}

// External faults on S3 by their function: contact, detection and stopping method.
TEST_F(Faults, ExternalFaultTypes) {
    struct Case {
        int function;
        bool terminal_on;  // state of S3 that puts the function in force
        int stop_ms_max;   // from 30 Hz
        int stop_ms_min;
    };
    Set("C1-09", 1.0F);
    // A ramp stop from 30 Hz at C1-02 = 10 s ends at the 2 Hz snap of the latched stop.
    // 20/21 always, ramp; 24 always, coast; 27 while running, coast; 28 always and 2B while
    // running, emergency stop at C1-09 = 1 s.
    for (const Case& c :
         {Case{0x20, true, 4700, 4600}, Case{0x21, false, 4700, 4600}, Case{0x24, true, 10, 0},
          Case{0x27, false, 10, 0}, Case{0x28, true, 510, 450}, Case{0x2B, false, 510, 450}}) {
        SCOPED_TRACE(c.function);
        Terminal(1, false);
        ClearError(setup().Drive);
        // Puts S3 in its resting state for the next function. For the previous one that may be the
        // tripping state: after 20, which trips when closed, 21 needs S3 closed. A fault raised by
        // this is removed by the second ClearError below.
        Terminal(3, !c.terminal_on);
        Set("H1-03", static_cast<float>(c.function));
        Wait(15000);
        ClearError(setup().Drive);
        Wait(20);
        ASSERT_FALSE(drive().FaultActive);
        RunForwardAt(5.0);
        Terminal(3, c.terminal_on);
        // The fault must be active before the stop is timed, so the limits measure the stop and
        // not the detection.
        ASSERT_GE(WaitUntil([&] { return drive().FaultActive; }, 50), 0);
        EXPECT_EQ(drive().ErrorCode, kEF3);
        const std::int64_t stop_ms =
            WaitUntil([&] { return drive().OutputFrequency == 0.0F; }, 10000);
        // From 30 Hz down to the 2 Hz snap is 28 Hz: about 4.67 s at 6 Hz per second and 0.47 s at
        // 60 Hz per second. A coast stop has at most one tick.
        EXPECT_LE(stop_ms, c.stop_ms_max);
        EXPECT_GE(stop_ms, c.stop_ms_min);
        Terminal(3, !c.terminal_on);
    }
}

TEST_F(Faults, RunOnlyExternalFaultWaitsForARunCommand) {
    Set("H1-05", 0x22);
    Wait(20);
    // The contact closes at standstill and stays closed, so the fault must come from the later run
    // command and not from a new contact change.
    Terminal(5, true);
    Wait(1000);
    EXPECT_FALSE(drive().FaultActive);
    Terminal(1, true);
    Wait(30);
    EXPECT_TRUE(drive().FaultActive);
    EXPECT_EQ(drive().ErrorCode, kEF5);
}

TEST_F(Faults, AlarmOnlyExternalFaultKeepsRunning) {
    // Replaces the fault reset that S4 has by default; the contact now gives an alarm and leaves
    // the run command alone.
    Set("H1-04", 0x2C);
    RunForwardAt(5.0);
    Terminal(4, true);
    Wait(100);
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_TRUE(drive().ExternalFaultAlarm);
    EXPECT_EQ(drive().AlarmCode, 12);  // EF4
    EXPECT_EQ(drive().OutputFrequency, 30.0F);
    Terminal(4, false);
    Wait(20);
    EXPECT_FALSE(drive().ExternalFaultAlarm);
}

TEST_F(Faults, BothDirectionsAlarmReturnsAfter15Seconds) {
    sim.Apply(ControlTurn{AnalogControl::A1, 5.0});
    Terminal(1, true);
    // Both contacts close before time advances, so the loop never sees a single direction and the
    // output stays at 0.
    Terminal(2, true);
    Wait(30);
    EXPECT_TRUE(drive().AlarmCondition);
    EXPECT_TRUE(drive().AlarmPending);
    EXPECT_EQ(drive().FrequencyReference, 0.0F);
    EXPECT_EQ(drive().OutputFrequency, 0.0F);
    sim.Apply(KeyPress{KeypadKey::Up});  // any key acknowledges
    EXPECT_FALSE(drive().AlarmPending);
    // The 15 s count from the acknowledgement: nothing after 14.9 s, pending again by 15.1 s.
    Wait(14900);
    EXPECT_FALSE(drive().AlarmPending);
    Wait(200);
    EXPECT_TRUE(drive().AlarmPending);
    // Opening one contact ends the condition and takes the pending alarm with it, without a key
    // press.
    Terminal(2, false);
    Wait(30);
    EXPECT_FALSE(drive().AlarmCondition);
    EXPECT_FALSE(drive().AlarmPending);
}

TEST_F(Faults, OverheatInputAlarmFirstShowsAfter15Seconds) {
    Set("H1-03", 0x0B);
    Wait(20);
    Terminal(3, true);
    Wait(100);
    EXPECT_TRUE(drive().AlarmCondition);
    // Unlike the alarm for both directions, this one is not pending at once; the condition has to
    // last 15 s first.
    EXPECT_FALSE(drive().AlarmPending);
    Wait(15000);
    EXPECT_TRUE(drive().AlarmPending);
}

TEST_F(Faults, BaseblockInputStopsTheMotorWithAnAlarm) {
    Set("H1-03", 0x08);
    RunForwardAt(5.0);
    Terminal(3, true);
    Wait(20);
    EXPECT_EQ(drive().MotorFrequency, 0.0F);
    EXPECT_EQ(drive().OutputFrequency, 0.0F);
    EXPECT_TRUE(drive().AlarmPending);
    EXPECT_FALSE(drive().FaultActive);
}

// At 150 % of the rated current oL1 trips after 40 overload ticks (4 s with L1-02 = 1.0).
TEST_F(Faults, MotorOverloadTripsAfterFourSecondsAt150Percent) {
    RunForwardAt(10.0);
    sim.Apply(ControlTurn{AnalogControl::MotorCurrent, 150.0});
    // An overload tick is 100 ms at L1-02 = 1.0, so 40 ticks are 4 s. The limits allow one tick
    // either way, as the current can rise at any point between two ticks.
    const std::int64_t trip_ms = WaitUntil([&] { return drive().FaultActive; }, 10000);
    EXPECT_GE(trip_ms, 3900);
    EXPECT_LE(trip_ms, 4100);
    EXPECT_EQ(drive().ErrorCode, kOL1);
}

// Protection off (L1-01 = 0) never trips oL1, not even with the accumulator moving before.
TEST_F(Faults, OverloadProtectionOffNeverTrips) {
    RunForwardAt(10.0);
    sim.Apply(ControlTurn{AnalogControl::MotorCurrent, 150.0});
    // 2 s are 20 of the 40 ticks needed, so the accumulator is half way when the protection goes
    // off.
    Wait(2000);
    Set("L1-01", 0.0F);
    Wait(20000);
    EXPECT_FALSE(drive().FaultActive);
    Set("L1-01", 1.0F);
    // At 40 % load the accumulator must end at zero and not keep a remainder that would shorten a
    // later trip.
    sim.Apply(ControlTurn{AnalogControl::MotorCurrent, 40.0});
    Wait(20000);
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_EQ(drive().OverloadAccumulator, 0.0F);
}

TEST_F(Faults, OverloadIntervalFollowsL102) {
    Set("L1-02", 0.5F);
    Wait(20);
    // The interval in ms is 100 times L1-02: 0.5 gives 50, and 0 gives an interval of 0.
    EXPECT_EQ(sim.Timers().Interval(TimerId::Overload), 50);
    Set("L1-02", 0.0F);
    Wait(20);
    EXPECT_EQ(sim.Timers().Interval(TimerId::Overload), 0);
}

}  // namespace
}  // namespace t4200
