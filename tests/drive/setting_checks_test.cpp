#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "drive/terminal_board.h"
#include "drive_fixture.h"

namespace t4200 {
namespace {

struct CheckCase {
    std::string_view name;
    std::vector<std::pair<std::string_view, float>> settings;
    int code;  // 0: no error

    friend std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << c.name; }
};

class SettingCheck : public DriveTest, public ::testing::WithParamInterface<CheckCase> {};

// Each check raises its operator error at once, even while running, stops the motor, and
// clears itself in the first tick after the setting is put back.
TEST_P(SettingCheck, RaisesAndClears) {
    const CheckCase& c = GetParam();
    RunForwardAt(5.0);
    std::vector<std::pair<std::string_view, float>> saved;
    for (const auto& [number, value] : c.settings) {
        saved.emplace_back(number, FetchParameter(drive(), *ParseParameterNumber(number))->Value);
        Set(number, value);
    }
    Wait(20);
    if (c.code == 0) {
        EXPECT_FALSE(drive().FaultActive);
        return;
    }
    EXPECT_TRUE(drive().FaultActive);
    EXPECT_EQ(drive().ErrorKind, 2);
    EXPECT_EQ(drive().ErrorCode, c.code);
    EXPECT_TRUE(drive().StopInProgress);
    for (const auto& [number, value] : saved) {
        Set(number, value);
    }
    Wait(20);
    EXPECT_FALSE(drive().FaultActive);
    EXPECT_EQ(drive().ErrorKind, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drive, SettingCheck,
    ::testing::Values(
        CheckCase{"kVA", {{"O2-04", 98}}, 1},
        CheckCase{"same function twice", {{"H1-05", 0x14}}, 3},
        CheckCase{"external faults may repeat", {{"H1-04", 0x24}}, 0},
        CheckCase{"Up without Down", {{"H1-05", 0x10}}, 3},
        CheckCase{"Down 2 without Up", {{"H1-05", 0x76}}, 3},
        CheckCase{"Up and Down", {{"H1-05", 0x10}, {"H1-06", 0x11}}, 0},
        CheckCase{"Up and Down with PID", {{"H1-05", 0x10}, {"H1-06", 0x11}, {"B5-01", 1}}, 3},
        CheckCase{"ramp hold and Up", {{"H1-05", 0x10}, {"H1-06", 0x11}, {"H1-04", 0x0A}}, 3},
        CheckCase{"emergency stop NO and NC", {{"H1-05", 0x15}, {"H1-06", 0x17}}, 3},
        CheckCase{"run NO and NC", {{"H1-05", 0x42}}, 3},
        CheckCase{"DC injection and drive enable", {{"H1-05", 0x60}, {"H1-06", 0x6A}}, 3},
        CheckCase{"motor 2 and accel set 2", {{"H1-05", 0x16}, {"H1-06", 0x1A}}, 3},
        CheckCase{"7E without pulse input", {{"H1-05", 0x7E}}, 3},
        CheckCase{"B1-15 analog with A1 as reference", {{"B1-15", 1}}, 3},
        CheckCase{"terminals set to 02 are not checked", {{"H1-05", 0x02}, {"H6-01", 1}}, 0},
        CheckCase{"run from option", {{"B1-02", 3}}, 4},
        CheckCase{"A1 and A2 the same", {{"H3-02", 2}, {"H3-10", 2}}, 5},
        CheckCase{"A1 and A2 feedback with PID", {{"H3-02", 11}, {"H3-10", 11}, {"B5-01", 1}}, 5},
        CheckCase{"setpoint input with B5-18", {{"H3-10", 12}, {"B5-01", 1}, {"B5-18", 1}}, 5},
        CheckCase{"pulse train in V/f", {{"H6-01", 3}}, 6},
        CheckCase{"PID sleep with a coasting stop", {{"B5-15", 10}, {"B1-03", 2}, {"B5-01", 1}}, 7},
        CheckCase{"base frequency above maximum", {{"E1-06", 70}}, 8},
        CheckCase{"middle frequency above base", {{"E1-07", 61}}, 8},
        CheckCase{"motor 2 pattern", {{"E3-09", 4}}, 8},
        CheckCase{"carrier limits", {{"C6-05", 7}, {"C6-04", 5}}, 9}));

using SettingChecks = DriveTest;

TEST_F(SettingChecks, FirstFailingCheckWins) {
    Set("O2-04", 98);
    Set("E1-06", 70);
    Wait(20);
    EXPECT_EQ(drive().ErrorCode, 1);
    Set("O2-04", 97);
    Wait(20);
    EXPECT_EQ(drive().ErrorCode, 8);
}

TEST_F(SettingChecks, RunSourceCheckOnlyInRemote) {
    Set("B1-02", 3);
    setup().Drive.LocalMode = true;
    Wait(20);
    EXPECT_FALSE(drive().FaultActive);
    setup().Drive.LocalMode = false;
    Wait(20);
    EXPECT_EQ(drive().ErrorCode, 4);
}

// The checks read more than the settings: a PID disable input and the board decide too, and a
// change of either alone, with no setting written, raises or clears the error in the next tick.
TEST_F(SettingChecks, FollowInputsBesideTheSettings) {
    Set("H1-05", 0x10);  // Up and Down with PID is a conflict ...
    Set("H1-06", 0x11);
    Set("B5-01", 1);
    Set("H1-04", 0x19);  // ... unless S4 disables the PID
    Wait(20);
    EXPECT_EQ(drive().ErrorCode, 3);
    Terminal(4, true);
    Wait(20);
    EXPECT_FALSE(drive().FaultActive);
    Terminal(4, false);
    Wait(20);
    EXPECT_EQ(drive().ErrorCode, 3);

    Set("B5-01", 0);
    Set("H1-07", 0x19);  // S7 repeats S4's function, until the alternate board takes S7 away
    Wait(20);
    EXPECT_EQ(drive().ErrorCode, 3);
    sim.Apply(BoardChoice{true});
    Wait(20);
    EXPECT_FALSE(drive().FaultActive);
    sim.Apply(BoardChoice{false});
    Wait(20);
    EXPECT_EQ(drive().ErrorCode, 3);
}

TEST_F(SettingChecks, FailingCheckReplacesAnInjectedFault) {
    InjectFault("oC");
    Set("E1-06", 70);
    Wait(20);
    EXPECT_EQ(drive().ErrorKind, 2);
    EXPECT_EQ(drive().ErrorCode, 8);
}

TEST_F(SettingChecks, PassingChecksLeaveOtherErrors) {
    InjectFault("oC");
    Wait(50);
    EXPECT_EQ(drive().ErrorKind, 0);
    EXPECT_TRUE(drive().FaultActive);
}

// Opening the hardwire baseblock while running stops the output in one ramp tick and shows
// Hbb; closing it clears Hbb and the run command starts the motor again.
TEST_F(SettingChecks, HardwireBaseblock) {
    RunForwardAt(5.0);
    sim.Apply(TerminalSwitch{t4200::Terminal::Baseblock, false});
    Wait(10);
    EXPECT_EQ(drive().MotorFrequency, 0.0F);
    EXPECT_EQ(shown().MotorRpm, 0.0);
    EXPECT_EQ(drive().OutputFrequency, 0.0F);
    EXPECT_EQ(drive().ErrorKind, 2);
    EXPECT_EQ(drive().ErrorCode, 10);
    Wait(1000);
    EXPECT_EQ(drive().OutputFrequency, 0.0F);
    sim.Apply(TerminalSwitch{t4200::Terminal::Baseblock, true});
    Wait(20);
    EXPECT_FALSE(drive().FaultActive);
    ASSERT_GE(WaitUntil([&] { return drive().OutputFrequency == 30.0F; }, 10000), 0);
}

}  // namespace
}  // namespace t4200
