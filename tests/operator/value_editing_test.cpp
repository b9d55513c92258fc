#include <gtest/gtest.h>

#include <cmath>

#include "operator/edit_field.h"
#include "operator/modified_list.h"
#include "operator/parameter_store.h"
#include "operator_fixture.h"

namespace t4200 {
namespace {

using M = OperatorMode;

// How a parameter's value is laid out over the display when it is opened for editing.
struct LayoutCase {
    std::string_view Parameter;
    float Value;
    int Digits, Decimals, CursorMax;
    std::string_view Shown;
};

class FieldLayout : public PoweredOperator, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FieldLayout, OfParameter) {
    const LayoutCase& c = GetParam();
    sim.WriteParameterBypassingKeypad(Number(c.Parameter), c.Value);
    BrowseToParameter(c.Parameter);
    Keys("enter");
    ASSERT_EQ(op().Mode, M::kParameterEdit);
    EXPECT_EQ(op().EditDigits, c.Digits);
    EXPECT_EQ(op().EditDecimals, c.Decimals);
    EXPECT_EQ(op().EditCursorMax, c.CursorMax);
    EXPECT_EQ(Display(), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, FieldLayout,
    ::testing::Values(
        // sign position in cell 1 and four digits with one decimal
        LayoutCase{"B5-07", 0.0F, 5, 1, 16, "0000.0"},
        LayoutCase{"B5-07", -12.5F, 5, 1, 16, "-012.5"},
        // the sign and two digits
        LayoutCase{"L8-12", 40.0F, 3, 0, 4, "  040"}, LayoutCase{"L8-12", -5.0F, 3, 0, 4, "  -05"},
        // hexadecimal: one editable digit, two shown
        LayoutCase{"C6-02", 7.0F, 1, 0, 1, "   07"}, LayoutCase{"H1-01", 64.0F, 2, 0, 2, "   40"},
        LayoutCase{"H2-01", 14.0F, 3, 0, 4, "  00E"},
        LayoutCase{"C1-01", 10.0F, 5, 1, 16, "0010.0"},
        LayoutCase{"E2-01", 1.9F, 3, 2, 4, "  1.90"}, LayoutCase{"C6-05", 0.0F, 2, 0, 2, "   00"}));

// A scenario may set a value the field cannot hold; stepping its digits must stay defined (the
// sanitizer build checks the arithmetic) and leave a finite value.
TEST_F(PoweredOperator, AValueFarPastTheFieldStepsWithoutOverflow) {
    for (const std::string_view number : {"C1-01", "B5-07", "H2-01", "E2-01"}) {
        for (const float value : {1e20F, -1e20F, 3.4e38F, -3.4e38F}) {
            sim.WriteParameterBypassingKeypad(Number(number), value);
            BrowseToParameter(number);
            Keys("enter down up reset down reset up down");
            EXPECT_TRUE(std::isfinite(op().EditValue)) << number << " " << value;
            Keys("esc esc esc");
        }
    }
}

TEST_F(PoweredOperator, AFieldOfMoreThanFiveDigitsKeepsTheCursorLimit) {
    // three decimals and a maximum of 100 or more: six positions, which no cursor bit fits
    setup().Operator.Mode = M::kParameterEdit;
    setup().Operator.EditCursorMax = 4;
    setup().Operator.EditMax = 300.0F;
    setup().Operator.EditStep = 1000.0F;
    setup().Operator.EditCursor = 16;
    LayoutField(setup().Operator, sim.Drive());
    EXPECT_EQ(op().EditDigits, 6);
    EXPECT_EQ(op().EditCursorMax, 4);
    EXPECT_EQ(op().EditCursor, 4);
}

// Up and Down change the digit under the cursor, without carry and within the field.
struct StepCase {
    std::string_view Parameter;
    float Value;
    std::string_view Keys;  // after Enter; the cursor starts on the leftmost digit
    float Expected;
};

class DigitStepping : public PoweredOperator, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DigitStepping, Gives) {
    const StepCase& c = GetParam();
    sim.WriteParameterBypassingKeypad(Number(c.Parameter), c.Value);
    BrowseToParameter(c.Parameter);
    Keys("enter");
    Keys(c.Keys);
    EXPECT_FLOAT_EQ(op().EditValue, c.Expected) << c.Parameter << " " << c.Keys;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DigitStepping,
    ::testing::Values(
        StepCase{"C6-05", 95.0F, "up", 95.0F},  // 105 does not fit in two digits
        StepCase{"C6-05", 5.0F, "down", 5.0F},  // no borrow below zero
        StepCase{"C6-05", 5.0F, "up", 15.0F},
        StepCase{"C6-05", 5.0F, "reset up up", 7.0F},      // units digit
        StepCase{"C6-05", 9.0F, "reset up", 10.0F},        // the digits form one number
        StepCase{"C6-05", 0.0F, "reset reset up", 10.0F},  // the cursor returns to the left
        StepCase{"C1-01", 10.0F, "up", 1010.0F},
        StepCase{"C1-01", 10.0F, "reset reset reset reset down", 9.9F},
        StepCase{"E2-01", 1.9F, "down", 0.9F}, StepCase{"E2-01", 1.9F, "reset reset up", 1.91F},
        StepCase{"C6-02", 7.0F, "up", 8.0F},
        StepCase{"C6-02", 15.0F, "up", 15.0F},  // hexadecimal F is the top
        StepCase{"H1-01", 64.0F, "up", 80.0F},  // 0x40 + 0x10
        StepCase{"H1-01", 0xF0, "up", 0xF0},    // 0x100 leaves two digits
        StepCase{"B5-07", 12.5F, "reset up", 112.5F},
        StepCase{"B5-07", 12.5F, "up", -12.5F},  // sign position
        StepCase{"B5-07", -12.5F, "down", 12.5F},
        StepCase{"B5-07", 999.9F, "reset up", 999.9F},  // the signed field holds 9999 tenths
        StepCase{"L8-12", 40.0F, "up", -40.0F}));

TEST_F(PoweredOperator, FlippingTheSignOfZeroShowsTheMinusBar) {
    BrowseToParameter("B5-07");
    Keys("enter up");
    EXPECT_TRUE(op().EditMinusSign);
    EXPECT_EQ(Display(), "-000.0");
    Keys("reset up");
    EXPECT_FLOAT_EQ(op().EditValue, -100.0F);
    Keys("enter");  // -100 is the minimum: stored
    EXPECT_EQ(Value("B5-07"), -100.0F);
}

TEST_F(PoweredOperator, TheCursorBlinksAndWalksRightwards) {
    BrowseToParameter("C1-01");
    Keys("enter");
    EXPECT_EQ(Status(), "Parameter Edit");
    EXPECT_EQ(Info(), "C1-01: Acceleration Time 1\r\rRange: 0.0 to 6000.0 sec.");
    const std::array<CellFlags, 6> expected = {{{true, false, false, false, false},
                                                {false, true, false, false, false},
                                                {false, false, true, false, false},
                                                {false, false, false, true, false},
                                                {false, false, false, false, true},
                                                {true, false, false, false, false}}};
    for (const CellFlags& flags : expected) {
        EXPECT_EQ(op().BlinkFlags, flags);
        Keys("reset");
    }
}

TEST_F(PoweredOperator, AValueOverTheMaximumBlinksTwoSecondsAndTheOldValueReturns) {
    BrowseToParameter("B1-01");
    Keys("enter up");  // tens digit: 11 is above the maximum 4
    ASSERT_FLOAT_EQ(op().EditValue, 11.0F);
    Keys("enter");
    EXPECT_TRUE(op().KeypadBusy);
    EXPECT_EQ(op().BlinkFlags, (CellFlags{true, true, true, true, true}));
    EXPECT_TRUE(sim.Timers().Enabled(TimerId::AboveMaximumBlink));
    Keys("esc");  // dead
    EXPECT_EQ(op().Mode, M::kParameterEdit);

    sim.Advance(1000);
    EXPECT_TRUE(op().KeypadBusy);
    EXPECT_FLOAT_EQ(op().EditValue, 11.0F);
    sim.Advance(1000);
    EXPECT_FALSE(op().KeypadBusy);
    EXPECT_FALSE(sim.Timers().Enabled(TimerId::AboveMaximumBlink));
    EXPECT_FLOAT_EQ(op().EditValue, 1.0F);
    EXPECT_EQ(op().Mode, M::kParameterEdit);
    EXPECT_EQ(Value("B1-01"), 1.0F);
}

TEST_F(PoweredOperator, AValueBelowTheMinimumIsRefusedTheSameWay) {
    BrowseToParameter("E2-04");  // 2 ... 48 poles
    Keys("enter down");          // the tens digit cannot go below zero
    EXPECT_FLOAT_EQ(op().EditValue, 4.0F);
    Keys("reset down down down");
    Keys("enter");
    EXPECT_TRUE(sim.Timers().Enabled(TimerId::BelowMinimumBlink));
    sim.Advance(2000);
    EXPECT_FALSE(op().KeypadBusy);
    EXPECT_FLOAT_EQ(op().EditValue, 4.0F);
    EXPECT_EQ(Value("E2-04"), 4.0F);
}

TEST_F(PoweredOperator, PowerOffDuringARefusalDoesNotLeaveTheKeysDead) {
    BrowseToParameter("B1-01");
    Keys("enter up");
    sim.Apply(KeyPress{KeypadKey::Enter});  // refused, and the power goes off before the next tick
    sim.Apply(MainPowerSwitch{false});
    sim.Advance(2000);
    sim.Apply(MainPowerSwitch{true});
    Tick();
    EXPECT_FALSE(op().KeypadBusy);
    Keys("down");
    EXPECT_EQ(op().Mode, M::kAutoTuningMenu);
}

TEST_F(PoweredOperator, AStoredValueIsConfirmedWithEnd) {
    BrowseToParameter("C1-01");
    Keys("enter reset reset up enter");
    EXPECT_EQ(Value("C1-01"), 20.0F);
    EXPECT_EQ(op().Mode, M::kParameterList);
    EXPECT_EQ(Display(), "  End");
    EXPECT_EQ(op().ModifiedCount, 1);
    // End stays for three blinks of 500 ms; the 37-tick blink waits meanwhile.
    sim.Advance(1400);
    EXPECT_EQ(Display(), "  End");
    EXPECT_EQ(op().BlinkTickCounter, 0);
    sim.Advance(200);
    EXPECT_EQ(Display(), "C1-01");
    sim.Advance(500);
    EXPECT_FALSE(sim.Timers().Enabled(TimerId::EndConfirmationBlink));
}

TEST_F(PoweredOperator, AValueLockedWhileRunningIsReadOnly) {
    BrowseToParameter("B1-01");
    Keys("enter");
    Terminal(1, true);  // forward run from the terminal
    Tick();
    ASSERT_TRUE(drive().ForwardRun);
    Keys("up reset");
    EXPECT_FLOAT_EQ(op().EditValue, 1.0F);
    EXPECT_EQ(op().BlinkFlags, (CellFlags{}));
    Keys("esc");
    BrowseToParameter("C1-01");  // may change while running
    Keys("enter up");
    EXPECT_FLOAT_EQ(op().EditValue, 1010.0F);
}

TEST_F(PoweredOperator, ControlMethodSwitchesTheColumn) {
    BrowseToParameter("A1-02");
    Keys("enter reset up");  // 0 -> 1: refused, only 0, 2 and 5 are methods
    Keys("enter");
    EXPECT_TRUE(sim.Timers().Enabled(TimerId::BelowMinimumBlink));
    sim.Advance(2000);
    Keys("up up enter");  // the cursor stayed on the units digit
    EXPECT_EQ(drive().ControlMethodColumn, 1);
    EXPECT_EQ(FindByNumber(std::as_const(drive()), Number("A1-02"))->Values,
              (ColumnValues{0.0F, 2.0F, 0.0F, 0.0F}));
    EXPECT_EQ(op().Mode, M::kParameterList);
}

TEST_F(PoweredOperator, InitializationResetsEveryParameterAndLeavesTheEditOnZero) {
    sim.WriteParameterBypassingKeypad(Number("C1-01"), 55.0F);
    sim.WriteParameterBypassingKeypad(Number("A1-03"), 2220.0F);
    BrowseToParameter("A1-03");
    Keys("enter enter");
    EXPECT_EQ(Value("C1-01"), 10.0F);
    EXPECT_EQ(drive().InitializationMode, 2220);
    EXPECT_EQ(op().Mode, M::kParameterEdit);
    EXPECT_EQ(op().ModifiedCount, 0);
    EXPECT_EQ(Display(), " 0000");
    Keys("esc");
    EXPECT_EQ(Display(), "  End");

    setup().Operator.EditValue = 1234.0F;  // not an initialization code
    setup().Operator.Mode = M::kParameterEdit;
    Keys("enter");
    EXPECT_TRUE(sim.Timers().Enabled(TimerId::BelowMinimumBlink));
}

TEST_F(PoweredOperator, ApplicationPresetFillsTheAddressParametersOnce) {
    BrowseToParameter("A1-06");
    Keys("enter reset up up enter");  // A1-06 = 2
    ASSERT_EQ(Value("A1-06"), 2.0F);
    const char* preset2[] = {"A1-02", "B1-01", "B1-02", "C1-01", "C1-02", "E2-01", "L3-04"};
    for (int j = 1; j <= 32; ++j) {
        const float expected =
            j <= 7 ? *AddressOfNumber(drive(), Number(preset2[j - 1])) : 65535.0F;
        EXPECT_EQ(FetchParameter(drive(), {'A', '2', static_cast<std::uint16_t>(j)})->Value,
                  expected)
            << j;
    }
    sim.WriteParameterBypassingKeypad(Number("A2-01"), 0.0F);
    Keys("enter enter");  // the same value again: the preset is not applied
    EXPECT_EQ(Value("A2-01"), 0.0F);
}

TEST_F(PoweredOperator, AddressEditPicksAParameterByLetterDigitAndNumber) {
    // preset 0 puts b1-01 into A2-02
    BrowseToParameter("A2-02");
    Keys("enter");
    EXPECT_EQ(Display(), " b1.01");
    EXPECT_EQ(op().BlinkFlags, (CellFlags{false, true, false, false, false}));
    EXPECT_EQ(Info(), "");
    Keys("up");  // next letter, its first digit and number
    EXPECT_EQ(Display(), " C1.01");
    Keys("reset up");
    EXPECT_EQ(Display(), " C2.01");
    EXPECT_EQ(op().BlinkFlags, (CellFlags{false, false, true, false, false}));
    Keys("reset up");
    EXPECT_EQ(Display(), " C2.02");
    EXPECT_EQ(op().BlinkFlags, (CellFlags{false, false, false, true, true}));
    Keys("enter");
    EXPECT_EQ(Value("A2-02"), *AddressOfNumber(drive(), Number("C2-02")));
    EXPECT_EQ(op().Mode, M::kParameterList);
    EXPECT_EQ(Display(), "  End");
}

TEST_F(PoweredOperator, AnAddressOfNoOfferedParameterShowsThePlaceholder) {
    // A2-01 holds the address of A1-02, which an address may not name
    BrowseToParameter("A2-01");
    Keys("enter");
    EXPECT_EQ(Display(), " ----");
    EXPECT_EQ(op().BlinkFlags, (CellFlags{true, true, true, true, true}));
    Keys("reset");  // the placeholder has no parts to move
    EXPECT_EQ(op().RefPart, 0);
    Keys("up down up");
    EXPECT_EQ(Display(), " ----");
}

TEST_F(PoweredOperator, ModifiedParameterEditStoresAndReturnsToTheList) {
    sim.WriteParameterBypassingKeypad(Number("C1-01"), 5.0F);
    BuildModifiedList(setup().Operator, sim.Drive());
    setup().Operator.Mode = M::kVerifyMenu;
    Keys("enter enter");
    EXPECT_EQ(op().Mode, M::kModifiedEdit);
    EXPECT_EQ(Status(), "Edit Modified Parameter");
    EXPECT_EQ(Info(), "C1-01: Acceleration Time 1\r\rRange: 0.0 to 6000.0 sec.");
    Keys("reset reset reset up enter");
    EXPECT_EQ(Value("C1-01"), 6.0F);
    EXPECT_EQ(op().Mode, M::kModifiedList);
    Keys("esc");
    EXPECT_EQ(op().Mode, M::kVerifyMenu);
}

TEST_F(PoweredOperator, FrequencyReferenceEdit) {
    setup().Drive.LocalMode = true;
    setup().Drive.MaxFrequency = 60.0F;
    Keys("enter");
    EXPECT_EQ(op().Mode, M::kReferenceEdit);
    EXPECT_EQ(Display(), "F00.00");
    EXPECT_EQ(op().BlinkFlags, (CellFlags{false, true, false, false, false}));
    Keys("up up up reset up up up");  // 33.00 Hz
    EXPECT_EQ(Display(), "F33.00");
    Keys("reset reset reset");  // back to the tens digit
    EXPECT_EQ(op().EditCursor, 8);
    Keys("enter");
    EXPECT_EQ(op().Mode, M::kFrequencyReference);
    EXPECT_EQ(Value("D1-01"), 33.0F);
    EXPECT_EQ(drive().FrequencyReference, 33.0F);
    EXPECT_EQ(op().ModifiedCount, 1);
    EXPECT_EQ(Display(), "  End");

    // above the maximum frequency: refused, and the edit stays open
    sim.Advance(2000);
    Keys("enter up up up up");
    Keys("enter");
    EXPECT_TRUE(op().KeypadBusy);
    sim.Advance(2000);
    EXPECT_EQ(op().Mode, M::kReferenceEdit);
    EXPECT_FLOAT_EQ(op().EditValue, 33.0F);
    Keys("esc");
    EXPECT_EQ(op().Mode, M::kFrequencyReference);
    EXPECT_FALSE(sim.Indications().Cells[0].PowerOff);
}

}  // namespace
}  // namespace t4200
