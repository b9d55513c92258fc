#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "set_fixture.h"

namespace t4200 {
namespace {

using ::testing::HasSubstr;

TEST(SetFileTest, WritesTheHeaderTheFrameFirstAndOneCommentedLinePerParameter) {
    Simulator simulator;
    StartDrive(simulator);
    const std::string text = SaveSet(simulator, SetContents::All);
    EXPECT_THAT(text, HasSubstr("\nformat = 1\nprogram = 0.1.0\nsaved = 2026-12-15 22:00 UTC\n"
                                "contents = all\nA1-03 = 2220"));
    EXPECT_THAT(text, HasSubstr("\nA1-02 = 0             # Control Method Selection\nA1-01 = 2"));
    EXPECT_THAT(text, HasSubstr("\nC1-01 = 10.0          # Acceleration Time 1 (sec.)\n"));
    EXPECT_THAT(text,
                HasSubstr("\nH1-01 = 0x40          # Multi-Function Digital Input Terminal S1 "
                          "Function : 40 Forward Run Command (NO)\n"));
    EXPECT_THAT(text, HasSubstr("\nA2-01 = 258           # Preferred Parameters: A1.02\n"));
}

TEST(SetFileTest, ValuesAreWrittenAsTheKeypadShowsThemUnlessThatWouldRoundThem) {
    Simulator simulator;
    StartDrive(simulator);
    const auto text = [&](std::string_view number, float value) {
        return SetValueText(*FindByNumber(simulator.Drive(), *ParseParameterNumber(number)), value);
    };
    EXPECT_EQ(text("E2-01", 1.9F), "1.90");
    EXPECT_EQ(text("B5-07", -0.5F), "-0.5");
    EXPECT_EQ(text("H2-01", 14), "0x0E");
    EXPECT_EQ(text("H2-01", 402), "0x0192");
    EXPECT_EQ(text("C1-01", 1.25F), "1.25");  // set around the keypad: kept exactly
}

TEST(SetFileTest, ReadsCommentsBlankLinesLowerCaseGroupsAndHexadecimal) {
    const SetFile file = ParseSetFile(
        "# answer key\r\n\nformat = 1\r\n  b1-01 = 0   # local reference\nH1-03 = 0x0f\n+1.50 = "
        "1\n");
    ASSERT_EQ(file.Lines.size(), 2U);
    EXPECT_EQ(file.Lines[0].Number, (ParameterNumber{'B', '1', 1}));
    EXPECT_EQ(file.Lines[0].Line, 4);
    EXPECT_EQ(file.Lines[1].Value, 15.0F);
    ASSERT_EQ(file.Problems.size(), 1U);
    EXPECT_EQ(file.Problems[0].Line, 6);
}

// A set file is told from other text by its first line that is more than a comment, as the
// window does for a file named on its command line.
TEST(SetFileTest, BeginsAsSetFileOnlyWithTheFormatLineFirst) {
    Simulator simulator;
    StartDrive(simulator);
    EXPECT_TRUE(BeginsAsSetFile(SaveSet(simulator, SetContents::Modified)));
    EXPECT_TRUE(BeginsAsSetFile("format = 1\nC1-01 = 5\n"));
    EXPECT_TRUE(BeginsAsSetFile("# answer key\r\n\n  format=2  # newer\r\n"));
    EXPECT_FALSE(BeginsAsSetFile("C1-01 = 5\nformat = 1\n"));
    EXPECT_FALSE(BeginsAsSetFile("Shopping list\nformat = 1\n"));
    EXPECT_FALSE(BeginsAsSetFile("formats = 1\n"));
    EXPECT_FALSE(BeginsAsSetFile("# only a comment\n\n"));
    EXPECT_FALSE(BeginsAsSetFile(""));
}

// Editors on other systems begin a UTF-8 file with a byte order mark; it is no part of the text.
TEST(SetFileTest, AByteOrderMarkBeforeTheFormatLineIsNoPartOfTheFile) {
    const std::string text = "\xEF\xBB\xBF" + SetText("A1-02 = 0\nC1-01 = 5\n");
    EXPECT_TRUE(BeginsAsSetFile(text));
    EXPECT_TRUE(BeginsAsSetFile("\xEF\xBB\xBF# answer key\nformat = 1\n"));
    const SetFile file = ParseSetFile(text);
    EXPECT_THAT(file.Problems, ::testing::IsEmpty());
    EXPECT_EQ(file.Lines.size(), 2U);
}

// A zero written with a minus sign is the zero the keypad stores; its sign would otherwise show
// in "get", in a comparison and in every set saved after it.
TEST(SetFileTest, MinusZeroIsReadAsZero) {
    const SetFile file = ParseSetFile(SetText("B5-07 = -0\nB5-08 = -0.0\n"));
    ASSERT_EQ(file.Lines.size(), 2U);
    for (const SetLine& line : file.Lines) {
        EXPECT_FALSE(std::signbit(line.Value)) << line.Text;
    }
}

}  // namespace
}  // namespace t4200
