/*
 * Checks Apply, which carries out one panel or parameter input of several kinds, and the direct
 * parameter write beside it. Apply returns an outcome: Done() when the input was carried out,
 * Refusal with the reason when it was not, and SetLoad with the details after a parameter set was
 * loaded. The tests then read the result back from Controls, Indications or Drive, since a good
 * outcome alone does not show that the value landed in the right place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/simulator.h"
#include "parameters/parameter_table.h"

namespace t4200 {
namespace {

class InputApplyTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a simulator that
    // did not start.
    void SetUp() override { ASSERT_EQ(simulator_.Start("/usr/bin/t4200sim"), std::nullopt); }

    Simulator simulator_;
};

TEST_F(InputApplyTest, WritesEachControlWhereTheDriveReadsIt) {
    const PanelControls& controls = simulator_.Controls();
    // The pointers lead into the simulator's own controls, so each shows the new value right after
    // Apply. 7.5 lies within the 0 ... 10 of A1 as well as the wider percentage ranges, and a
    // double holds it exactly, so EXPECT_EQ can compare it.
    const std::vector<std::pair<AnalogControl, const double*>> positions = {
        {AnalogControl::A1, &controls.A1Volts},
        {AnalogControl::A2, &controls.A2Volts},
        {AnalogControl::MotorCurrent, &controls.MotorCurrentPercent},
        {AnalogControl::MotorTorque, &controls.MotorTorquePercent},
        {AnalogControl::RpSlider, &controls.PulseInputPercent},
    };
    for (const auto& [control, position] : positions) {
        EXPECT_TRUE(simulator_.Apply(ControlTurn{control, 7.5}).Done());
        EXPECT_EQ(*position, 7.5);
    }
    EXPECT_TRUE(simulator_.Apply(TerminalSwitch{Terminal::S3, true}).Done());
    // S3 is the third terminal, index 2 counting from zero; the baseblock switch has a field of
    // its own.
    EXPECT_TRUE(controls.Terminals[2]);
    EXPECT_TRUE(simulator_.Apply(TerminalSwitch{Terminal::Baseblock, false}).Done());
    EXPECT_FALSE(controls.BaseblockConnected);
    EXPECT_TRUE(simulator_.Apply(MainPowerSwitch{true}).Done());
    EXPECT_TRUE(controls.MainPower);
    EXPECT_TRUE(simulator_.Apply(BoardChoice{true}).Done());
    EXPECT_TRUE(controls.AlternateBoard);
    // A button picks its entry as the list does, hint and all.
    EXPECT_TRUE(simulator_.Apply(ErrorButton{ErrorList::Alarm, ButtonMove::Press, 2}).Done());
    EXPECT_EQ(controls.PickedAlarm, 2);
    const ErrorListTexts& alarms = simulator_.Indications().AlarmList;
    EXPECT_EQ(alarms.Hint, alarms.Items[2]);
    // The button counts as held from the press to the release, and the release names no entry.
    EXPECT_TRUE(simulator_.Drive().AlarmButtonHeld);
    EXPECT_TRUE(simulator_.Apply(ErrorButton{ErrorList::Alarm, ButtonMove::Release}).Done());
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
        {ErrorPick{ErrorList::Fault, -1}, "no entry -1 in that list"},
        {ErrorButton{ErrorList::AutoTuning, ButtonMove::Click, 9999}, "no entry 9999 in that list"},
        {ErrorButton{ErrorList::Alarm, ButtonMove::Click, 0},
         "fault and auto-tuning buttons are clicked; alarm and operator error buttons are pressed "
         "and released"},
        {ErrorButton{ErrorList::Fault, ButtonMove::Release},
         "fault and auto-tuning buttons are clicked; alarm and operator error buttons are pressed "
         "and released"},
        // A1-03 takes only the codes that initialize.
        {ParameterStore{a1_03, 1234.0F}, "'1234' cannot be stored into 'A1-03'"},
        // A set is loaded whole or not at all; the refusal names the file as its user knows it.
        {ParameterSetLoad{"empty.txt", ""},
         "empty.txt is not a T4200 parameter set: the file is empty; a set begins with "
         "'format = 1'"},
        {ParameterSetLoad{"key.txt", "format = 1\nA1-02 = 2\nC1-01 = 99999\n"},
         "key.txt is not a parameter set this drive can take (1 problem): line 3: C1-01 = 99999: "
         "above the maximum 6000.0"},
    };
    // A copy, while "after" below refers to the live controls; with a reference here the
    // comparisons would set each value against itself.
    const PanelControls before = simulator_.Controls();
    const float a1_03_before = FetchParameter(simulator_.Drive(), a1_03)->Value;
    const float a1_02_before =
        FetchParameter(simulator_.Drive(), *ParseParameterNumber("A1-02"))->Value;
    for (const auto& [input, reason] : cases) {
        EXPECT_EQ(simulator_.Apply(input).Refusal, reason);
    }
    const PanelControls& after = simulator_.Controls();
    EXPECT_EQ(after.A1Volts, before.A1Volts);
    EXPECT_EQ(after.PulseInputPercent, before.PulseInputPercent);
    EXPECT_EQ(after.MotorTorquePercent, before.MotorTorquePercent);
    EXPECT_EQ(after.PickedFault, before.PickedFault);
    EXPECT_EQ(after.PickedAutoTuningError, before.PickedAutoTuningError);
    EXPECT_EQ(after.PickedAlarm, before.PickedAlarm);
    EXPECT_EQ(FetchParameter(simulator_.Drive(), a1_03)->Value, a1_03_before);
    // The last set has a valid A1-02 = 2 on the line before the bad C1-01. Finding the old value
    // here shows that the good line was not stored on its own.
    EXPECT_EQ(FetchParameter(simulator_.Drive(), *ParseParameterNumber("A1-02"))->Value,
              a1_02_before);
}

TEST_F(InputApplyTest, ASetLoadStoresAsTheKeypadAndReportsWhatItChanged) {
    const ParameterNumber c1_01 = *ParseParameterNumber("C1-01");
    const InputOutcome outcome =
        simulator_.Apply(ParameterSetLoad{"key.txt", "format = 1\nA1-02 = 0\nC1-01 = 5\n"});
    ASSERT_TRUE(outcome.Done()) << outcome.Refusal;
    ASSERT_TRUE(outcome.SetLoad.has_value());
    EXPECT_EQ(FetchParameter(simulator_.Drive(), c1_01)->Value, 5.0F);
    // Both lines are stored but only one is a change: A1-02 already held 0, while C1-01 went from
    // its starting value to 5. The sizes are asserted first because the lists are indexed next.
    ASSERT_EQ(outcome.SetLoad->Changes.size(), 1U);
    EXPECT_EQ(outcome.SetLoad->Changes[0].Number, c1_01);
    // What the window records as the load's lines, in the order they were stored.
    ASSERT_EQ(outcome.SetLoad->Stored.size(), 2U);
    EXPECT_EQ(outcome.SetLoad->Stored[1], std::make_pair(c1_01, 5.0F));
}

TEST_F(InputApplyTest, TheScenarioDoorWritesPastTheKeypadsLimits) {
    const ParameterNumber c1_01 = *ParseParameterNumber("C1-01");
    // Far above what the keypad would store; a scenario may set it all the same.
    EXPECT_TRUE(simulator_.WriteParameterBypassingKeypad(c1_01, 1.0e6F));
    EXPECT_EQ(FetchParameter(simulator_.Drive(), c1_01)->Value, 1.0e6F);
    // Z9-99 has the form of a parameter number, so it parses and may be dereferenced; that no such
    // parameter exists comes out only in the write, which returns false.
    EXPECT_FALSE(simulator_.WriteParameterBypassingKeypad(*ParseParameterNumber("Z9-99"), 1.0F));
}

}  // namespace
}  // namespace t4200
