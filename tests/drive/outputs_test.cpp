/*
 * Checks what the drive shows to the outside: the relay and photocoupler outputs, the analog and
 * pulse outputs, and the hints and controls of the terminal board. A parameterised test covers the
 * output functions: it writes function and settings, brings the drive into a named situation and
 * compares the relay with the expected state. The tests on Outputs cover what such a table cannot,
 * namely delays, scaling, board changes and settings changed while running. Outputs are computed
 * as virtual time passes, so a change of input or setting is followed by a wait before shown() is
 * read.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "drive/error_lists.h"
#include "drive/terminal_board.h"
#include "drive_fixture.h"

namespace t4200 {
namespace {

// Operating states that OutputFunction::Bring can reach. The names At30, At45 and At20 give the
// settled forward frequency in Hz, chosen to lie on, above and below the detection level of 30
// used in the cases.
enum class Situation {
    Stopped,
    At30,
    At45,
    At20,
    Accelerating,
    Reverse,
    Fault,
    OverloadFault,
    BothDirections,
    Local,
    Programming
};

struct OutputCase {
    int function;
    std::vector<std::pair<std::string_view, float>> settings;
    Situation situation;
    bool on;

    // GoogleTest prints the parameter of a failing case through this operator. The function
    // appears in hex as in the case list, and std::dec restores the stream so that the situation
    // and later numbers are decimal.
    friend std::ostream& operator<<(std::ostream& out, const OutputCase& c) {
        return out << "H2-01 = " << std::hex << c.function << std::dec << " in situation "
                   << static_cast<int>(c.situation);
    }
};

class OutputFunction : public DriveTest, public ::testing::WithParamInterface<OutputCase> {
protected:
    // Leaves the drive in the wanted state with the outputs up to date. Each case starts from the
    // fixture's fresh standstill, so nothing is undone here, and the settings must be written
    // beforehand to be in force on the way.
    void Bring(Situation situation) {
        switch (situation) {
            case Situation::Stopped:
                Wait(50);
                break;
            case Situation::At30:
                RunForwardAt(5.0);
                break;
            case Situation::At45:
                RunForwardAt(7.5);
                break;
            case Situation::At20:
                // RunForwardAt takes volts at 6 Hz each, so 20 Hz needs 20 / 6 V.
                RunForwardAt(20.0 / 6.0);
                break;
            case Situation::Accelerating:
                sim.Apply(ControlTurn{AnalogControl::A1, 10.0});
                Terminal(1, true);
                // 2 s into the ramp the output is near 13.5 Hz (1.5 Hz start plus 12 Hz), far from
                // the 60 Hz reference, so the speed agree functions must be off.
                Wait(2000);
                break;
            case Situation::Reverse:
                sim.Apply(ControlTurn{AnalogControl::A1, 5.0});
                Terminal(2, true);
                // Reaching -30 Hz takes about 5 s; the rest is margin, as RunForwardAt cannot be
                // used for reverse.
                Wait(8000);
                break;
            case Situation::Fault:
                InjectFault("rr");
                Wait(50);
                break;
            case Situation::OverloadFault:
                InjectFault("oL1");
                Wait(50);
                break;
            case Situation::BothDirections:
                Terminal(1, true);
                Terminal(2, true);
                Wait(50);
                break;
            case Situation::Local:
                sim.Apply(KeyPress{KeypadKey::LoRe});
                Wait(50);
                break;
            case Situation::Programming:
                // A menu outside the drive modes: DRV is dark.
                setup().Operator.Mode = OperatorMode::kVerifyMenu;
                Wait(50);
                ASSERT_FALSE(shown().Lamps.Drive);
                break;
        }
    }
};

TEST_P(OutputFunction, RelayFollowsTheFunction) {
    const OutputCase& c = GetParam();
    Set("H2-01", static_cast<float>(c.function));
    for (const auto& [number, value] : c.settings) {
        Set(number, value);
    }
    Bring(c.situation);
    EXPECT_EQ(shown().MA.Lit, c.on);
    // MB is the opposite contact of the same relay, so exactly one of the two is lit.
    EXPECT_NE(shown().MA.Lit, shown().MB.Lit);
    // Bit 0 of the status word belongs to this relay; the other bits are masked out.
    EXPECT_EQ(drive().OutputTerminalStatus & 1U, c.on ? 1U : 0U);
}

// Each function in a situation where it is on and one where it is off.
INSTANTIATE_TEST_SUITE_P(
    Drive, OutputFunction,
    ::testing::Values(
        OutputCase{0x000, {}, Situation::At30, true},
        OutputCase{0x000, {}, Situation::Stopped, false},
        OutputCase{0x001, {}, Situation::Stopped, true},
        OutputCase{0x001, {}, Situation::At30, false}, OutputCase{0x002, {}, Situation::At30, true},
        OutputCase{0x002, {}, Situation::Stopped, false},  // reference equals output, no run
        OutputCase{0x002, {}, Situation::Accelerating, false},
        OutputCase{0x003, {{"L4-01", 30}}, Situation::At30, true},
        OutputCase{0x003, {{"L4-01", 30}}, Situation::At45, false},
        OutputCase{0x004, {{"L4-01", 30}}, Situation::At20, true},
        OutputCase{0x004, {{"L4-01", 30}}, Situation::At30, false},
        OutputCase{0x005, {{"L4-01", 30}}, Situation::At45, true},
        OutputCase{0x005, {{"L4-01", 30}}, Situation::At30, false},
        OutputCase{0x006, {}, Situation::Stopped, true},
        OutputCase{0x006, {}, Situation::Programming, false},
        OutputCase{0x00A, {}, Situation::Local, true},
        OutputCase{0x00A, {}, Situation::Stopped, false},
        OutputCase{0x00E, {}, Situation::Fault, true},
        OutputCase{0x00E, {}, Situation::At30, false},
        OutputCase{0x010, {}, Situation::BothDirections, true},
        OutputCase{0x010, {}, Situation::At30, false}, OutputCase{0x013, {}, Situation::At30, true},
        OutputCase{0x013, {}, Situation::Accelerating, false},
        OutputCase{0x014, {{"L4-03", 30}}, Situation::At30, true},
        OutputCase{0x014, {{"L4-03", 30}}, Situation::At45, false},
        OutputCase{0x015, {{"L4-03", 30}}, Situation::At20, true},
        OutputCase{0x015, {{"L4-03", 30}}, Situation::At45, false},
        OutputCase{0x016, {{"L4-03", 30}}, Situation::At45, true},
        OutputCase{0x016, {{"L4-03", 30}}, Situation::At20, false},
        OutputCase{0x01A, {}, Situation::Reverse, true},
        OutputCase{0x01A, {}, Situation::At30, false},
        OutputCase{0x01F, {}, Situation::OverloadFault, true},
        // rr (code 15) has every bit of 11 set but is no overload.
        OutputCase{0x01F, {}, Situation::Fault, false},
        OutputCase{0x037, {}, Situation::At30, true},
        OutputCase{0x037, {}, Situation::Reverse, false},
        OutputCase{0x037, {}, Situation::Stopped, false},
        OutputCase{0x03C, {}, Situation::Stopped, true},
        OutputCase{0x03C, {}, Situation::Local, false},
        OutputCase{0x100, {}, Situation::At30, false},  // the [Reverse] variants never turn on
        OutputCase{0x0FF, {}, Situation::Stopped, false}));

using Outputs = DriveTest;

TEST_F(Outputs, PhotocouplersFollowH202AndH203) {
    // Defaults: P1 During Run (0), P2 Speed Agree 1 (2).
    RunForwardAt(5.0);
    EXPECT_TRUE(shown().P1.Lit);
    EXPECT_TRUE(shown().P2.Lit);
    // Two bits above the relay's bit 0 are set, 2 + 4 = 6, one for each photocoupler; the relay
    // itself is off.
    EXPECT_EQ(Monitor("U1-11"), 6.0F);
    EXPECT_EQ(shown().P1.Hint, "000 During Run");
}

// The torque-detection outputs close once the torque has held for L6-03 (L6-06) and open as
// soon as it drops; the N.C. forms do the opposite.
TEST_F(Outputs, TorqueDetectionDelays) {
    // The relay and P1 watch the same level, L6-02, as N.O. and N.C. forms, while P2 watches L6-05
    // with its own delay L6-06.
    Set("H2-01", 0x0B);
    Set("H2-02", 0x17);
    Set("H2-03", 0x18);
    Set("L6-03", 0.5F);
    Set("L6-05", 100.0F);
    Set("L6-06", 1.0F);
    RunForwardAt(5.0);
    EXPECT_FALSE(shown().MA.Lit);
    EXPECT_TRUE(shown().P1.Lit);
    // L6-02 is 150 by default, so a torque equal to the level already counts as detected.
    sim.Apply(ControlTurn{AnalogControl::MotorTorque, 150.0});
    Wait(400);
    EXPECT_FALSE(shown().MA.Lit);
    // 600 ms in total: past the 0.5 s of the first detection but short of the 1 s of the second,
    // so the relay has switched and P2 has not.
    Wait(200);
    EXPECT_TRUE(shown().MA.Lit);
    EXPECT_FALSE(shown().P1.Lit);
    EXPECT_FALSE(shown().P2.Lit);
    Wait(500);
    EXPECT_TRUE(shown().P2.Lit);
    sim.Apply(ControlTurn{AnalogControl::MotorTorque, 120.0});
    // 120 % is below 150, and the first detection lets go within three ticks: no delay applies to
    // opening.
    Wait(30);
    EXPECT_FALSE(shown().MA.Lit);
    EXPECT_TRUE(shown().P1.Lit);
    EXPECT_TRUE(shown().P2.Lit) << "120 % is still above L6-05";
}

TEST_F(Outputs, TorqueDetectionAfterOneDelayTick) {
    Set("H2-01", 0x0B);  // L6-02 = 150, L6-03 = 0.1 by default
    RunForwardAt(5.0);
    sim.Apply(ControlTurn{AnalogControl::MotorTorque, 150.0});
    // The delay of 0.1 s is one output delay tick, and these ticks fall on multiples of 100 ms.
    // The time modulo 100 at closing is therefore the lag behind the tick, at most 30 ms.
    ASSERT_GE(WaitUntil([&] { return shown().MA.Lit; }, 1000), 0);
    EXPECT_LE(sim.Timers().NowMs() % 100, 30) << "closes right after an output delay tick";
}

TEST_F(Outputs, TimerFunctionOnAndOffDelays) {
    Set("H1-03", 0x18);
    Set("H2-01", 0x12);
    Set("B4-01", 1.0F);
    Set("B4-02", 0.5F);
    Wait(50);
    Terminal(3, true);
    // The margin of 110 ms is one 100 ms delay tick plus one 10 ms step of WaitUntil. A timeout
    // returns -1 and fails the comparison as well.
    EXPECT_NEAR(static_cast<double>(WaitUntil([&] { return shown().MA.Lit; }, 3000)), 1000, 110);
    Terminal(3, false);
    EXPECT_NEAR(static_cast<double>(WaitUntil([&] { return !shown().MA.Lit; }, 3000)), 500, 110);
    Terminal(3, true);
    Wait(500);
    Terminal(3, false);  // before the on-delay expired
    // The contact was closed for half of the on-delay. 1.5 s more would let a count that wrongly
    // went on reach 1 s and close the relay.
    Wait(1500);
    EXPECT_FALSE(shown().MA.Lit);
}

TEST_F(Outputs, DriveEnableFollowsInput6A) {
    Set("H1-03", 0x6A);
    Set("H2-01", 0x38);
    // The open contact has to be judged under its new function, so both settings get time to be
    // read first.
    Wait(50);
    EXPECT_FALSE(shown().MA.Lit);
    Terminal(3, true);
    Wait(30);
    EXPECT_TRUE(shown().MA.Lit);
}

TEST_F(Outputs, AnalogOutputScaling) {
    struct Case {
        float monitor, gain, bias;
        double volts;
    };
    RunForwardAt(5.0);  // 30 Hz of E1-04 = 60 Hz, 115 V of E1-05 = 230 V
    // H4-03 is the value at zero and H4-02 the value at full scale: at 50 % with gain 100 and bias
    // 20 the output is 20 + 0.5 x 80 = 60 %, or 6 V. Gain 300 would give 15 V and is held at 10 V,
    // and a number without a monitor gives 0 V.
    for (const Case& c :
         {Case{102, 100, 0, 5.0}, Case{102, 50, 0, 2.5}, Case{102, 100, 20, 6.0},
          Case{106, 100, 0, 5.0}, Case{102, 300, 0, 10.0}, Case{999, 100, 0, 0.0}}) {
        Set("H4-01", c.monitor);
        Set("H4-02", c.gain);
        Set("H4-03", c.bias);
        Wait(20);
        EXPECT_NEAR(shown().AnalogOutput.Value, c.volts, 1e-4)
            << "H4-01 " << c.monitor << ", H4-02 " << c.gain << ", H4-03 " << c.bias;
    }
}

TEST_F(Outputs, PulseOutputScaling) {
    RunForwardAt(5.0);
    EXPECT_NEAR(shown().PulseOutput.Value, 720.0, 1e-3);  // 50 % of H6-07 = 1440
    // H6-07 is the pulse rate at full scale, so the same 50 % now gives 500.
    Set("H6-07", 1000.0F);
    Wait(20);
    EXPECT_NEAR(shown().PulseOutput.Value, 500.0, 1e-3);
    EXPECT_FALSE(shown().PulseOutput.PowerOff);
    sim.Apply(MainPowerSwitch{false});
    Wait(20);
    EXPECT_TRUE(shown().PulseOutput.PowerOff);
}

TEST_F(Outputs, MonitorPercentUsesTheMonitorsFullScale) {
    RunForwardAt(5.0);
    EXPECT_NEAR(MonitorPercent(setup().Drive, 101), 50.0F, 1e-4);
    EXPECT_NEAR(MonitorPercent(setup().Drive, 106), 50.0F, 1e-4);
    // Numbers that name no monitor, negative ones included, count as 0 % and are no error.
    EXPECT_EQ(MonitorPercent(setup().Drive, 199), 0.0F);
    EXPECT_EQ(MonitorPercent(setup().Drive, -5), 0.0F);
}

TEST_F(Outputs, AlternateBoardMakesS7TheSafeDisableInput) {
    sim.Apply(BoardChoice{true});
    // Choosing the board closes S7 at once, before a tick runs. Left open it would trip Hbb as
    // soon as the safe-disable function applied.
    EXPECT_TRUE(controls().Terminals[6]);
    Wait(30);
    EXPECT_EQ(shown().TerminalHints[6], "Click here to connect/disconnect");
    EXPECT_FALSE(drive().FaultActive);
    Terminal(7, false);
    Wait(30);
    EXPECT_EQ(drive().ErrorCode, 10);  // Hbb
    // Going back opens S7 again, and the fault disappears without a reset because the input no
    // longer has that function.
    sim.Apply(BoardChoice{false});
    EXPECT_FALSE(controls().Terminals[6]);
    Wait(30);
    EXPECT_FALSE(drive().FaultActive);
}

// A terminal's function and hint follow its setting while the motor runs, and S7's hint comes
// back from the safe-disable text when the standard board returns.
TEST_F(Outputs, TerminalFunctionsAndHintsFollowTheirSettings) {
    RunForwardAt(5.0);
    // The indexes count from 0, so 4 is S5 and 6 is S7.
    const std::string multi_step = shown().TerminalHints[4];
    EXPECT_TRUE(multi_step.starts_with("03 \"Multi-step speed reference 1")) << multi_step;
    // No time passes between the two writes, although S4 and S5 both hold 14 in between.
    Set("H1-05", 0x14);  // S4 and S5 swap their functions
    Set("H1-04", 0x03);
    Set("H2-01", 0x02);
    Wait(20);
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_EQ(drive().TerminalFunction[4], 0x14);
    EXPECT_EQ(shown().TerminalHints[4], "14 Fault reset (Reset when turned ON)");
    // S4 now shows the very text S5 had: the hint depends on the function and not on the terminal.
    EXPECT_EQ(shown().TerminalHints[3], multi_step);
    EXPECT_EQ(shown().MA.Hint, "002 Speed Agree 1");
    // Both relay contacts take their hint from H2-01.
    EXPECT_EQ(shown().MB.Hint, "002 Speed Agree 1");

    const std::string s7 = shown().TerminalHints[6];
    sim.Apply(BoardChoice{true});
    Wait(20);
    EXPECT_EQ(shown().TerminalHints[6], "Click here to connect/disconnect");
    sim.Apply(BoardChoice{false});
    Wait(20);
    EXPECT_EQ(shown().TerminalHints[6], s7);
}

TEST_F(Outputs, ConnectorCoverAndViewCycle) {
    sim.Apply(ConnectorCover{true});
    // Controls change within Apply, so no time has to pass before they are read.
    EXPECT_TRUE(controls().ConnectorCoverOpen);
    sim.Apply(ConnectorCover{false});
    EXPECT_FALSE(controls().ConnectorCoverOpen);

    // The view starts at Normal, and three steps lead back to it.
    sim.Apply(KeypadViewCycle{});
    EXPECT_EQ(controls().View, KeypadView::Connector);
    sim.Apply(KeypadViewCycle{});
    EXPECT_EQ(controls().View, KeypadView::FacePlate);
    sim.Apply(KeypadViewCycle{});
    EXPECT_EQ(controls().View, KeypadView::Normal);
}

}  // namespace
}  // namespace t4200
