#include <gtest/gtest.h>

#include <cmath>

#include "drive/input_functions.h"
#include "drive_fixture.h"

namespace t4200 {
namespace {

using ControlLoop = DriveTest;

// The default settings run forward from S1 (40) and reverse from S2 (41) with the reference
// from A1 (B1-01 = 1, 10 V = E1-04 = 60 Hz).
TEST_F(ControlLoop, TwoWireRunFromTerminals) {
    panel().A1POT.Position = 5.0;
    Terminal(1, true);
    Wait(8000);
    EXPECT_TRUE(drive().ForwardRun);
    EXPECT_FALSE(drive().ReverseRun);
    EXPECT_FLOAT_EQ(drive().FrequencyReference, 30.0F);
    EXPECT_NEAR(drive().OutputFrequency, 30.0F, 1e-4);
    EXPECT_NEAR(drive().MotorFrequency, 30.0F, 1e-4);
    EXPECT_NEAR(Monitor("U1-02"), 30.0F, 1e-4);

    Terminal(1, false);
    Wait(20);
    EXPECT_FALSE(drive().ForwardRun);
    EXPECT_TRUE(drive().StopInProgress);
    // 30 Hz at 60 Hz per C1-02 = 10 s.
    const std::int64_t stop_ms = WaitUntil([&] { return drive().OutputFrequency == 0.0F; }, 10000);
    EXPECT_GE(stop_ms, 4950);
    EXPECT_LE(stop_ms, 5000);
}

// Ramp times are real times: C1-01 = 10 s takes 10.00 s of virtual time from 0 to 60 Hz (not
// half of it), and a 3000 s ramp still moves (no step rounded to 0).
TEST_F(ControlLoop, RampFromZeroToMaxTakesTheSetTime) {
    Set("E1-09", 0.0F);
    panel().A1POT.Position = 10.0;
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
    EXPECT_NEAR(drive().OutputFrequency, 60.0F * 60.0F / 3000.0F, 0.01F);
}

TEST_F(ControlLoop, ZeroRampTimeReachesTheTargetInOneTick) {
    Set("C1-01", 0.0F);
    panel().A1POT.Position = 10.0;
    Terminal(1, true);
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency > 0.0F; }, 1000), 0);
    Wait(10);
    EXPECT_FLOAT_EQ(drive().OutputFrequency, 60.0F);
}

}  // namespace
}  // namespace t4200
