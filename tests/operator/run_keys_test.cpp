#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "operator_fixture.h"

namespace t4200 {
namespace {

using ::testing::ElementsAre;

TEST_F(PoweredOperator, RunBelongsToTheTerminalsInRemote) {
    Keys("run");
    EXPECT_FALSE(drive().ForwardRun);
    drive().RunFromOperator = true;
    Keys("run");
    EXPECT_TRUE(drive().ForwardRun);
}

TEST_F(PoweredOperator, RunInLocalFollowsTheKeypadDirection) {
    Keys("lore");
    EXPECT_TRUE(drive().LocalMode);
    EXPECT_TRUE(sim.Panel().LOCAL_REMOTE_LED.Active);
    op().OperatorReverse = true;
    RunKeyClick(sim);
    EXPECT_TRUE(drive().ForwardRun);
    Tick();
    EXPECT_TRUE(drive().ReverseRun);
    EXPECT_FALSE(drive().ForwardRun);
}

TEST_F(PoweredOperator, StopLatchesEvenWhenItOnlyAcknowledgesAnAlarm) {
    drive().ForwardRun = true;
    drive().AlarmPending = true;
    StopKeyClick(sim);
    EXPECT_TRUE(drive().StopLatched);
    EXPECT_FALSE(drive().AlarmPending);
    EXPECT_TRUE(drive().ForwardRun);
    StopKeyClick(sim);
    EXPECT_FALSE(drive().ForwardRun);
}

TEST_F(PoweredOperator, RunAndStopWithThePowerOffComplainAndStopStillLatches) {
    sim.Panel().MainPower.Active = false;
    drive().LocalMode = true;
    RunKeyClick(sim);
    StopKeyClick(sim);
    EXPECT_FALSE(drive().ForwardRun);
    EXPECT_TRUE(drive().StopLatched);
    EXPECT_THAT(sim.TakeMessages(),
                ElementsAre("To use the digital operator the Main Power Switch has to be in the ON position",
                            "To use the digital operator the Main Power Switch has to be in the ON position"));
}

TEST_F(PoweredOperator, TheRunLampShowsTwoFlashesPer900MsWhileAStopIsLatched) {
    drive().StopLatched = true;
    sim.Advance(500);  // the 500 ms lamp timer starts the sequence
    ASSERT_TRUE(sim.Timers().Enabled(TimerId::RunLedSeq));
    std::vector<bool> lamp;
    for (int step = 0; step < 12; ++step) {
        sim.Advance(150);
        lamp.push_back(sim.Panel().RUNLED.Active);
    }
    EXPECT_THAT(lamp, ElementsAre(false, true, false, true, false, false,
                                  false, true, false, true, false, false));
    drive().StopLatched = false;
    sim.Advance(500);
    EXPECT_FALSE(sim.Timers().Enabled(TimerId::RunLedSeq));
}

TEST_F(PoweredOperator, TheRunLampIsLitWhileRunningAndBlinksWhileStopping) {
    drive().ForwardRun = true;
    drive().RunFromOperator = true;
    sim.Advance(500);
    EXPECT_TRUE(sim.Panel().RUNLED.Active);
    drive().ForwardRun = false;
    drive().StopInProgress = true;
    sim.Advance(500);
    const bool first = sim.Panel().RUNLED.Active;
    sim.Advance(500);
    EXPECT_NE(sim.Panel().RUNLED.Active, first);
    drive().StopInProgress = false;
    sim.Advance(500);
    EXPECT_FALSE(sim.Panel().RUNLED.Active);
}

TEST_F(PoweredOperator, TheDriveLampFollowsTheMode) {
    for (int mode = 0; mode <= operator_mode::kDirectionSelect; ++mode) {
        op().Mode = mode;
        Tick();
        const bool drive_mode = mode <= 5 || mode == 10 || mode == 13;
        EXPECT_EQ(sim.Panel().DRVLED.Active, drive_mode) << mode;
    }
}

}  // namespace
}  // namespace t4200
