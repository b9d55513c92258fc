/*
 * Pins down the edge cases of the small text and number helpers: trimming, HTML escaping,
 * upper-casing, recognising binary data and saturating casts. Each test calls the helpers directly
 * with literals and shares no state with the others, so they can run in any order. The inputs sit
 * at the borders of each rule, such as empty text, bytes beyond ASCII and values out of range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "text/file_text.h"
#include "text/html_escaped.h"
#include "text/letter_case.h"
#include "text/saturating_cast.h"
#include "text/trimmed.h"

namespace t4200 {
namespace {

TEST(TextHelpers, CutBlanksOnlyWhereAsked) {
    struct Case {
        std::string_view text;
        std::string_view trimmed;   // Trimmed: blanks, tabs and CRs at both ends
        std::string_view leading;   // WithoutLeading(text, " ")
        std::string_view trailing;  // WithoutTrailing(text, " ")
    };
    // The last two rows tell the helpers apart: Trimmed takes tabs and CRs but leaves a newline,
    // while the other two, given only a space, stop at the tab or CR.
    const Case cases[] = {
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"  oC", "oC", "oC", "  oC"},
        {"a b  ", "a b", "a b  ", "a b"},
        {"\t x \r", "x", "\t x \r", "\t x \r"},
        {" \n ", "\n", "\n ", " \n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trimmed(c.text), c.trimmed) << '"' << c.text << '"';
        EXPECT_EQ(WithoutLeading(c.text, " "), c.leading) << '"' << c.text << '"';
        EXPECT_EQ(WithoutTrailing(c.text, " "), c.trailing) << '"' << c.text << '"';
    }
    // Stripping goes on until a character outside the given ones is met, so both blank and newline
    // pairs go.
    EXPECT_EQ(WithoutTrailing("row \n \n", " \n"), "row");
    EXPECT_EQ(WithoutSpaces(" o L 1 "), "oL1");
    EXPECT_EQ(WithoutSpaces("   "), "");
}

TEST(TextHelpers, HtmlEscapingLeavesOnlyText) {
    EXPECT_EQ(HtmlEscaped("<a href=\"x\">R&D</a> 'ok'"),
              "&lt;a href=&quot;x&quot;&gt;R&amp;D&lt;/a&gt; 'ok'");
    EXPECT_EQ(HtmlEscaped("\u00e9t\u00e9"), "\u00e9t\u00e9");
}

TEST(TextHelpers, UpperCaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(UpperCase("b1-01 {tmp}/x.cab"), "B1-01 {TMP}/X.CAB");
    // The byte 0xFF is never valid in UTF-8; it has to pass through unchanged like the accented
    // letter.
    EXPECT_EQ(UpperCase("\u00e9\xff"), "\u00e9\xff");
    EXPECT_EQ(UpperCase('z'), 'Z');
    EXPECT_EQ(UpperCase('-'), '-');
}

TEST(TextHelpers, FileTextMarksAndBinaryData) {
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBFpower on"), "power on");
    EXPECT_EQ(WithoutByteOrderMark("power on"), "power on");
    EXPECT_FALSE(HoldsBinaryData("a\tb\r\n\f\v"));
    // The explicit length keeps the NUL in the view; without it the text would end after "a" and
    // hold nothing binary.
    EXPECT_TRUE(HoldsBinaryData(std::string_view("a\0b", 3)));
    EXPECT_TRUE(HoldsBinaryData("\x7F"));
}

TEST(TextHelpers, SaturatingCastsClampAndMapNanToZero) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(TruncatedTo<int>(-2.7), -2);
    // Halves round away from zero; rounding to even would give -2.
    EXPECT_EQ(RoundedTo<int>(-2.5), -3);
    EXPECT_EQ(TruncatedTo<std::int16_t>(1e9), std::numeric_limits<std::int16_t>::max());
    EXPECT_EQ(TruncatedTo<std::int64_t>(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(TruncatedTo<std::int64_t>(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundedTo<int>(kNan), 0);
}

}  // namespace
}  // namespace t4200
