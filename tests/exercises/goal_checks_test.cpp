/*
 * Puts a drive into a chosen state and checks what the goal and event code makes of it. In the
 * table, each row arranges the simulator, asks one goal through an ExerciseView and states the
 * expected answer. Most states are written straight into the scenario, and simulated time is not
 * advanced, so what a row sets is what the goal sees. The event tests instead feed one EventWatch
 * several observations in a row, and there the order of calls matters, since the watch reports
 * changes between observations.
 */
#include "exercises/goal_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "exercise_fixture.h"
#include "parameters/parameter_table.h"

namespace t4200 {
namespace {

// Each case puts the drive into a state and asks one goal of it.
struct GoalCase {
    // Also becomes the test name through CaseName, so "stopped at zero" runs as stopped_at_zero.
    // Names must still differ after that replacement, because GoogleTest refuses duplicates.
    std::string_view Name;
    // Runs on the fixture's simulator after SetUp has started it, just before the goal is asked.
    std::function<void(Simulator&)> Arrange;
    GoalCheck Check;
    bool Met;
};

// Dereferences the parse result unchecked, so the text must be a valid parameter number.
ParameterNumber N(std::string_view text) {
    return *ParseParameterNumber(text);
}

// The sign of hz gives the direction: -30 turns in reverse at 30 Hz. The output frequency is set
// directly, without a run command or a ramp.
void Running(Simulator& s, float hz) {
    s.Apply(MainPowerSwitch{true});
    s.SetUpScenario().Drive.OutputFrequency = hz;
}

// The kind selects the list in which the code is looked up, so both are needed to name an error:
// kind 0 with code 7 reads as oC, kind 2 with code 4 as oPE05.
void Faulted(Simulator& s, int kind, int code) {
    DriveState& drive = s.SetUpScenario().Drive;
    drive.FaultActive = true;
    drive.ErrorKind = kind;
    drive.ErrorCode = static_cast<std::int16_t>(code);
}

// Asks for direction and speed together. With 30 Hz within 0.5, an output of 29.8 is 0.2 away and
// passes, while 29.4 is 0.6 away and fails.
DriveGoal Forward(float hz, float within) {
    DriveGoal goal;
    goal.Motion = Motion::Forward;
    goal.FrequencyHz = hz;
    goal.WithinHz = within;
    return goal;
}

// Starts from a default DriveGoal and lets the callable change it, so a row asks only for the
// fields it sets.
template <class Set>
DriveGoal With(Set set) {
    DriveGoal goal;
    set(goal);
    return goal;
}

// Leaves the drive as Start left it, with main power off, for rows that test the defaults.
const auto kNothing = [](Simulator&) {};

class GoalCheckTest : public ExerciseTest, public ::testing::WithParamInterface<GoalCase> {};

// GoogleTest builds a new fixture for each row, so a state arranged by one row can't leak into the
// next.
TEST_P(GoalCheckTest, MetOrNot) {
    const GoalCase& c = GetParam();
    c.Arrange(simulator);
    EXPECT_EQ(GoalMet(c.Check, ExerciseView(simulator), {}), c.Met) << c.Name;
}

// The rows are built when the tests are registered, before a simulator is started, so only the
// Arrange callables may touch one. Many rows come in pairs on either side of a rule: with a
// tolerance of 0.25 around 5.0, a value of 5.2 is met and 5.3 is not.
INSTANTIATE_TEST_SUITE_P(
    Table, GoalCheckTest,
    ::testing::Values(
        GoalCase{"parameter at its default", kNothing, ParameterGoal{N("C1-01"), 10.0F}, true},
        GoalCase{"parameter elsewhere", kNothing, ParameterGoal{N("C1-01"), 5.0F}, false},
        GoalCase{"parameter within tolerance",
                 [](Simulator& s) { s.WriteParameterBypassingKeypad(N("C1-01"), 5.2F); },
                 ParameterGoal{N("C1-01"), 5.0F, 0.25F}, true},
        GoalCase{"parameter just outside",
                 [](Simulator& s) { s.WriteParameterBypassingKeypad(N("C1-01"), 5.3F); },
                 ParameterGoal{N("C1-01"), 5.0F, 0.25F}, false},
        GoalCase{"float rounding is no difference",
                 [](Simulator& s) { s.WriteParameterBypassingKeypad(N("C1-01"), 0.1F + 0.2F); },
                 ParameterGoal{N("C1-01"), 0.3F}, true},
        GoalCase{"forward at speed", [](Simulator& s) { Running(s, 29.8F); }, Forward(30, 0.5F),
                 true},
        GoalCase{"forward too slow", [](Simulator& s) { Running(s, 29.4F); }, Forward(30, 0.5F),
                 false},
        GoalCase{"reverse is not forward", [](Simulator& s) { Running(s, -30.0F); },
                 Forward(30, 0.5F), false},
        GoalCase{"frequency either way", [](Simulator& s) { Running(s, -30.0F); },
                 With([](DriveGoal& g) { g.FrequencyHz = 30.0F; }), true},
        GoalCase{"stopped at zero", kNothing,
                 With([](DriveGoal& g) { g.Motion = Motion::Stopped; }), true},
        GoalCase{"stopped while turning", [](Simulator& s) { Running(s, 0.01F); },
                 With([](DriveGoal& g) { g.Motion = Motion::Stopped; }), false},
        GoalCase{"run from terminals by default", kNothing,
                 With([](DriveGoal& g) { g.RunSource = CommandSource::Terminals; }), true},
        GoalCase{"run from keypad in LOCAL",
                 [](Simulator& s) { s.SetUpScenario().Drive.LocalMode = true; },
                 With([](DriveGoal& g) { g.RunSource = CommandSource::Keypad; }), true},
        GoalCase{"run from keypad by B1-02",
                 [](Simulator& s) { s.SetUpScenario().Drive.RunFromOperator = true; },
                 With([](DriveGoal& g) { g.RunSource = CommandSource::Terminals; }), false},
        GoalCase{"reference from keypad by B1-01",
                 [](Simulator& s) { s.SetUpScenario().Drive.ReferenceFromOperator = true; },
                 With([](DriveGoal& g) { g.ReferenceSource = CommandSource::Keypad; }), true},
        GoalCase{"no error", kNothing, With([](DriveGoal& g) { g.Error = "none"; }), true},
        GoalCase{"no error while oC", [](Simulator& s) { Faulted(s, 0, 7); },
                 With([](DriveGoal& g) { g.Error = "none"; }), false},
        GoalCase{"oC by name", [](Simulator& s) { Faulted(s, 0, 7); },
                 With([](DriveGoal& g) { g.Error = "oC"; }), true},
        GoalCase{"any error", [](Simulator& s) { Faulted(s, 0, 7); },
                 With([](DriveGoal& g) { g.Error = "any"; }), true},
        GoalCase{"operator error by its list", [](Simulator& s) { Faulted(s, 2, 4); },
                 With([](DriveGoal& g) { g.Error = "oPE05"; }), true},
        GoalCase{"fault code read in the operator list is not the fault",
                 [](Simulator& s) { Faulted(s, 2, 7); },
                 With([](DriveGoal& g) { g.Error = "oC"; }), false},
        GoalCase{"output closed",
                 [](Simulator& s) { s.SetUpScenario().Indications.P1.Lit = true; },
                 With([](DriveGoal& g) { g.Outputs[1] = true; }), true},
        GoalCase{"output open", kNothing, With([](DriveGoal& g) { g.Outputs[0] = true; }),
                 false},
        GoalCase{"power", kNothing, With([](DriveGoal& g) { g.Power = true; }), false},
        GoalCase{"showing the parameter list's A1-01",
                 [](Simulator& s) {
                     // Power comes first, and the row after this one shows that power alone brings
                     // up no parameter. From that display, Down twice and then Enter lead to
                     // A1-01.
                     s.Apply(MainPowerSwitch{true});
                     s.Apply(KeyPress{KeypadKey::Down});
                     s.Apply(KeyPress{KeypadKey::Down});
                     s.Apply(KeyPress{KeypadKey::Enter});
                 },
                 With([](DriveGoal& g) { g.Showing = N("A1-01"); }), true},
        GoalCase{"showing nothing on the reference display",
                 [](Simulator& s) { s.Apply(MainPowerSwitch{true}); },
                 With([](DriveGoal& g) { g.Showing = N("A1-01"); }), false},
        GoalCase{"every check must hold",
                 [](Simulator& s) {
                     // The frequency check holds and the error check does not, so the expected
                     // false shows that one failing field is enough to fail the whole goal.
                     Running(s, 30.0F);
                     Faulted(s, 0, 7);
                 },
                 With([](DriveGoal& g) {
                     g.FrequencyHz = 30.0F;
                     g.Error = "none";
                 }),
                 false}),
    CaseName<GoalCase>);

using EventTest = ExerciseTest;

// Walks one watch through no error, oC, EF3 and no error again. Each Observe also moves the
// baseline for the next one, so an extra or missing call would change the events that follow.
TEST_F(EventTest, ErrorsRaisedClearedAndReplaced) {
    // Built while the drive has no error. That state is the baseline, which is why the first
    // Observe reports nothing.
    EventWatch watch{ExerciseView(simulator)};
    EXPECT_TRUE(watch.Observe(ExerciseView(simulator)).empty());
    Faulted(simulator, 0, 7);
    auto events = watch.Observe(ExerciseView(simulator));
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].Kind, EventKind::ErrorRaised);
    EXPECT_EQ(events[0].Error, "oC");
    EXPECT_TRUE(watch.Observe(ExerciseView(simulator)).empty()) << "an edge, not a level";
    // FaultActive stays set while the code goes from 7 to 17. The watch must therefore compare the
    // errors themselves, and one Observe yields two events, the clearing of the old error first.
    Faulted(simulator, 0, 17);
    events = watch.Observe(ExerciseView(simulator));
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].Kind, EventKind::ErrorCleared);
    EXPECT_EQ(events[0].Error, "oC");
    EXPECT_EQ(events[1].Error, "EF3");
    // Only the flag drops; kind and code still hold the values of EF3. The clearing has to follow
    // from FaultActive alone.
    simulator.SetUpScenario().Drive.FaultActive = false;
    events = watch.Observe(ExerciseView(simulator));
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].Kind, EventKind::ErrorCleared);
}

