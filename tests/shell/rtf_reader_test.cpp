/*
 * Checks the rich text reader from small snippets up to whole files. ParseRtf() turns a string
 * into a Document of paragraphs, each with an alignment and a list of runs that share one
 * character format, and PlainText() joins the paragraphs with line ends. The table of snippets
 * compares that plain text alone; the tests after it look at formats, alignment, very deep and
 * long input, the recognition of rich text, and the information files delivered with the program.
 * No state is shared between tests, and malformed input is expected to give whatever text could be
 * read.
 */
#include "shell/rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

using namespace t4200::rtf;

namespace {

struct TextCase {
    const char* what;
    // A std::string and not a C string, because one case has a zero byte in the middle and passes
    // its length of 13 explicitly.
    std::string rtf;
    std::string text;  // paragraphs joined with '\n'
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TextCase& text_case, std::ostream* out) {
    *out << text_case.what;
}

class RtfText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfText, ReadsTheTextItCan) {
    EXPECT_EQ(ParseRtf(GetParam().rtf).PlainText(), GetParam().text) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, RtfText,
    testing::Values(
        TextCase{"paragraphs", R"({\rtf1 one\par two\par})", "one\ntwo"},
        TextCase{"last paragraph without \\par", R"({\rtf1 one\par two})", "one\ntwo"},
        TextCase{"escaped symbols", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
        TextCase{"line ends in the file are not text", "{\\rtf1 a\r\nb\nc}", "abc"},
        TextCase{"escaped line end is a paragraph", "{\\rtf1 a\\\nb}", "a\nb"},
        TextCase{"delimiting space belongs to the word", R"({\rtf1\b bold\b0  plain})",
                 "bold plain"},
        TextCase{"hex bytes are Windows-1252", R"({\rtf1 caf\'e9 \'93q\'94 \'80})",
                 "caf\u00e9 \u201cq\u201d \u20ac"},
        TextCase{"unicode skips its fallback", R"({\rtf1 \u8364?x\uc2\u937 ab!})",
                 "\u20acx\u03a9!"},
        TextCase{"fallback may be a hex byte", R"({\rtf1 \u8217\'92s})", "\u2019s"},
        TextCase{"negative unicode is the 16-bit form", R"({\rtf1 \u-3?})", "\ufffd"},
        TextCase{"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "\U0001f600"},
        TextCase{"special characters", R"({\rtf1 a\tab b\line c\emdash\bullet\~\lquote})",
                 "a\tb\u2028c\u2014\u2022\u00a0\u2018"},
        TextCase{"font table, style sheet, info skipped",
                 R"({\rtf1{\fonttbl{\f0 Arial;}}{\stylesheet{\s0 Normal;}}{\info{\title T}}x})",
                 "x"},
        TextCase{"ignorable destinations skipped", R"({\rtf1 a{\*\generator Pad 1;}{\*\x y}b})",
                 "ab"},
        TextCase{"unknown control words ignored, their text kept",
                 R"({\rtf1\nosuchword12 a{\strike b}\-c})", "abc"},
        TextCase{"binary data skipped", "{\\rtf1 a\\bin3 {}\\b\\par}", "ab"},
        // Malformed input: whatever could be read.
        TextCase{"missing closing braces", R"({\rtf1 a{\b b{\i c)", "abc"},
        TextCase{"reading ends with the document's group", R"({\rtf1 a}b{c})", "a"},
        TextCase{"stray closing brace before any group", R"(}{\rtf1 a})", "a"},
        TextCase{"huge numbers saturate", R"({\rtf1\fs99999999999999999999 a\u99999999999 ?b})",
                 "a\ufffdb"},
        TextCase{"hex escape cut short", R"({\rtf1 a\'4)", "a"},
        TextCase{"backslash at the end", "{\\rtf1 a\\", "a"},
        TextCase{"binary length past the end", R"({\rtf1 a\bin999999999999 xyz})", "a"},
        TextCase{"control characters dropped",
                 std::string("{\\rtf1 a\0b\x01"
                             "c}",
                             13),
                 "abc"},
        TextCase{"no rich text at all", "plain words", "plain words"},
        TextCase{"empty input", "", ""}),
    [](const testing::TestParamInfo<TextCase>& param) { return std::to_string(param.index); });

TEST(RtfReader, CharacterFormatsFollowGroupsAndResets) {
    // The colour table opens with an empty entry, so index 0 is the default colour, \cf1 is red
    // and \cf2 is 0,128,255. Seven letters make six runs: f and g share one because \cf9 changes
    // nothing after \plain.
    const Document document =
        ParseRtf(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue255;})"
                 R"(\fs20 a{\b\i\ul\cf1 b}{\cf2\fs40 c\ulnone}\ul d\ul0 e\b\plain f\cf9 g})");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    // Spelled out in full because inside a TEST body a plain Run would name a member of
    // testing::Test.
    const std::vector<t4200::rtf::Run>& runs = document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 6u);

    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].format, (CharFormat{.font_size_half_points = 20}));
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].format, (CharFormat{.bold = true,
                                          .italic = true,
                                          .underline = true,
                                          .font_size_half_points = 20,
                                          .color = Color{255, 0, 0}}));
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].format,
              (CharFormat{.font_size_half_points = 40, .color = Color{0, 128, 255}}));
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_TRUE(runs[3].format.underline);
    EXPECT_EQ(runs[4].text, "e");
    EXPECT_EQ(runs[4].format, (CharFormat{.font_size_half_points = 20}));
    // \plain returns to the defaults; a colour index outside the table is the default colour.
    EXPECT_EQ(runs[5].text, "fg");
    EXPECT_EQ(runs[5].format, CharFormat{});
}

