/*
 * Checks how the Run and Stop keys change the drive's run flags, and how the Run and Drive lamps
 * follow. Key presses go straight to sim.Apply where the state before the next display tick
 * matters, while Keys adds a tick after each. Lamps depend on simulated time, so those tests
 * advance the clock before sampling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "operator_fixture.h"

namespace t4200 {
namespace {

using ::testing::ElementsAre;

TEST_F(PoweredOperator, RunBelongsToTheTerminalsInRemote) {
    Keys("run");
    EXPECT_FALSE(drive().ForwardRun);
    Set("B1-02", 0.0F);  // run command from the keypad
    Tick();
    sim.Apply(KeyPress{KeypadKey::Run});
    EXPECT_TRUE(drive().ForwardRun);
}

TEST_F(PoweredOperator, RunInLocalFollowsTheKeypadDirection) {
    Keys("lore");
    EXPECT_TRUE(drive().LocalMode);
    EXPECT_TRUE(sim.Indications().Lamps.LocalRemote);
    setup().Operator.OperatorReverse = true;
    sim.Apply(KeyPress{KeypadKey::Run});
    EXPECT_TRUE(drive().ForwardRun);
    // The key itself sets forward run; the keypad direction is applied by the next tick, which
    // swaps the two flags.
    Tick();
    EXPECT_TRUE(drive().ReverseRun);
    EXPECT_FALSE(drive().ForwardRun);
}

// The first Stop clears the alarm and leaves the motor running, and only the second one ends the
// run. The latch is already set by the first.
TEST_F(PoweredOperator, StopLatchesEvenWhenItOnlyAcknowledgesAnAlarm) {
    setup().Drive.ForwardRun = true;
    setup().Drive.AlarmPending = true;
    sim.Apply(KeyPress{KeypadKey::Stop});
    EXPECT_TRUE(drive().StopLatched);
    EXPECT_FALSE(drive().AlarmPending);
    EXPECT_TRUE(drive().ForwardRun);
    sim.Apply(KeyPress{KeypadKey::Stop});
    EXPECT_FALSE(drive().ForwardRun);
}

TEST_F(PoweredOperator, RunAndStopWithThePowerOffComplainAndStopStillLatches) {
    sim.Apply(MainPowerSwitch{false});
    setup().Drive.LocalMode = true;
    sim.Apply(KeyPress{KeypadKey::Run});
    sim.Apply(KeyPress{KeypadKey::Stop});
    EXPECT_FALSE(drive().ForwardRun);
    EXPECT_TRUE(drive().StopLatched);
    EXPECT_THAT(
        sim.TakeMessages(),
        ElementsAre(
            "To use the digital operator the Main Power Switch has to be in the ON position",
            "To use the digital operator the Main Power Switch has to be in the ON position"));
}

TEST_F(PoweredOperator, TheRunLampShowsTwoFlashesPer900MsWhileAStopIsLatched) {
    Terminal(1, true);  // the run command from the terminal stays on after STOP
    Tick();
    sim.Apply(KeyPress{KeypadKey::Stop});
    sim.Advance(500);  // the 500 ms lamp timer starts the sequence
    ASSERT_TRUE(drive().StopLatched);
    ASSERT_TRUE(sim.Timers().Enabled(TimerId::RunLampStopPattern));
    std::vector<bool> lamp;
    // Twelve samples 150 ms apart cover 1800 ms, two full cycles of the 900 ms pattern.
    for (int step = 0; step < 12; ++step) {
        sim.Advance(150);
        lamp.push_back(sim.Indications().Lamps.Run);
    }
    // the pattern continues from the step it was on
    const auto first = std::find(lamp.begin(), lamp.end(), true) - lamp.begin();
    // Six samples are read from the first lit one, so a start at 5 at most ends at index 10,
    // inside the twelve. They must read on, off, on, off, off, off.
    ASSERT_LT(first, 6);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(lamp[static_cast<std::size_t>(first) + i], i == 0 || i == 2) << i;
    }
    Terminal(1, false);  // removing the run command ends the latch
    sim.Advance(1000);
    EXPECT_FALSE(drive().StopLatched);
    EXPECT_FALSE(sim.Timers().Enabled(TimerId::RunLampStopPattern));
}

TEST_F(PoweredOperator, TheRunLampIsLitWhileRunningAndBlinksWhileStopping) {
    Set("B1-01", 0.0F);  // reference D1-01
    Set("D1-01", 30.0F);
    Terminal(1, true);
    sim.Advance(2000);
    EXPECT_TRUE(sim.Indications().Lamps.Run);
    EXPECT_GT(drive().OutputFrequency, 5.0F);
    Terminal(1, false);
    sim.Advance(20);
    ASSERT_TRUE(drive().StopInProgress);
    std::vector<bool> lamp;
    // The phase of the blink is not fixed here, so neighbouring samples 500 ms apart are only
    // required to differ.
    for (int step = 0; step < 3; ++step) {
        sim.Advance(500);
        lamp.push_back(sim.Indications().Lamps.Run);
    }
    EXPECT_NE(lamp[0], lamp[1]);
    EXPECT_NE(lamp[1], lamp[2]);
    sim.Advance(5000);
    EXPECT_FALSE(drive().StopInProgress);
    EXPECT_FALSE(sim.Indications().Lamps.Run);
}

TEST_F(PoweredOperator, TheDriveLampFollowsTheMode) {
    for (int mode = 0; mode <= ModeNumber(OperatorMode::kDirectionSelect); ++mode) {
        setup().Operator.Mode = static_cast<OperatorMode>(mode);
        Tick();
        // Modes 0 to 5, 10 and 13 light the lamp, and every other mode up to kDirectionSelect must
        // leave it dark.
        const bool drive_mode = mode <= 5 || mode == 10 || mode == 13;
        EXPECT_EQ(sim.Indications().Lamps.Drive, drive_mode) << mode;
    }
}

}  // namespace
}  // namespace t4200