// A Stop press is no event by itself. It stays pending while the motor turns and becomes an event
// at the first observation that finds the motor at rest.
TEST_F(EventTest, StopKeyCountsOnlyWhenTheMotorTurnedAndThenRests) {
    // One view serves the whole test. It reads the simulator's present state, so the later changes
    // of frequency show through it.
    const ExerciseView view(simulator);
    EventWatch watch(view);
    watch.KeyPressed(KeypadKey::Stop, view);  // standing still: nothing to stop
    EXPECT_TRUE(watch.Observe(view).empty());

    Running(simulator, 20.0F);
    watch.KeyPressed(KeypadKey::Stop, view);
    EXPECT_TRUE(watch.Observe(view).empty()) << "still turning";
    // The motor comes to rest with the press still pending, which completes the event without
    // another key.
    simulator.SetUpScenario().Drive.OutputFrequency = 0.0F;
    const auto events = watch.Observe(view);
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].Kind, EventKind::StoppedWithStopKey);

    Running(simulator, 20.0F);
    watch.KeyPressed(KeypadKey::Stop, view);
    // Run withdraws the pending Stop, so reaching 0 Hz afterwards is not credited to the Stop key.
    watch.KeyPressed(KeypadKey::Run, view);  // started again before it came to rest
    simulator.SetUpScenario().Drive.OutputFrequency = 0.0F;
    EXPECT_TRUE(watch.Observe(view).empty());
}

}  // namespace
}  // namespace t4200