TEST(RtfReader, ParagraphAlignmentResetsWithPard) {
    // \par keeps the alignment, so b is centred like a. \pard puts c back to the left, and \qr and
    // \qj then each replace the alignment without a \pard between them.
    const Document document = ParseRtf(R"({\rtf1\qc a\par b\par\pard c\par\qr d\par\qj e})");
    std::vector<Alignment> alignments;
    for (const Paragraph& paragraph : document.paragraphs) {
        alignments.push_back(paragraph.alignment);
    }
    EXPECT_EQ(alignments,
              (std::vector<Alignment>{Alignment::Centre, Alignment::Centre, Alignment::Left,
                                      Alignment::Right, Alignment::Justify}));
}

// Written the way a common word processor saves a short letter: code page, font and colour
// tables, a generator stamp, style sheet, document information, list bullets, \uc1 fallbacks,
// spacing words the reader has no use for, and a final \par.
TEST(RtfReader, ReadsAWordProcessorFile) {
    const std::string file =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\stshfdbch0\\deflang1033"
        "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New "
        "Roman;}{\\f1\\fswiss\\fcharset0\\fprq2 Calibri;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red31\\green73\\blue125;}\r\n"
        "{\\*\\defchp \\fs22\\loch\\af1}{\\stylesheet{\\ql \\li0\\ri0\\sa160\\sl259\\slmult1"
        "\\widctlpar\\f1\\fs22 \\snext0 \\sqformat \\spriority0 Normal;}{\\s1\\b\\fs32 heading "
        "1;}}\r\n"
        "{\\*\\rsidtbl \\rsid1winow\\rsid2}{\\*\\generator Writer 16.0;}{\\info{\\title Release"
        " notes}{\\author Trainer}{\\creatim\\yr2026\\mo12\\dy1\\hr9\\min30}}\r\n"
        "\\paperw12240\\paperh15840\\margl1440\\margr1440\\viewkind1\\pard\\plain \\s1\\qc "
        "\\sb240\\sa60\\b\\fs32\\cf2 Release 1.8\\par\r\n"
        "\\pard\\plain \\ql \\sa160\\f1\\fs22 The trainer\\rquote s caf\\'e9 {\\b new} "
        "key\\u8211\\'96map.\\par\r\n"
        "{\\listtext\\pard\\plain \\f2\\fs22 \\u-3913\\'b7\\tab}\\ls1\\ilvl0 First point\\par\r\n"
        "{\\*\\themedata 504b0304140006000800000021}\r\n"
        "{\\*\\datastore 0105000002000000}\\par }";
    const Document document = ParseRtf(file);
    EXPECT_EQ(document.PlainText(),
              "Release 1.8\nThe trainer\u2019s caf\u00e9 new key\u2013map.\n\uf0b7\tFirst point\n");
    // An ASSERT leaves the test at once, so the indexing below cannot run past the end of a short
    // document.
    ASSERT_GE(document.paragraphs.size(), 2u);
    const Paragraph& heading = document.paragraphs[0];
    EXPECT_EQ(heading.alignment, Alignment::Centre);
    ASSERT_EQ(heading.runs.size(), 1u);
    // The colour is entry 2 of the table, 31,73,125, again counted after the empty first entry.
    EXPECT_EQ(heading.runs[0].format,
              (CharFormat{.bold = true, .font_size_half_points = 32, .color = Color{31, 73, 125}}));
    EXPECT_EQ(document.paragraphs[1].alignment, Alignment::Left);
    EXPECT_EQ(document.paragraphs[1].runs[0].format.font_size_half_points, 22);
}

