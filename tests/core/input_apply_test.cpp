#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/error_groups.h"
#include "core/simulator.h"
#include "parameters/parameter_table.h"

namespace t4200 {
namespace {

class InputApplyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(simulator_.Start("/usr/bin/t4200sim"), std::nullopt); }

    Simulator simulator_;
};

TEST_F(InputApplyTest, WritesEachControlWhereTheDriveReadsIt) {
    const Panel& panel = std::as_const(simulator_).Panel();
    const std::vector<std::pair<AnalogControl, const Knob*>> knobs = {
        {AnalogControl::A1, &panel.A1POT},
        {AnalogControl::A2, &panel.A2POT},
        {AnalogControl::MotorCurrent, &panel.MotorCurrent},
        {AnalogControl::MotorTorque, &panel.MotorTorque},
        {AnalogControl::RpSlider, &panel.RPINPUT},
    };
    for (const auto& [control, knob] : knobs) {
        EXPECT_TRUE(simulator_.Apply(ControlTurn{control, 7.5}).Done());
        EXPECT_EQ(knob->Position, 7.5);
    }
    EXPECT_TRUE(simulator_.Apply(TerminalSwitch{Terminal::S3, true}).Done());
    EXPECT_TRUE(panel.S[2].Active);
    EXPECT_TRUE(simulator_.Apply(TerminalSwitch{Terminal::Baseblock, false}).Done());
    EXPECT_FALSE(panel.BASEBLOCK_EXT.Active);
    EXPECT_TRUE(simulator_.Apply(MainPowerSwitch{true}).Done());
    EXPECT_TRUE(panel.MainPower.Active);
    EXPECT_TRUE(simulator_.Apply(BoardChoice{true}).Done());
    EXPECT_TRUE(panel.TerminalVersion.Checked);
    // A button picks its entry as the list does, hint and all.
    EXPECT_TRUE(simulator_.Apply(ErrorButton{ErrorGroup::Alarm, ButtonMove::Press, 2}).Done());
    EXPECT_EQ(panel.Alarm_List.ItemIndex, 2);
    EXPECT_EQ(panel.Alarm_List.Hint, panel.Alarm_List.Items[2]);
    EXPECT_TRUE(simulator_.Drive().AlarmButtonHeld);
    EXPECT_TRUE(simulator_.Apply(ErrorButton{ErrorGroup::Alarm, ButtonMove::Release}).Done());
    EXPECT_FALSE(simulator_.Drive().AlarmButtonHeld);
}

TEST_F(InputApplyTest, RefusesWithTheReasonAndChangesNothing) {
    const ParameterNumber a1_03 = *ParseParameterNumber("A1-03");
    const std::vector<std::pair<Input, std::string>> cases = {
        {ControlTurn{AnalogControl::A1, 12.0}, "A1 volts must be within 0 ... 10, not '12'"},
        {ControlTurn{AnalogControl::RpSlider, -0.5},
         "the RP percentage must be within 0 ... 100, not '-0.5'"},
        {ControlTurn{AnalogControl::MotorTorque, std::numeric_limits<double>::quiet_NaN()},
         "the torque percentage must be within 0 ... 200, not 'nan'"},
        {ErrorPick{ErrorGroup::Fault, -1}, "no entry -1 in that list"},
        {ErrorButton{ErrorGroup::AutoTuning, ButtonMove::Click, 9999},
         "no entry 9999 in that list"},
        {ErrorButton{ErrorGroup::Alarm, ButtonMove::Click, 0},
         "fault and auto-tuning buttons are clicked; alarm and operator error buttons are pressed "
         "and released"},
        {ErrorButton{ErrorGroup::Fault, ButtonMove::Release},
         "fault and auto-tuning buttons are clicked; alarm and operator error buttons are pressed "
         "and released"},
        // A1-03 takes only the codes that initialize.
        {ParameterStore{a1_03, 1234.0F}, "'1234' cannot be stored into 'A1-03'"},
    };
    const Panel before = std::as_const(simulator_).Panel();
    const float a1_03_before = FetchParameter(simulator_.Drive(), a1_03)->Value;
    for (const auto& [input, reason] : cases) {
        EXPECT_EQ(simulator_.Apply(input).Refusal, reason);
    }
    const Panel& after = std::as_const(simulator_).Panel();
    EXPECT_EQ(after.A1POT.Position, before.A1POT.Position);
    EXPECT_EQ(after.RPINPUT.Position, before.RPINPUT.Position);
    EXPECT_EQ(after.MotorTorque.Position, before.MotorTorque.Position);
    EXPECT_EQ(after.Fault_List.ItemIndex, before.Fault_List.ItemIndex);
    EXPECT_EQ(after.Autotune_Fault.ItemIndex, before.Autotune_Fault.ItemIndex);
    EXPECT_EQ(after.Alarm_List.ItemIndex, before.Alarm_List.ItemIndex);
    EXPECT_EQ(FetchParameter(simulator_.Drive(), a1_03)->Value, a1_03_before);
}

TEST_F(InputApplyTest, TheScenarioDoorWritesPastTheKeypadsLimits) {
    const ParameterNumber c1_01 = *ParseParameterNumber("C1-01");
    // Far above what the keypad would store; a scenario may set it all the same.
    EXPECT_TRUE(simulator_.WriteParameterBypassingKeypad(c1_01, 1.0e6F));
    EXPECT_EQ(FetchParameter(simulator_.Drive(), c1_01)->Value, 1.0e6F);
    EXPECT_FALSE(simulator_.WriteParameterBypassingKeypad(*ParseParameterNumber("Z9-99"), 1.0F));
}

}  // namespace
}  // namespace t4200
