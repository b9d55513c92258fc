/*
 * Parses RTF bytes into paragraphs of formatted UTF-8 runs in a single pass, without reporting
 * errors: damaged input yields what could be read. Reader::Read walks the input and sends braces
 * to the group stack, backslashes to ReadControl and other bytes except line ends to Character.
 * Control words mostly change the state on top of the stack, while characters pass the fallback
 * skip, the destination check and the surrogate check before AppendText adds them to the current
 * paragraph. Opening a group copies the state and closing it brings the parent's back, so
 * formatting ends with its group.
 */
#include "shell/rtf/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace t4200::rtf {
namespace {

// Deeper groups share their parent's state; the nesting is still counted so the braces balance.
constexpr std::size_t kMaxDepth = 200;
// Control words are at most 32 letters; longer ones are read to their end and then ignored.
constexpr std::size_t kMaxWordLength = 32;
constexpr int kMaxUnicodeSkip = 16;
constexpr int kMaxFontSizeHalfPoints = 3276;  // 1638 pt, the largest size the format allows

// Stands in for undefined Windows-1252 bytes, unpaired surrogates and values beyond the Unicode
// range.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLineSeparator = 0x2028;

// Windows-1252 from 0x80 to 0x9F; the other bytes are Latin-1.
constexpr std::array<char32_t, 32> kWindows1252 = {
    0x20AC,       kReplacement, 0x201A, 0x0192, 0x201E, 0x2026,       0x2020, 0x2021,
    0x02C6,       0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018,       0x2019, 0x201C, 0x201D, 0x2022,       0x2013, 0x2014,
    0x02DC,       0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178};

// Byte 0x93 is entry 19 of the table and gives U+201C, a left double quote; 0xE9 lies outside the
// table's range and stays U+00E9.
char32_t FromWindows1252(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kWindows1252[byte - 0x80] : char32_t{byte};
}

// Encodes one code point in one to four bytes, the lead byte carrying the top bits and each later
// byte six more. U+20AC becomes E2 82 AC. Surrogates and values above 0x10FFFF have no valid
// encoding and are replaced first, so the output stays valid UTF-8.
void AppendUtf8(std::string& out, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = kReplacement;
    }
    const auto byte = [](char32_t value) { return static_cast<char>(value); };
    if (code < 0x80) {
        out += byte(code);
    } else if (code < 0x800) {
        out += byte(0xC0 | (code >> 6));
        out += byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += byte(0xE0 | (code >> 12));
        out += byte(0x80 | ((code >> 6) & 0x3F));
        out += byte(0x80 | (code & 0x3F));
    } else {
        out += byte(0xF0 | (code >> 18));
        out += byte(0x80 | ((code >> 12) & 0x3F));
        out += byte(0x80 | ((code >> 6) & 0x3F));
        out += byte(0x80 | (code & 0x3F));
    }
}

// Compares ranges instead of calling std::isalpha, which depends on the locale and is undefined
// for most negative char values.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for anything but a hex digit, which is how the \' loop in ReadControl finds the end of
// its digits.
int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Decides what Character does with a character: add it to the paragraph, drop it, or look only for
// the ';' that ends a colour entry.
enum class Destination { Text, Skip, ColorTable };

// What a group inherits from its parent and gets back when it closes.
struct GroupState {
    Destination destination = Destination::Text;
    CharFormat format;
    Alignment alignment = Alignment::Left;
    int unicode_skip = 1;  // \uc: fallback characters that follow each \u
};

// The name is a view into the input and is empty for an overlong word. A missing parameter is kept
// apart from 0, because \b switches bold on and \b0 switches it off.
struct ControlWord {
    std::string_view name;
    std::optional<int> parameter;
};

// Names the groups whose content is not body text, such as font tables, pictures and headers. The
// match is exact and case-sensitive.
bool IsSkippedDestination(std::string_view word) {
    static constexpr std::array<std::string_view, 18> kSkipped = {
        "fonttbl", "stylesheet", "info",    "pict",    "object",  "header",
        "headerl", "headerr",    "headerf", "footer",  "footerl", "footerr",
        "footerf", "footnote",   "fldinst", "filetbl", "revtbl",  "listtable"};
    return std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end() ||
           word == "listoverridetable" || word == "themedata" || word == "colorschememapping" ||
           word == "latentstyles" || word == "datastore" || word == "xmlnstbl" ||
           word == "rsidtbl" || word == "generator";
}