TEST(RtfReader, DeepNestingAndLongInputStayLinear) {
    // A million open groups, then text, then the closes: the text keeps the format of the
    // deepest group the reader kept.
    const std::size_t depth = 1'000'000;
    // Bold is set in the document's group and italic only in the innermost one. The y comes after
    // all the inner groups have closed, so it must be bold and no longer italic.
    std::string deep = "{\\rtf1\\b";
    deep += std::string(depth, '{');
    deep += "\\i x";
    deep += std::string(depth, '}');
    deep += "y}";
    const Document nested = ParseRtf(deep);
    // Closing braces have to be matched even for groups too deep to be kept. If they closed kept
    // groups instead, the document's group would end early and the y would be lost.
    EXPECT_EQ(nested.PlainText(), "xy");
    ASSERT_EQ(nested.paragraphs[0].runs.size(), 2u);
    EXPECT_TRUE(nested.paragraphs[0].runs[0].format.italic);
    EXPECT_EQ(nested.paragraphs[0].runs[1].format, CharFormat{.bold = true});

    // Many control words with long parameters and an overlong word.
    std::string noisy = "{\\rtf1 ";
    // Each parameter has 30 digits, far more than a 64-bit integer holds, so the reader must limit
    // the number and still find where the word ends.
    for (int i = 0; i < 100'000; ++i) {
        noisy += "\\fs123456789012345678901234567890";
    }
    // One unknown control word of 100,000 letters. The space after it belongs to the word, so only
    // the z is left as text.
    noisy += "\\" + std::string(100'000, 'a') + " z}";
    EXPECT_EQ(ParseRtf(noisy).PlainText(), "z");
}

TEST(RtfReader, TellsRichTextFromOtherFiles) {
    EXPECT_TRUE(LooksLikeRtf("{\\rtf1\\ansi}"));
    EXPECT_FALSE(LooksLikeRtf("plain text"));
    // The start of the signature is not enough; a file cut off before the f is not taken for rich
    // text.
    EXPECT_FALSE(LooksLikeRtf("{\\rt"));
    EXPECT_FALSE(LooksLikeRtf(""));
}

// The program's own information files read whole: every control word understood or skipped,
// none left over as text.
TEST(RtfReader, ReadsTheDeliveredInformationFiles) {
    for (const char* name : {"T4200SIM_REV.RTF", "T4200SIM_INF.RTF", "DRIVE_INFO.RTF"}) {
        // The folder comes from a macro. Binary mode hands the reader the bytes just as they are
        // stored, line ends included.
        std::ifstream file(std::string(T4200_INFORMATION_DIR) + "/" + name, std::ios::binary);
        ASSERT_TRUE(file) << name;
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        ASSERT_TRUE(LooksLikeRtf(bytes)) << name;
        const Document document = ParseRtf(bytes);
        EXPECT_GT(document.paragraphs.size(), 10u) << name;
        // A backslash or brace in the text would mean that a piece of markup had passed through as
        // words. This holds only while the files themselves show none of these characters.
        EXPECT_EQ(document.PlainText().find_first_of("\\{}"), std::string::npos) << name;
    }
}

}  // namespace
