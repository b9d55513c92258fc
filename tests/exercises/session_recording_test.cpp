/*
 * Checks that timed inputs become a replayable script and that its numbers survive the trip
 * through text. A recording runs from Begin through Add to End, and Script can be asked at any
 * point for the text up to a given time.
 */
#include "exercises/session_recording.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "script/input_text.h"

namespace t4200 {
namespace {

// Waits are differences between time stamps: the recording begins at 300, so the key at 1800 comes
// after a wait of 1500. Time left after the last input becomes a closing wait, 600 when asked at
// 2600.
TEST(SessionRecordingTest, WritesInputsWithTheWaitsBetweenThem) {
    SessionRecording recording;
    EXPECT_TRUE(recording.Empty());
    recording.Begin(4242, 300, "02-change-the-accel-time.exercise.toml");
    recording.Add(300, "power on");  // at once: no wait
    recording.Add(1800, "key up");
    recording.Add(1800, "key down");
    recording.Add(2000, "knob A1 " + CommandNumber(2.5));
    EXPECT_FALSE(recording.Empty());
    EXPECT_EQ(recording.Script(2000),
              "seed 4242\n# exercise: 02-change-the-accel-time.exercise.toml\npower on\nwait 1500\n"
              "key up\nkey down\nwait 200\nknob A1 2.5\n");
    EXPECT_EQ(recording.Script(2600), recording.Script(2000) + "wait 600\n");
    EXPECT_EQ(NamedExercise(recording.Script(2000)), "02-change-the-accel-time.exercise.toml");

    // The exercise was decided at 2100: what comes later is no part of its session.
    const std::string decided = recording.Script(2100);
    // The first End fixes the length. The later Add and the second End change nothing, and even
    // Script(9000) gives the text as of 2100.
    recording.End(2100);
    recording.Add(2500, "key up");
    recording.End(2700);
    EXPECT_EQ(recording.Script(9000), decided);

    // A new Begin drops the previous inputs. With no exercise given, the script has no exercise
    // line and the name reads back empty.
    recording.Begin(1, 5000);
    EXPECT_EQ(NamedExercise(recording.Script(5000)), "");
    EXPECT_EQ(recording.Script(5000), "seed 1\n");
}

TEST(SessionRecordingTest, NumbersReadBackExactly) {
    // The comparison is exact on purpose. 0.1 + 0.2 is 0.30000000000000004 as a double, so
    // rounding to fewer digits would read back as another number.
    for (const double value : {0.0, 2.5, 0.1 + 0.2, 7.123456789012345, 199.99}) {
        EXPECT_EQ(std::strtod(CommandNumber(value).c_str(), nullptr), value);
    }
    EXPECT_EQ(CommandNumber(10.0), "10");
}

}  // namespace
}  // namespace t4200
