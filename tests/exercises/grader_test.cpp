/*
 * Plays whole exercise sessions from the text of an exercise to the outcome. A test parses the
 * text, opens an ExerciseSession on the started simulator, then changes the drive and lets
 * simulated time pass, reading the result from the session's grader. A change made on the
 * simulator is graded on a later tick of Advance, or at once when the session is told through
 * InputChanged. Key presses are reported to the session itself. Reached and elapsed times count
 * from the start of the session, not of the simulator.
 */
#include <gtest/gtest.h>

#include "exercise_fixture.h"
#include "exercises/exercise_session.h"
#include "parameters/parameter_table.h"

namespace t4200 {
namespace {

using GraderTest = ExerciseTest;

// Two goals in any order and no limits. Neither holds on a fresh drive: main power is off and
// C1-01 defaults to 10.
constexpr std::string_view kPowerAndAccel = R"(title = "T"
task = ""
[[goal]]
power = true
[[goal]]
parameter = "C1-01"
value = 5
)";

// Writes to the drive without telling the session, so the grader sees the value only on the next
// tick or at the next InputChanged.
void SetAccel(Simulator& simulator, float seconds) {
    simulator.WriteParameterBypassingKeypad(*ParseParameterNumber("C1-01"), seconds);
}

// The clock runs 1000, 1500, 1510 ms. C1-01 is first met at 1000, lost by 1500 and met again at
// 1510, and the later time is the one that is kept.
TEST_F(GraderTest, AnyOrderPassesOnceEveryGoalHoldsAtOnce) {
    ExerciseSession session(simulator, Parsed(kPowerAndAccel));
    const Grader& grader = session.Grader();
    simulator.Advance(1000);
    SetAccel(simulator, 5.0F);
    session.InputChanged();
    EXPECT_TRUE(grader.Goals()[1].Met);
    EXPECT_EQ(grader.Goals()[1].ReachedMs, 1000);
    SetAccel(simulator, 6.0F);  // a state goal that no longer holds is no longer met
    simulator.Advance(500);
    EXPECT_FALSE(grader.Goals()[1].Met);
    EXPECT_EQ(grader.Outcome(), Outcome::Running);

    simulator.Apply(MainPowerSwitch{true});
    // Grades the power goal at 1500 ms without a tick, while C1-01 is still 6. Without this call
    // the power would be noticed only on the following tick, together with C1-01.
    session.InputChanged();
    SetAccel(simulator, 5.0F);
    simulator.Advance(10);  // seen on the next tick
    EXPECT_EQ(grader.Outcome(), Outcome::Passed);
    EXPECT_EQ(grader.Goals()[0].ReachedMs, 1500);
    EXPECT_EQ(grader.Goals()[1].ReachedMs, 1510);
    EXPECT_EQ(grader.ElapsedMs(), 1510);

    simulator.Apply(MainPowerSwitch{false});  // the result stays as it was
    simulator.Advance(1000);
    EXPECT_EQ(grader.Outcome(), Outcome::Passed);
    EXPECT_TRUE(grader.Goals()[0].Met);
    EXPECT_EQ(grader.ElapsedMs(), 1510);
}

// The last step asks for 10, the default of C1-01, and the second for a standstill. Both hold from
// the start, so only the rule of turns keeps them unmet.
TEST_F(GraderTest, OrderedStepsAreReachedOnlyInTurn) {
    ExerciseSession session(simulator, Parsed(R"(title = "T"
task = ""
ordered = true
[start]
power = true
[[goal]]
parameter = "C1-01"
value = 5
[[goal]]
motor = "stopped"
[[goal]]
parameter = "C1-01"
value = 10
)"));
    const Grader& grader = session.Grader();
    simulator.Advance(100);
    // Already standing still, and C1-01 at 10 as the last step asks, but step 1 comes first.
    EXPECT_FALSE(grader.Goals()[1].Met);
    EXPECT_FALSE(grader.Goals()[2].Met);
    SetAccel(simulator, 5.0F);
    // A single tick completes two steps: step 1 is reached, and step 2, whose condition already
    // holds, follows at the same 110 ms.
    simulator.Advance(10);
    EXPECT_TRUE(grader.Goals()[0].Met);
    EXPECT_TRUE(grader.Goals()[1].Met) << "a step that holds when its turn comes is reached";
    EXPECT_EQ(grader.Goals()[1].ReachedMs, 110);
    EXPECT_FALSE(grader.Goals()[2].Met);
    // This undoes the condition of step 1, yet the session passes: in an ordered exercise a
    // reached step stays reached.
    SetAccel(simulator, 10.0F);
    simulator.Advance(10);
    EXPECT_EQ(grader.Outcome(), Outcome::Passed);
}

// Power is on for 600 ms, off until 610 and then on again. At 1600 ms the two stretches add up to
// 1590 ms, more than the required second, but the second one alone is still too short. The reached
// time is the end of the hold.
TEST_F(GraderTest, HeldGoalCountsOnlyAfterHoldingWithoutABreak) {
    ExerciseSession session(simulator, Parsed("title = \"T\"\ntask = \"\"\n[[goal]]\n"
                                              "power = true\nhold_s = 1\n"));
    const Grader& grader = session.Grader();
    simulator.Apply(MainPowerSwitch{true});
    simulator.Advance(600);
    simulator.Apply(MainPowerSwitch{false});  // a break starts the hold anew
    // Gives the grader a tick with the power off. InputChanged is not called here, so without this
    // time the break could pass unseen.
    simulator.Advance(10);
    simulator.Apply(MainPowerSwitch{true});
    simulator.Advance(990);
    EXPECT_EQ(grader.Outcome(), Outcome::Running);
    simulator.Advance(20);
    EXPECT_EQ(grader.Outcome(), Outcome::Passed);
    EXPECT_EQ(grader.Goals()[0].ReachedMs, 1620);
}

// Main power stays off throughout, so the goal can't be met and only the limits decide the
// outcome. Both sessions use the same simulator.
TEST_F(GraderTest, LimitsEndTheSession) {
    const std::string unreachable = "title = \"T\"\ntask = \"\"\n[[goal]]\npower = true\n";
    {
        ExerciseSession session(simulator, Parsed(unreachable + "[limits]\ntime_s = 1\n"));
        simulator.Advance(1000);
        EXPECT_EQ(session.Grader().Outcome(), Outcome::Running) << "the limit itself is allowed";
        simulator.Advance(10);
        EXPECT_EQ(session.Grader().Outcome(), Outcome::Failed);
        EXPECT_EQ(session.Grader().FailReason(), "the time limit was passed");
    }
    {
        // The third press exceeds the limit of 2. It still counts, so KeysUsed is 3 in the failed
        // session.
        ExerciseSession session(simulator, Parsed(unreachable + "[limits]\nkeys = 2\n"));
        session.KeyPressed(KeypadKey::Up);
        session.KeyPressed(KeypadKey::Up);
        EXPECT_EQ(session.Grader().Outcome(), Outcome::Running);
        session.KeyPressed(KeypadKey::Up);
        EXPECT_EQ(session.Grader().Outcome(), Outcome::Failed);
        EXPECT_EQ(session.Grader().KeysUsed(), 3);
        EXPECT_EQ(session.Grader().FailReason(), "more keys were pressed than the limit allows");
    }
}

// The first ending stands: EndSession on a session already given up leaves its reason unchanged.
TEST_F(GraderTest, EndAndGiveUpFailAnOpenSessionOnly) {
    ExerciseSession session(simulator, Parsed(kPowerAndAccel));
    session.Grader().GiveUp();
    EXPECT_EQ(session.Grader().Outcome(), Outcome::Failed);
    EXPECT_EQ(session.Grader().FailReason(), "given up");
    session.Grader().EndSession();
    EXPECT_EQ(session.Grader().FailReason(), "given up");
}

// The assertions follow straight after the constructor, so opening the session must already have
// set up the whole start state, including the wait.
TEST_F(GraderTest, StartStateIsAppliedBeforeGrading) {
    ExerciseSession session(simulator, Parsed(R"(title = "T"
task = ""
[start]
power = true
parameters = { B1-01 = 0, B1-02 = 0, D1-01 = 30 }
inputs = { S3 = true }
knobs = { A1 = 4, current = 150 }
board = "alternate"
wait_ms = 500
fault = "oC"
[[goal]]
event = "error_cleared"
)"));
    EXPECT_TRUE(simulator.Controls().MainPower);
    EXPECT_EQ(FetchParameter(simulator.Drive(), *ParseParameterNumber("D1-01"))->Value, 30.0F);
    // Terminals are indexed from zero: S3 is at 2 and S7 at 6.
    EXPECT_TRUE(simulator.Controls().Terminals[2]);
    EXPECT_TRUE(simulator.Controls().Terminals[6]) << "the alternate board closes S7";
    EXPECT_EQ(simulator.Controls().A1Volts, 4.0);
    EXPECT_EQ(simulator.Controls().MotorCurrentPercent, 150.0);
    EXPECT_EQ(simulator.Timers().NowMs(), 500);
    EXPECT_EQ(ExerciseView(simulator).ActiveError(), "oC");
    EXPECT_EQ(session.Grader().ElapsedMs(), 0) << "the session starts after the start state";
    // The goal is an event. The fault of the start state is still active, and the goal waits for
    // it to be cleared.
    EXPECT_FALSE(session.Grader().Goals()[0].Met);
}

}  // namespace
}  // namespace t4200
