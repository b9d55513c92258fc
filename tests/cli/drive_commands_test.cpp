/*
 * Plays whole operating scenarios through the text commands and compares the drive state, the
 * panel controls and the indications with what a trainee should see. Commands in a list run in
 * order, and "wait" lets simulated milliseconds pass, so expected values depend on the waits
 * before them. State carries over between the Run calls of one test, which is why switches and
 * faults are undone explicitly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "session/script_session.h"
#include "session_fixture.h"

namespace t4200 {
namespace {

using ::testing::HasSubstr;

// Scenarios as a trainee plays them, through the commands of t4200sim-cli.
class TraineeScript : public SessionTest {
protected:
    std::string Display() { return Run({"display"}); }

    const DriveState& drive() { return simulator.Drive(); }
    const PanelControls& controls() { return simulator.Controls(); }
    const PanelIndications& shown() { return simulator.Indications(); }
};

TEST_F(TraineeScript, RunFromTerminalsS1AndS2) {
    // 5 V is half of the 10 V range and gives half of 60 Hz. The motor turns at 30 rpm per hertz,
    // hence 900.
    Run({"power on", "knob A1 5", "switch S1 on", "wait 6000"});
    EXPECT_EQ(drive().OutputFrequency, 30.0F);
    EXPECT_EQ(drive().MotorFrequency, 30.0F);
    EXPECT_EQ(shown().MotorRpm, 900.0);
    EXPECT_TRUE(shown().P1.Lit);  // During Run
    EXPECT_DOUBLE_EQ(shown().AnalogOutput.Value, 5.0);
    EXPECT_EQ(Display(), "F30.00\n");

    // Reversing goes from 30 Hz through zero to -30 Hz, twice the distance of the start, and so
    // gets twice the wait.
    Run({"switch S1 off", "switch S2 on", "wait 12000"});
    EXPECT_EQ(drive().OutputFrequency, -30.0F);
    EXPECT_TRUE(shown().Lamps.Reverse);
    EXPECT_EQ(shown().MotorRpm, -900.0);

    Run({"switch S2 off", "wait 6000"});
    EXPECT_EQ(drive().OutputFrequency, 0.0F);
    EXPECT_FALSE(shown().P1.Lit);
}

TEST_F(TraineeScript, InjectOvercurrentAt60HzAndRecover) {
    Run({"power on", "knob A1 10", "switch S1 on", "wait 11000"});
    ASSERT_EQ(drive().OutputFrequency, 60.0F);
    Run({"fault oC", "wait 20"});
    EXPECT_EQ(Display(), "   oC\n");
    EXPECT_TRUE(shown().MA.Lit);
    EXPECT_FALSE(shown().MB.Lit);
    EXPECT_EQ(shown().InformationText, "Overcurrent");
    Run({"wait 1000"});
    // 60 Hz in 10 s is 0.06 Hz per 10 ms. The 20 ms and 1000 ms waits make 102 such steps, so
    // about 53.88 Hz is left; the tolerance allows one step more or less.
    EXPECT_NEAR(drive().OutputFrequency, 60.0F - 0.06F * 102, 0.07F);  // at C1-02 = 10 s

    // The remaining 53.88 Hz need about 9 s, so the drive stands still when the reset comes.
    Run({"wait 10000", "key reset", "wait 20"});
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_FALSE(shown().MA.Lit);
    Run({"wait 2000"});
    EXPECT_EQ(drive().OutputFrequency, 0.0F) << "the run command is still latched";
    // After a fault reset the drive starts only on a new run command, so S1 has to be opened and
    // closed again.
    Run({"switch S1 off", "wait 20", "switch S1 on", "wait 11000"});
    EXPECT_EQ(drive().OutputFrequency, 60.0F);
    EXPECT_EQ(Display(), "F60.00\n");
}

TEST_F(TraineeScript, OpenTheHardwireBaseblockWhileRunning) {
    Run({"power on", "knob A1 10", "switch S1 on", "wait 11000", "switch BB off", "wait 10"});
    // The output is gone within 10 ms, without the ramp an ordinary stop would follow.
    EXPECT_EQ(drive().MotorFrequency, 0.0F);
    EXPECT_EQ(drive().OutputFrequency, 0.0F);
    EXPECT_EQ(shown().MotorRpm, 0.0);
    EXPECT_EQ(drive().ErrorCode, 10);
    EXPECT_EQ(Display(), "  Hbb\n");
    // Unlike after the overcurrent, the drive restarts without a reset and with S1 left on.
    Run({"switch BB on", "wait 11000"});
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_EQ(drive().OutputFrequency, 60.0F);
}

TEST_F(TraineeScript, FaultPageCommands) {
    // Main power is still off here, so the command answers with a message.
    EXPECT_THAT(Run({"fault oC"}),
                HasSubstr("message: To use the fault simulation the Main Power"));
    Run({"power on", "autotune Er-03", "wait 20"});
    EXPECT_EQ(drive().ErrorKind, 1);
    EXPECT_EQ(drive().ErrorCode, 3);
    EXPECT_EQ(shown().AutoTuningErrorList.Hint, "Er-03, STOP button Input");
    // The previous error is reset before the next one is injected. A fault can be named by number
    // as well as by its text.
    Run({"key reset", "fault 14", "wait 20"});
    EXPECT_EQ(Display(), "  oL4\n");
    Run({"key reset", "alarm press oH2", "wait 20"});
    EXPECT_TRUE(drive().AlarmButtonShowing);
    EXPECT_EQ(drive().AlarmCode, 25);
    Run({"alarm release", "operr press oPE02", "wait 20"});
    EXPECT_FALSE(drive().AlarmButtonShowing);
    EXPECT_EQ(drive().ErrorKind, 3);
    Run({"operr release"});
    EXPECT_FALSE(drive().FaultActive);
}

TEST_F(TraineeScript, BoardKnobsAndSlider) {
    Run({"power on", "board alternate", "knob current 150", "knob torque 20", "slider RP 40",
         "knob A2 2.5", "wait 30"});
    EXPECT_TRUE(controls().AlternateBoard);
    // Terminals counts from zero, so index 6 is S7. Choosing the alternate board closes it without
    // a switch command.
    EXPECT_TRUE(controls().Terminals[6]);
    EXPECT_EQ(controls().MotorCurrentPercent, 150.0);
    EXPECT_EQ(controls().MotorTorquePercent, 20.0);
    EXPECT_EQ(drive().PulseInputPercent, 40.0F);
    EXPECT_EQ(drive().AnalogA2, 250.0F);
    Run({"switch S7 off", "wait 20"});
    // Opening S7 on this board gives the same error code as the baseblock switch; going back to
    // the standard board clears it.
    EXPECT_EQ(drive().ErrorCode, 10);
    Run({"board standard", "wait 20"});
    EXPECT_FALSE(controls().Terminals[6]);
    EXPECT_FALSE(drive().FaultActive);
}

TEST_F(TraineeScript, BadArgumentsAreRefused) {
    // Covers values just outside a range, unknown names, a missing argument, and "autotune oC",
    // which names an entry of the fault list instead.
    for (const std::string_view line :
         {"knob A1 10.5", "knob A2 -1", "knob torque 201", "knob speed 5", "slider RP 101",
          "slider XY 5", "switch S8 on", "switch S1 maybe", "board metric", "fault XYZ",
          "fault 999", "autotune oC", "alarm hold oH", "operr press", "switch S1"}) {
        // Execute returns nullopt for an accepted line and an error text for a refused one.
        EXPECT_NE(session.Execute(line), std::nullopt) << line;
    }
    EXPECT_EQ(session.Execute("knob A1 10.5"), "A1 volts must be within 0 ... 10, not '10.5'");
    EXPECT_EQ(session.Execute("fault XYZ"), "no entry 'XYZ' in that list");
}

}  // namespace
}  // namespace t4200