// Maps words that stand for a single character. A table cell ends in a tab, and Word treats \row
// as a paragraph end, so a table comes out as tab-separated lines.
std::optional<char32_t> SpecialCharacter(std::string_view word) {
    struct Entry {
        std::string_view word;
        char32_t code;
    };
    static constexpr std::array<Entry, 12> kCharacters = {{{"tab", U'\t'},
                                                           {"cell", U'\t'},
                                                           {"line", kLineSeparator},
                                                           {"emdash", 0x2014},
                                                           {"endash", 0x2013},
                                                           {"bullet", 0x2022},
                                                           {"lquote", 0x2018},
                                                           {"rquote", 0x2019},
                                                           {"ldblquote", 0x201C},
                                                           {"rdblquote", 0x201D},
                                                           {"emspace", 0x2003},
                                                           {"enspace", 0x2002}}};
    for (const Entry& entry : kCharacters) {
        if (entry.word == word) {
            return entry.code;
        }
    }
    return std::nullopt;
}

// Serves a single Read call, which uses up the position and moves the document out. Only a view of
// the bytes is kept, so they must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    Document Read() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                OpenGroup();
            } else if (c == '}') {
                if (!CloseGroup()) {
                    break;  // the document's own group has ended
                }
            } else if (c == '\\') {
                ReadControl();
            } else if (c == '\r' || c == '\n') {
                // Line ends in the file carry no meaning.
            } else {
                Character(FromWindows1252(static_cast<unsigned char>(c)), c == ';');
            }
        }
        // Keeps a last paragraph that has text but no closing \par. AppendText has already stored
        // its alignment, so the closed groups are not needed here.
        EndParagraph(false);
        return std::move(document_);
    }

