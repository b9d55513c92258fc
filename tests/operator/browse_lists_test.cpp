/*
 * Checks the lists from which the keypad picks a parameter or monitor: how they are filled from
 * the tables, how the keys walk through them with wrap-around, and what the display and blink
 * flags show meanwhile. Browse indices count from 1 although the arrays start at 0, and the entry
 * after the last used one holds a free marker. The keypad tests set a menu mode directly, enter
 * the list with a key and then step through it. Further tests cover the list of modified
 * parameters and what start-up does with the lists.
 */
#include "operator/browse_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "operator/modified_list.h"
#include "operator_fixture.h"

namespace t4200 {
namespace {

using ::testing::ElementsAre;

using M = OperatorMode;

// Cuts the array at the count, so the free markers behind it do not end up in the string.
std::string Letters(const BrowseLists& lists) {
    return std::string(lists.Letters.begin(), lists.Letters.begin() + lists.LetterCount);
}

std::string Digits(const BrowseLists& lists) {
    return std::string(lists.Digits.begin(), lists.Digits.begin() + lists.DigitCount);
}

TEST_F(PoweredOperator, ListsFollowTableOrder) {
    BrowseLists lists;
    BuildLetters(drive(), BrowseSource::Parameters, lists);
    EXPECT_EQ(Letters(lists), "ABCDEFHLNO");
    EXPECT_EQ(lists.Letters[lists.LetterCount], kFreeLetter);
    BuildDigits(drive(), BrowseSource::Parameters, lists, 'A');
    EXPECT_EQ(Digits(lists), "12");

    BuildLetters(drive(), BrowseSource::Monitors, lists);
    EXPECT_EQ(Letters(lists), "U");
    BuildNumbers(drive(), BrowseSource::Monitors, lists, 'U', '1');
    EXPECT_EQ(lists.Numbers[0], 1);  // U1-00 has number 0 and is not listed

    // Addresses may name the placeholder and any parameter outside group A.
    BuildLetters(drive(), BrowseSource::References, lists);
    EXPECT_EQ(Letters(lists), "-BCDEFHLNO");
}

TEST_F(PoweredOperator, GroupA2IsListedOnlyUpToA2_32) {
    BrowseLists lists;
    // Numbers[31] is the 32nd entry; the free marker right after it shows that the list ends
    // there.
    BuildNumbers(drive(), BrowseSource::Parameters, lists, 'A', '2');
    EXPECT_EQ(lists.NumberCount, 32);
    EXPECT_EQ(lists.Numbers[31], 32);
    EXPECT_EQ(lists.Numbers[32], kFreeNumber);
}

TEST_F(PoweredOperator, ABuildThatFindsNothingKeepsTheIndex) {
    BrowseLists lists;
    // No group has the letter Q, so the build finds nothing. The old index stays, and reading the
    // current number through it gives the free marker, which callers have to expect.
    lists.NumberIndex = 4;
    BuildNumbers(drive(), BrowseSource::Parameters, lists, 'Q', '1');
    EXPECT_EQ(lists.NumberCount, 0);
    EXPECT_EQ(lists.NumberIndex, 4);
    EXPECT_EQ(CurrentNumber(lists), kFreeNumber);
}

// Indices run from 1 to the count, so the step after 3 of 3 is 1 and not 0. With a count of 0
// there is nothing to wrap within, and the index comes back unchanged.
TEST(SteppedIndex, WrapsAround) {
    EXPECT_EQ(SteppedIndex(3, 3, StepDirection::Next), 1);
    EXPECT_EQ(SteppedIndex(1, 3, StepDirection::Previous), 3);
    EXPECT_EQ(SteppedIndex(2, 3, StepDirection::Next), 3);
    EXPECT_EQ(SteppedIndex(2, 0, StepDirection::Next), 2);
}

TEST_F(PoweredOperator, ParameterListWrapsAndStepsFromTheFirstItem) {
    setup().Operator.Mode = M::kParameterMenu;
    Keys("enter");
    EXPECT_EQ(Display(), "A1-01");
    EXPECT_EQ(Status(), "Drive Parameters");
    EXPECT_EQ(Info(), "A1-01: Access Level Selection\r\rRange: 0 to 9999 ");
    // The blinking cells mark the part that the arrows change: cell 0 the letter, cell 1 the
    // digit, cells 3 and 4 the number. Cell 2 is the dash.
    EXPECT_EQ(op().BlinkFlags, (CellFlags{true, false, false, false, false}));

    Keys("up");  // the next letter, with its first digit and number
    EXPECT_EQ(Display(), "b1-01");
    Keys("down down");
    EXPECT_EQ(Display(), "o1-01");  // wrapped to the last letter
    // Up wraps from the last letter to A, RESET moves on to the digit, and the second up steps it
    // from 1 to 2.
    Keys("up reset up");            // digit part of group A: A2
    EXPECT_EQ(Display(), "A2-01");
    EXPECT_EQ(op().BlinkFlags, (CellFlags{false, true, false, false, false}));
    Keys("reset down");  // number part: before A2-01 comes A2-32
    EXPECT_EQ(Display(), "A2-32");
    EXPECT_EQ(op().BlinkFlags, (CellFlags{false, false, false, true, true}));
    Keys("up");
    EXPECT_EQ(Display(), "A2-01");
}

TEST_F(PoweredOperator, MonitorListStepsGroupsAndNumbers) {
    setup().Operator.Mode = M::kMonitorMenu;
    Keys("enter");
    EXPECT_EQ(Display(), "U1-01");
    EXPECT_EQ(Info(), "U1-01: Frequency Reference in Hz");
    Keys("esc up");  // the group part steps the digit and selects its first number
    EXPECT_EQ(Display(), "U2-01");
    EXPECT_EQ(op().BlinkFlags, (CellFlags{true, true, false, false, false}));
    // RESET turns back to the number part, where down from the first number wraps to the last of
    // the group.
    Keys("reset down");
    EXPECT_EQ(Display(), "U2-17");
}

TEST_F(PoweredOperator, ModifiedListHoldsChangedParametersOutsideA2) {
    // Written in the order C1, B1 on purpose: the list below comes out in table order, not in the
    // order of the changes. A2-05 differs from its default as well but is left out.
    sim.WriteParameterBypassingKeypad(Number("C1-01"), 5.0F);
    sim.WriteParameterBypassingKeypad(Number("B1-01"), 0.0F);
    sim.WriteParameterBypassingKeypad(Number("A2-05"), 384.0F);
    BuildModifiedList(setup().Operator, sim.Drive());
    EXPECT_EQ(op().ModifiedCount, 2);
    EXPECT_EQ(op().ModifiedIndex, 1);
    // Three entries are compared although the count is 2, to see the empty string that ends the
    // list.
    EXPECT_THAT(std::vector<std::string>(op().ModifiedList.begin(), op().ModifiedList.begin() + 3),
                ElementsAre("B1-01", "C1-01", ""));

    setup().Operator.Mode = M::kVerifyMenu;
    Keys("enter");
    EXPECT_EQ(Display(), "b1-01");
    // This list steps whole parameters, so letter, digit and number blink together.
    EXPECT_EQ(op().BlinkFlags, (CellFlags{true, true, false, true, true}));
    Keys("down");
    EXPECT_EQ(Display(), "C1-01");
    // Two steps in a list of two lead through b1-01 back to the same entry.
    Keys("up up");
    EXPECT_EQ(Display(), "C1-01");
}

TEST_F(PoweredOperator, VerifyShowsNoneWithoutModifiedParameters) {
    setup().Operator.Mode = M::kModifiedList;
    Tick();
    EXPECT_EQ(Display(), " nonE");
    EXPECT_EQ(op().BlinkFlags, (CellFlags{false, true, true, true, true}));
}

}  // namespace
}  // namespace t4200

