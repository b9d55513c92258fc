/*
 * Feeds exercise files, written as TOML text in string literals, to the parser and checks both
 * what it accepts and what it refuses. Accepted texts go through Parsed to an Exercise, whose
 * start state, limits and goals are compared field by field, with defaults and generated goal
 * texts included. Refused texts are rows of a table that a parameterized test hands to
 * ParseExercise with the simulator's drive; each row states the line to be blamed and words the
 * message has to contain. Both ways rest on line positions and on C1-01's range and steps, so a
 * change to the shared text pieces or to the parameter table shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "exercise_fixture.h"

namespace t4200 {
namespace {

using ExerciseFileTest = ExerciseTest;

// The string is raw, so quotes and line breaks reach the parser as they stand. The goals are of
// different kinds, and the test below picks them by index, so a goal added here belongs at the end
// or shifts those checks.
constexpr std::string_view kFullFile = R"(# Every key a file may hold.
title = "Recover from overcurrent"
task = """
The drive tripped on oC.
Reset it and run again."""
ordered = true

[start]
seed = 42
power = true
parameters = { C1-01 = 2.5, B1-02 = 1, B1-01 = 0 }
inputs = { S1 = true, S2 = false }
baseblock = true
knobs = { A1 = 5, A2 = 2.5, RP = 40, current = 120, torque = 10 }
board = "alternate"
wait_ms = 3000
fault = "oC"

[limits]
time_s = 90.5
keys = 40

[[goal]]
event = "error_cleared"
error = "oC"

[[goal]]
text = "Run forward at 30 Hz from the terminals"
motor = "forward"
frequency = 30
within = 0.5
run_source = "terminals"
reference_source = "keypad"
error = "none"
outputs = { MA = true, P2 = false }

[[goal]]
parameter = "C1-01"
value = 5.0
within = 0.1

[[goal]]
showing = "U1-03"
power = true
hold_s = 1.5

[[goal]]
event = "stopped_with_stop_key"
)";

TEST_F(ExerciseFileTest, ReadsEveryKey) {
    const Exercise exercise = Parsed(kFullFile);
    EXPECT_EQ(exercise.Title, "Recover from overcurrent");
    // TOML drops the line break right after the opening quotes, and the closing quotes share the
    // last line of text, so only the break between the two sentences remains.
    EXPECT_EQ(exercise.Task, "The drive tripped on oC.\nReset it and run again.");
    EXPECT_TRUE(exercise.Ordered);

    const StartState& start = exercise.Start;
    EXPECT_EQ(start.Seed, 42U);
    EXPECT_TRUE(start.Power);
    // In the file's order, not the table's sorted one.
    ASSERT_EQ(start.Parameters.size(), 3U);
    EXPECT_EQ(start.Parameters[0].first, *ParseParameterNumber("C1-01"));
    EXPECT_EQ(start.Parameters[0].second, 2.5F);
    EXPECT_EQ(start.Parameters[2].first, *ParseParameterNumber("B1-01"));
    EXPECT_EQ(start.Inputs[0], true);
    EXPECT_EQ(start.Inputs[1], false);
    // S3 is not named in the file. An empty optional keeps "not mentioned" apart from S2's
    // explicit false.
    EXPECT_EQ(start.Inputs[2], std::nullopt);
    EXPECT_EQ(start.Baseblock, true);
    EXPECT_EQ(start.A1Volts, 5.0);
    EXPECT_EQ(start.A2Volts, 2.5);
    EXPECT_EQ(start.PulsePercent, 40.0);
    EXPECT_EQ(start.CurrentPercent, 120.0);
    EXPECT_EQ(start.TorquePercent, 10.0);
    EXPECT_TRUE(start.AlternateBoard);
    EXPECT_EQ(start.WaitMs, 3000);
    // The file names the fault as the display does, and the parser turns oC into its number, 7.
    EXPECT_EQ(start.FaultCode, 7);
    // Seconds in the file become whole milliseconds: 90.5 s x 1000 = 90500.
    EXPECT_EQ(exercise.Limits.TimeMs, 90500);
    EXPECT_EQ(exercise.Limits.Keys, 40);

    // The goals are indexed below, so a wrong count has to end the test here. Each std::get also
    // checks the kind of goal: it throws if the variant holds another one, and the test fails.
    ASSERT_EQ(exercise.Goals.size(), 5U);
    const auto& cleared = std::get<EventGoal>(exercise.Goals[0].Check);
    EXPECT_EQ(cleared.Kind, EventKind::ErrorCleared);
    EXPECT_EQ(cleared.Error, "oC");
    // This goal has no text of its own, so the parser words one from the check. Goal 1 brings a
    // text, and that is kept unchanged.
    EXPECT_EQ(exercise.Goals[0].Text, "oC was reset");

    EXPECT_EQ(exercise.Goals[1].Text, "Run forward at 30 Hz from the terminals");
    const auto& drive = std::get<DriveGoal>(exercise.Goals[1].Check);
    EXPECT_EQ(drive.Motion, Motion::Forward);
    EXPECT_EQ(drive.FrequencyHz, 30.0F);
    EXPECT_EQ(drive.WithinHz, 0.5F);
    EXPECT_EQ(drive.RunSource, CommandSource::Terminals);
    EXPECT_EQ(drive.ReferenceSource, CommandSource::Keypad);
    // "none" is taken beside the display names and asks that no error is present. It stays a text,
    // unlike the start fault, which becomes a number.
    EXPECT_EQ(drive.Error, "none");
    EXPECT_EQ(drive.Outputs[0], true);
    // The output between MA and P2 is left out of the file, so the goal puts no demand on it,
    // while P2 = false demands that it is off.
    EXPECT_EQ(drive.Outputs[1], std::nullopt);
    EXPECT_EQ(drive.Outputs[2], false);

    const auto& parameter = std::get<ParameterGoal>(exercise.Goals[2].Check);
    EXPECT_EQ(parameter.Number, *ParseParameterNumber("C1-01"));
    EXPECT_EQ(parameter.Value, 5.0F);
    // 0.1 has no exact binary form. The comparison holds because the value is kept as a float and
    // compared with a float literal; a double 0.1 would differ.
    EXPECT_EQ(parameter.Within, 0.1F);
    EXPECT_EQ(exercise.Goals[2].Text, "C1-01 = 5 (within 0.1)");

    EXPECT_EQ(std::get<DriveGoal>(exercise.Goals[3].Check).Showing, *ParseParameterNumber("U1-03"));
    // One goal may join several checks of the drive's state. The generated text lists them and
    // ends with the holding time, 1.5 s, which is stored as 1500 ms.
    EXPECT_EQ(exercise.Goals[3].Text, "main power on, the keypad shows U1-03 for 1.5 s");
    EXPECT_EQ(exercise.Goals[3].HoldMs, 1500);
    EXPECT_EQ(exercise.Goals[4].Text, "the motor stopped with the STOP key");
}

TEST_F(ExerciseFileTest, SmallestFileTakesTheDefaults) {
    // An empty task is accepted, while an empty title is refused in the table below. One goal is
    // the least a file can have.
    const Exercise exercise = Parsed("title = \"T\"\ntask = \"\"\n[[goal]]\nmotor = \"stopped\"\n");
    EXPECT_FALSE(exercise.Ordered);
    EXPECT_FALSE(exercise.Start.Power);
    EXPECT_EQ(exercise.Start.Seed, 1U);
    // A missing limit is an empty optional and not 0; a time of 0 in the file is refused.
    EXPECT_EQ(exercise.Limits.TimeMs, std::nullopt);
    EXPECT_EQ(exercise.Goals.at(0).Text, "the motor stands still");
}

// Dots in texts, comments and values are no parts of a key; a goal within reach of the range
// by its tolerance can be met.
TEST_F(ExerciseFileTest, DotsOutsideKeysAndGoalsWithinReachAreTaken) {
    const std::string dots(200, '.');
    // The top-level keys have to stand before [[goal]], since TOML counts what follows a header as
    // part of that table. start.knobs.A1 is a real dotted key of three parts and must still pass.
    // C1-01 ends at 6000, yet 6000.5 within 1 reaches down to 5999.5, so the goal can be met.
    const Exercise exercise =
        Parsed("title = \"T" + dots + "\"  # " + dots + "\ntask = '''\n" + dots +
               "\n'''\nset_files = \"allowed\"\nstart.knobs.A1 = 2.5\n[[goal]]\n" +
               "parameter = \"C1-01\"\nvalue = 6000.5\nwithin = 1\n");
    EXPECT_TRUE(exercise.SetFilesAllowed);
    EXPECT_EQ(exercise.Start.A1Volts, 2.5);
    EXPECT_FALSE(Parsed("title = \"T\"\ntask = \"\"\n[[goal]]\nmotor = \"stopped\"\n")
                     .SetFilesAllowed)
        << "refused unless allowed";
}

// One refused file and the error expected for it.
struct Malformed {
    // GoogleTest wants unique test names without spaces, so the names must still differ once
    // CaseName has made them fit.
    std::string_view Name;
    // Owns its characters because the rows build it by concatenation; the two views point at
    // literals, which outlive the tests.
    std::string Text;
    int Line;
    std::string_view Says;
};

const std::string kHead = "title = \"T\"\ntask = \"x\"\n";  // lines 1 and 2
// Appended where the mistake lies elsewhere, so that a missing goal is not what gets reported. Its
// header also ends a [start] or [limits] table before it.
const std::string kGoal = "[[goal]]\nmotor = \"stopped\"\n";

// A key of 60,000 parts, a.a.a...: as deep, it overflowed the stack of the TOML reader.
std::string DeepKey() {
    std::string key = "a";
    // Starts at 1 because the first part is already there: two rounds give a.a.a.
    for (int i = 1; i < 60'000; ++i) {
        key += ".a";
    }
    return key;
}

class MalformedFileTest : public ExerciseTest, public ::testing::WithParamInterface<Malformed> {};

// The drive is passed along because numbers, ranges, steps and selections are judged against its
// parameter table.
TEST_P(MalformedFileTest, NamesTheLineAndLoadsNothing) {
    const Malformed& bad = GetParam();
    const auto result = ParseExercise(bad.Text, simulator.Drive());
    // Has to stop the test on failure, as std::get below would throw on a file that was accepted.
    ASSERT_TRUE(std::holds_alternative<ExerciseFileError>(result)) << bad.Name;
    const ExerciseFileError& error = std::get<ExerciseFileError>(result);
    EXPECT_EQ(error.Line, bad.Line) << error.Message();
    // Looks for a fragment only, so the wording around it may change.
    EXPECT_NE(error.What.find(bad.Says), std::string::npos) << error.Message();
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedFileTest,
    ::testing::Values(
        // The TOML reader's own words, said as the other refusals are.
        Malformed{"toml syntax", kHead + "ordered = tru\n" + kGoal, 3,
                  "not valid TOML in this boolean: expected 'true'"},
        Malformed{
            "no value", kHead + "ordered =\n" + kGoal, 3,
            "not valid TOML in this key-value pair: expected value, found the end of the line"},
        Malformed{"unterminated text", "title = \"T\n", 1, "not valid TOML in this string: "},
        Malformed{"no title", "task = \"x\"\n" + kGoal, 1, "needs 'title'"},
        Malformed{"empty title", "title = \"\"\ntask = \"x\"\n" + kGoal, 1, "empty"},
        Malformed{"empty goal text", kHead + "[[goal]]\ntext = \"\"\nmotor = \"stopped\"\n", 4,
                  "text is empty"},
        Malformed{"no goals", kHead, 1, "needs 'goal'"},
        Malformed{"goal not a table array", kHead + "goal = 3\n", 3, "[[goal]] tables"},
        Malformed{"unknown top key", kHead + "tittle = \"y\"\n" + kGoal, 3, "unknown key 'tittle'"},
        Malformed{"title not text", "title = 5\ntask = \"x\"\n" + kGoal, 1, "must be a text"},
        Malformed{"unknown start key", kHead + "[start]\npower = true\nspeed = 3\n" + kGoal, 5,
                  "unknown key 'speed' in [start]"},
        Malformed{"power not boolean", kHead + "[start]\npower = \"on\"\n" + kGoal, 4,
                  "true or false"},
        Malformed{"no such parameter", kHead + "[start]\nparameters = { Z9-99 = 1 }\n" + kGoal, 4,
                  "no parameter 'Z9-99'"},
        Malformed{"not a number form", kHead + "[start]\nparameters = { C1_01 = 1 }\n" + kGoal, 4,
                  "not a parameter number"},
        Malformed{"parameter value text",
                  kHead + "[start]\nparameters = { C1-01 = \"fast\" }\n" + kGoal, 4,
                  "must be a number"},
        Malformed{"unknown input", kHead + "[start]\ninputs = { S8 = true }\n" + kGoal, 4,
                  "unknown key 'S8'"},
        Malformed{"knob out of range", kHead + "[start]\nknobs = { A1 = 12 }\n" + kGoal, 4,
                  "within 0 ... 10, not 12"},
        Malformed{"board choice", kHead + "[start]\nboard = \"euro\"\n" + kGoal, 4,
                  "one of standard, alternate"},
        Malformed{"model choice", kHead + "[start]\nmodel = \"physics\"\n" + kGoal, 4,
                  "'model' is one of original, realistic, not 'physics'"},
        Malformed{"fault not in list", kHead + "[start]\npower = true\nfault = \"oPE05\"\n" + kGoal,
                  5, "not in the fault list"},
        Malformed{"fault without power", kHead + "[start]\nfault = \"oC\"\n" + kGoal, 4,
                  "power = true"},
        Malformed{"negative wait", kHead + "[start]\nwait_ms = -5\n" + kGoal, 4, "within"},
        Malformed{"keys not whole", kHead + "[limits]\nkeys = 2.5\n" + kGoal, 4, "whole number"},
        Malformed{"zero time", kHead + "[limits]\ntime_s = 0\n" + kGoal, 4, "within"},
        Malformed{"empty goal", kHead + "[[goal]]\ntext = \"x\"\n", 3, "needs a check"},
        Malformed{"two kinds in a goal",
                  kHead + "[[goal]]\nparameter = \"C1-01\"\nvalue = 5\nmotor = \"forward\"\n", 3,
                  "checks one thing"},
        Malformed{"value missing", kHead + "[[goal]]\nparameter = \"C1-01\"\n", 3, "needs 'value'"},
        Malformed{"misspelt goal key", kHead + "[[goal]]\nmotor = \"forward\"\nfrequncy = 30\n", 5,
                  "unknown key 'frequncy'"},
        Malformed{"motor choice", kHead + "[[goal]]\nmotor = \"fast\"\n", 4,
                  "one of forward, reverse, stopped"},
        Malformed{"unknown error name", kHead + "[[goal]]\nerror = \"oops\"\n", 4,
                  "not the display name"},
        Malformed{"unknown event", kHead + "[[goal]]\nevent = \"exploded\"\n", 4,
                  "one of error_raised"},
        Malformed{"stop event with error",
                  kHead + "[[goal]]\nevent = \"stopped_with_stop_key\"\nerror = \"oC\"\n", 5,
                  "names no error"},
        Malformed{"within without frequency", kHead + "[[goal]]\nmotor = \"forward\"\nwithin = 1\n",
                  5, "belongs to"},
        Malformed{"showing no monitor", kHead + "[[goal]]\nshowing = \"U9-99\"\n", 4,
                  "no parameter or monitor"},
        Malformed{"unknown output", kHead + "[[goal]]\noutputs = { P3 = true }\n", 4,
                  "unknown key 'P3'"},
        Malformed{"hold on an event", kHead + "[[goal]]\nevent = \"error_raised\"\nhold_s = 2\n", 5,
                  "only a state holds"},
        Malformed{"frequency too high", kHead + "[[goal]]\nfrequency = 1000\n", 4, "within"},
        Malformed{"frequency above the monitor", kHead + "[[goal]]\nfrequency = 401\n", 4,
                  "within 0 ... 400"},
        Malformed{"goal above the range",
                  kHead + "[[goal]]\nparameter = \"C1-01\"\nvalue = 99999\n", 5,
                  "C1-01 takes 0 ... 6000, so the goal 99999 can never be met"},
        Malformed{"goal below the range, within too",
                  kHead + "[[goal]]\nparameter = \"C1-01\"\nwithin = 1\nvalue = -1.5\n", 6,
                  "can never be met"},
        Malformed{"goal between two steps",
                  kHead + "[[goal]]\nparameter = \"C1-01\"\nvalue = 5.05\n", 5,
                  "C1-01 holds steps of 0.1, so the goal 5.05 can never be met"},
        Malformed{"goal that is no selection",
                  kHead + "[[goal]]\nparameter = \"H1-01\"\nvalue = 2.5\n", 5,
                  "H1-01 has no such selection, so the goal 2.5 can never be met"},
        Malformed{"set files choice", kHead + "set_files = \"yes\"\n" + kGoal, 3,
                  "'set_files' is one of refused, allowed"},
        Malformed{"deep dotted key", kHead + DeepKey() + " = 1\n" + kGoal, 3, "dotted parts"},
        Malformed{"deep table header", kHead + "[" + DeepKey() + "]\n" + kGoal, 3, "dotted parts"},
        Malformed{"deep array header after texts",
                  "title = 'a.b'\ntask = \"\"\"\n1.2.3\n\"\"\"\n[[" + DeepKey() + "]]\n", 5,
                  "dotted parts"},
        Malformed{"deep key in an inline table",
                  kHead + "[start]\nknobs = { A1 = 1.5, " + DeepKey() + " = 2 }\n", 4,
                  "dotted parts"}),
    CaseName<Malformed>);

}  // namespace
}  // namespace t4200