private:
    GroupState& State() { return stack_.back(); }

    void OpenGroup() {
        pending_skip_ = 0;
        // The base state takes one of the 200 places, so 199 nested groups get a state of their
        // own and the next one is only counted.
        if (stack_.size() >= kMaxDepth) {
            ++excess_depth_;
        } else {
            stack_.push_back(stack_.back());
        }
        // The document's own group counts from here.
        ++depth_;
    }

    // False when the outermost group closes.
    bool CloseGroup() {
        pending_skip_ = 0;
        if (depth_ == 0) {
            return true;  // a stray closing brace before any group: ignored
        }
        --depth_;
        // Groups counted as excess are the innermost ones, so they close first and leave the stack
        // alone.
        if (excess_depth_ > 0) {
            --excess_depth_;
        } else if (stack_.size() > 1) {
            // Has to come before the pop, after which State() is the parent's and no longer tells
            // that a colour table was open.
            if (State().destination == Destination::ColorTable && color_given_) {
                EndColorEntry();  // the last entry lacked its ';'
            }
            stack_.pop_back();
        }
        return depth_ > 0;
    }

    void ReadControl() {
        if (pos_ >= in_.size()) {
            return;
        }
        const char c = in_[pos_];
        if (IsLetter(c)) {
            const ControlWord word = ReadWord();
            Word(word);
            return;
        }
        ++pos_;
        switch (c) {
            case '\'': {
                // Takes up to two hex digits: \'e9 gives 14 * 16 + 9 = 233, which is U+00E9. With
                // one digit that digit is the value, and with none the escape is dropped.
                int value = 0;
                int digits = 0;
                while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
                    value = value * 16 + HexValue(in_[pos_++]);
                    ++digits;
                }
                if (digits > 0) {
                    Character(FromWindows1252(static_cast<unsigned char>(value)), false);
                }
                break;
            }
            case '\\':
            case '{':
            case '}':
                Character(static_cast<char32_t>(c), false);
                break;
            case '~':
                Character(0x00A0, false);
                break;
            case '_':
                Character(0x2011, false);
                break;
            case '*':
                // An ignorable destination: nothing in it is ours to show.
                State().destination = Destination::Skip;
                break;
            // A backslash right before a line end means the same as \par.
            case '\r':
            case '\n':
                ParagraphMark();
                break;
            default:
                break;  // \- (optional hyphen), \: and unknown symbols
        }
    }

    ControlWord ReadWord() {
        const std::size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_])) {
            ++pos_;
        }
        std::string_view name = in_.substr(start, pos_ - start);
        // An empty name matches no known word, so the overlong one has no effect, yet its number
        // and space are still consumed below.
        if (name.size() > kMaxWordLength) {
            name = {};
        }
        std::optional<int> parameter;
        // A minus belongs to the word only when a digit follows. In \b-x the word is b, and "-x"
        // stays in the input as text.
        const bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1]);
        if (negative) {
            ++pos_;
        }
        if (pos_ < in_.size() && IsDigit(in_[pos_])) {
            // Huge numbers saturate; every digit is still consumed.
            std::int64_t value = 0;
            // The cap is one above the largest int so that its negative still reaches the smallest
            // int. Applying it at each digit also keeps the product within 64 bits.
            while (pos_ < in_.size() && IsDigit(in_[pos_])) {
                value = std::min<std::int64_t>(value * 10 + (in_[pos_++] - '0'),
                                               std::int64_t{std::numeric_limits<int>::max()} + 1);
            }
            value = negative ? -value : value;
            parameter = static_cast<int>(std::clamp<std::int64_t>(
                value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        }
        // Just one space is taken, so a second one after the word is text.
        if (pos_ < in_.size() && in_[pos_] == ' ') {
            ++pos_;  // the delimiting space belongs to the word
        }
        return {name, parameter};
    }

    void Word(const ControlWord& word) {
        const std::string_view name = word.name;
        // A word without a number counts as 1, which makes a bare \b or \i mean on.
        const int value = word.parameter.value_or(1);
        CharFormat& format = State().format;

        // Handled ahead of the destination checks, because raw bytes in a skipped picture may
        // contain braces that would upset the group count. A length beyond the input stops at its
        // end.
        if (name == "bin") {
            // Binary data of the given length follows; skipped whatever the destination.
            const auto length = static_cast<std::size_t>(std::max(0, value));
            pos_ += std::min(length, in_.size() - pos_);
            return;
        }
        if (name == "colortbl") {
            State().destination = Destination::ColorTable;
            // A later table replaces an earlier one, so \cf numbers refer to the latest table.
            colors_.clear();
            color_ = {};
            color_given_ = false;
            return;
        }
        // The skip lasts until this group closes, and groups nested in it inherit it.
        if (IsSkippedDestination(name)) {
            State().destination = Destination::Skip;
            return;
        }
        if (State().destination == Destination::ColorTable) {
            ColorComponent(name, value);
            return;
        }
        if (State().destination == Destination::Skip) {
            return;
        }

        if (name == "par" || name == "page" || name == "sect" || name == "row") {
            ParagraphMark();
        } else if (const auto special = SpecialCharacter(name)) {
            Character(*special, false);
        } else if (name == "u") {
            Unicode(value);
        } else if (name == "uc") {
            State().unicode_skip = std::clamp(value, 0, kMaxUnicodeSkip);
        } else if (name == "b") {
            format.bold = value != 0;
        } else if (name == "i") {
            format.italic = value != 0;
        } else if (name == "ulnone") {
            format.underline = false;
        } else if (name == "ul" || (name.starts_with("ul") && name != "ulc")) {
            format.underline = value != 0;
        } else if (name == "fs") {
            if (value > 0) {
                format.font_size_half_points = std::min(value, kMaxFontSizeHalfPoints);
            }
        } else if (name == "cf") {
            // Entry 0 and numbers outside the table select the default colour. In a table of two
            // entries only \cf1 can give a colour of its own.
            format.color = value > 0 && static_cast<std::size_t>(value) < colors_.size()
                               ? colors_[static_cast<std::size_t>(value)]
                               : std::nullopt;
        } else if (name == "plain") {
            format = CharFormat{};
        } else if (name == "pard") {
            State().alignment = Alignment::Left;
        } else if (name == "ql") {
            State().alignment = Alignment::Left;
        } else if (name == "qc") {
            State().alignment = Alignment::Centre;
        } else if (name == "qr") {
            State().alignment = Alignment::Right;
        } else if (name == "qj") {
            State().alignment = Alignment::Justify;
        }
    }

    void Unicode(int value) {
        // Negative values are the signed 16-bit form of code units above 0x7FFF.
        char32_t unit =
            value < 0 ? static_cast<char32_t>(value + 65536) : static_cast<char32_t>(value);
        if (value < -32768 || value > 0xFFFF) {
            unit = kReplacement;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high_surrogate_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF && high_surrogate_) {
            const char32_t high = *high_surrogate_;
            high_surrogate_.reset();
            Character(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), false);
        } else if (unit != 0) {
            Character(unit, false);
        }
        pending_skip_ = State().unicode_skip;
    }

    void Character(char32_t code, bool is_semicolon) {
        if (pending_skip_ > 0) {
            --pending_skip_;
            return;
        }
        switch (State().destination) {
            case Destination::Skip:
                return;
            case Destination::ColorTable:
                if (is_semicolon) {
                    EndColorEntry();
                }
                return;
            case Destination::Text:
                break;
        }
        // A held high surrogate whose partner did not follow becomes one replacement character,
        // placed before the current one to keep the order.
        if (high_surrogate_ && (code < 0xDC00 || code > 0xDFFF)) {
            high_surrogate_.reset();
            AppendText(kReplacement);
        }
        // Control characters other than the tab are dropped; a line break inside a paragraph comes
        // in as U+2028 and passes.
        if (code < 0x20 && code != U'\t') {
            return;
        }
        AppendText(code);
    }

    void AppendText(char32_t code) {
        std::vector<Run>& runs = paragraph_.runs;
        // Noted with each character for the sake of a last paragraph without a mark, which is
        // stored after the group that set its alignment has closed.
        paragraph_.alignment = State().alignment;
        // A new run starts only when the format differs, so toggling bold on and off without text
        // between does not split a run.
        if (runs.empty() || !(runs.back().format == State().format)) {
            runs.push_back({{}, State().format});
        }
        AppendUtf8(runs.back().text, code);
    }

    void ParagraphMark() {
        if (State().destination == Destination::Text) {
            paragraph_.alignment = State().alignment;
            EndParagraph(true);
        }
    }

    void EndParagraph(bool explicit_end) {
        // Two \par in a row keep an empty paragraph, whereas the end of the input adds none after
        // a final \par.
        if (!explicit_end && paragraph_.runs.empty()) {
            return;
        }
        document_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = {};
    }

    void ColorComponent(std::string_view name, int value) {
        // Clamped before narrowing, so 300 becomes 255 and does not wrap round to 44.
        const auto component = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        if (name == "red") {
            color_.red = component;
        } else if (name == "green") {
            color_.green = component;
        } else if (name == "blue") {
            color_.blue = component;
        } else {
            return;
        }
        color_given_ = true;
    }

    // A ';' ends an entry; an entry without components stands for the default colour.
    void EndColorEntry() {
        // The table ";\red255\green0\blue0;" yields no colour at index 0 and red at index 1. An
        // empty entry must still be stored, or the numbers of the later ones would shift.
        colors_.push_back(color_given_ ? std::optional<Color>(color_) : std::nullopt);
        color_ = {};
        color_given_ = false;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    // The base state at the bottom is never popped, so State() also works before the first brace
    // and after the last.
    std::vector<GroupState> stack_{GroupState{}};
    // Counts every open group, including those in excess_depth_ that have no state on the stack; 0
    // after a close ends the document.
    std::size_t depth_ = 0;
    std::size_t excess_depth_ = 0;
    int pending_skip_ = 0;
    std::optional<char32_t> high_surrogate_;
    std::vector<std::optional<Color>> colors_;
    Color color_;
    bool color_given_ = false;
    rtf::Paragraph paragraph_;
    Document document_;
};

}  // namespace

// Looks at the first five bytes only, so a damaged file still passes, while one with anything
// before the brace does not.
bool LooksLikeRtf(std::string_view bytes) {
    return bytes.starts_with("{\\rtf");
}

Document ParseRtf(std::string_view bytes) {
    return Reader(bytes).Read();
}

std::string Paragraph::Text() const {
    std::string text;
    for (const Run& run : runs) {
        text += run.text;
    }
    return text;
}

// An empty paragraph keeps its line: "a", "" and "b" give "a\n\nb", with no newline at the end.
std::string Document::PlainText() const {
    std::string text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += paragraphs[i].Text();
    }
    return text;
}

}  // namespace t4200::rtf