namespace t4200 {
namespace {

TEST(StartUp, NoParameterGroupIsAFatalError) {
    // Only the parameter table is replaced. Its single entry is hidden, so no letter can be listed
    // and Start has to return the error text.
    ModelCatalogues hidden_only = BuiltInCatalogues();
    hidden_only.Parameters = [](const DriveState&) {
        return std::vector<ParameterDefinition>{{.Number = "A1-01",
                                                 .Address = 257,
                                                 .Name = "Hidden",
                                                 .MaxValue = 10.0F,
                                                 .Levels = {4, 4, 4, 4},
                                                 .Variants = AllVariants(),
                                                 .Hidden = 1}};
    };
    // A simulator of its own is needed, because the catalogues are handed over at Start.
    Simulator sim;
    EXPECT_EQ(sim.Start("/usr/bin/t4200sim", hidden_only), "No Parameter groups found");
}

TEST_F(PoweredOperator, StartUpSelectsTheFirstLetterAndFillsTheAddressParameters) {
    EXPECT_EQ(op().ParameterBrowse.LetterIndex, 1);
    EXPECT_EQ(op().ModifiedCount, 0);
    // The address parameters hold register addresses of other parameters; the second one names
    // B1-01.
    EXPECT_EQ(Value("A2-02"), *AddressOfNumber(drive(), Number("B1-01")));
    // With 26 addresses filled, A2-27 is the first one left at 65535.
    EXPECT_EQ(Value("A2-27"), 65535.0F);  // preset 0 names 26 parameters
}

}  // namespace
}  // namespace t4200
