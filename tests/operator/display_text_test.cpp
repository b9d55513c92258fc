/*
 * Checks how a text is laid out on the five display cells and how the cells read back: shared
 * points, padding, segment overrides, darkness and blink flags. SetUpScenario gives access to the
 * simulator's own operator state and indications, so what ShowDisplayText writes there is visible
 * through the simulator without a start or a tick. Digits and hex letters use a cell's own glyphs,
 * while the dash and the letters beyond F are drawn as segment bits.
 */
#include "operator/display_text.h"

#include <gtest/gtest.h>

#include "core/simulator.h"
#include "operator/seven_segment.h"
#include "session/state_json.h"

namespace t4200 {
namespace {

struct TextCase {
    std::string_view Text;
    // One entry per cell: -1 leaves the cell to the text, any other value replaces it with those
    // segment bits, and 0 draws a blank.
    SegmentOverrides Overrides;
    // Zeros are put in front until the text has this many digits. The point does not count: "5.0"
    // with 3 becomes "05.0".
    int MinDigits;
    std::string_view Shown;  // the cells, '.' after a lit point
    std::string_view Raw;    // per cell: r = segment mode, c = the cell's own glyph
};

class ShowDisplayTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(ShowDisplayTextCases, DrawsCellsAndPoints) {
    const TextCase& c = GetParam();
    Simulator sim;
    const Simulator::ScenarioSetup parts = sim.SetUpScenario();
    // The simulator is new for each case, so no cell state carries over from the text before.
    ShowDisplayText(parts.Operator, parts.Indications, c.Text, c.Overrides, kNoBlink, c.MinDigits);
    EXPECT_EQ(DisplayText(sim.Indications()), c.Shown);
    std::string raw;
    for (const DisplayCell& cell : sim.Indications().Cells) {
        raw += cell.UseSegmentBits ? 'r' : 'c';
    }
    EXPECT_EQ(raw, c.Raw);
}

// A point shares the cell of the character before it, which is how the six characters of "F60.00"
// fit into five cells. In "  rEu" the E is a hex letter with its own glyph, so only r and u are in
// segment mode. The override 64 looks the same as a dash in the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShowDisplayTextCases,
    ::testing::Values(TextCase{"F60.00", kNoOverrides, 0, "F60.00", "ccccc"},
                      // padded to six characters, so the point lands behind cell 2 of a blank text
                      TextCase{" .   ", kNoOverrides, 0, "  .   ", "ccccc"},
                      TextCase{"5", kNoOverrides, 3, "  005", "ccccc"},
                      TextCase{"5.0", kNoOverrides, 3, "  05.0", "ccccc"},
                      TextCase{"12", kNoOverrides, 0, "   12", "ccccc"},
                      // six characters and a point: the u is lost
                      TextCase{" 230.0u", kNoOverrides, 0, " 230.0", "ccccc"},
                      TextCase{"  rEu", kNoOverrides, 0, "  rEu", "ccrcr"},
                      TextCase{"-012.5", kNoOverrides, 5, "-012.5", "rcccc"},
                      TextCase{"12345", {64, -1, -1, -1, -1}, 0, "-2345", "rcccc"},
                      // a raw blank is not the same state as a blank character
                      TextCase{"12345", {-1, 0, -1, -1, -1}, 0, "1 345", "crccc"},
                      TextCase{" nonE", kNoOverrides, 0, " nonE", "crrrc"}));

TEST(ShowDisplayText, KeepsDarknessAndReplacesEveryBlinkFlag) {
    Simulator sim;
    const Simulator::ScenarioSetup parts = sim.SetUpScenario();
    // A redraw must not light a cell that is in its dark half, or the blinking would be disturbed.
    parts.Indications.Cells[2].PowerOff = true;
    // All flags are set beforehand, so flags that were merged instead of replaced would show up in
    // the comparison.
    parts.Operator.BlinkFlags = kBlinkAll;
    ShowDisplayText(parts.Operator, parts.Indications, "  rEu", kNoOverrides,
                    {false, false, true, false, false});
    EXPECT_TRUE(sim.Indications().Cells[2].PowerOff);
    EXPECT_FALSE(sim.Indications().Cells[0].PowerOff);
    EXPECT_EQ(sim.Operator().BlinkFlags, (CellFlags{false, false, true, false, false}));
    EXPECT_EQ(sim.Indications().Cells[2].SegmentBits, 80);    // r
    // This cell is not in segment mode, so its pattern comes from CellPattern and not from
    // SegmentBits.
    EXPECT_EQ(CellPattern(sim.Indications().Cells[3]), 121);  // E from the cell's own glyphs
    EXPECT_EQ(sim.Indications().Cells[4].SegmentBits, 28);    // u
}

TEST(ShowDisplayText, CellsReadBackHexLettersInLowerCaseAndBlanksForTheRest) {
    Simulator sim;
    const Simulator::ScenarioSetup parts = sim.SetUpScenario();
    ShowDisplayText(parts.Operator, parts.Indications, "AF0?b");
    std::string characters;
    for (const DisplayCell& cell : sim.Indications().Cells) {
        characters += cell.Character;
    }
    // The character without a glyph, '?', is stored as a blank.
    EXPECT_EQ(characters, "af0 b");
}

TEST(ShowDisplayText, LightAndDarkenAllCharacters) {
    Simulator sim;
    const Simulator::ScenarioSetup parts = sim.SetUpScenario();
    DarkenAllCharacters(parts.Indications);
    for (const DisplayCell& cell : sim.Indications().Cells) {
        EXPECT_TRUE(cell.PowerOff);
    }
    LightAllCharacters(parts.Indications);
    for (const DisplayCell& cell : sim.Indications().Cells) {
        EXPECT_FALSE(cell.PowerOff);
    }
}

// 0 means that the function has no segments for the character. That is right for 'A' and '5',
// which the cells draw with their own glyphs.
TEST(SegmentsForLetter, CoversTheLetterRangesOnly) {
    EXPECT_EQ(SegmentsForLetter('-'), 64);
    EXPECT_EQ(SegmentsForLetter('G'), 61);
    EXPECT_EQ(SegmentsForLetter('Z'), 91);
    EXPECT_EQ(SegmentsForLetter('g'), 111);
    EXPECT_EQ(SegmentsForLetter('z'), 82);
    EXPECT_EQ(SegmentsForLetter('A'), 0);
    EXPECT_EQ(SegmentsForLetter('5'), 0);
    for (char c = 'G'; c <= 'Z'; ++c) {
        EXPECT_NE(SegmentsForLetter(c), 0) << c;
        // Maps G to Z onto g to z. The sum is an int, hence the cast back to char.
        EXPECT_NE(SegmentsForLetter(static_cast<char>(c - 'A' + 'a')), 0) << c;
    }
}

}  // namespace
}  // namespace t4200
