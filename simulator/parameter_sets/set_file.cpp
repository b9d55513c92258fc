/*
 * Reads and writes the text form of a parameter set. Reading first decides whether the text is a
 * set at all, then hands its rows to a Reader that collects values and problems side by side, so
 * one bad line does not hide the next. It tests only the form; whether a parameter exists or takes
 * the value is not asked here. Writing produces the same form, with the format line ahead of any
 * value as the reader demands.
 */
#include "parameter_sets/set_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "operator/number_text.h"
#include "text/file_text.h"
#include "text/letter_case.h"
#include "text/quoted_word.h"
#include "text/saturating_cast.h"
#include "text/trimmed.h"

namespace t4200 {

namespace {

// The width "number = value" is padded to, so that the comments line up.
constexpr std::size_t kCommentColumn = 22;

// Decimal ("-12.5") or hexadecimal ("0x40") numbers; nothing else, not even exponents.
struct ParsedValue {
    float Value = 0.0F;
    // Counted without trailing zeros: 1.50 has 1, 2.0 has 0.
    int Decimals = 0;
};

// Gives nothing for text that is not entirely a number. A sign goes with decimal numbers only, so
// "-0x40" is refused, and a bare "0x" falls through to the decimal rules and fails there.
std::optional<ParsedValue> ParseValue(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string_view digits = text.substr(2);
        std::uint32_t value = 0;
        const auto result =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // The end pointer must reach the last character, or "0x4G" would pass as 4. A number
        // beyond 32 bits comes back as an error.
        if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size()) {
            return std::nullopt;
        }
        return ParsedValue{static_cast<float>(value), 0};
    }
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::string_view body = text.substr(sign);
    const auto point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : body.substr(point + 1);
    const auto all_digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    };
    // The shape is tested by hand because from_chars would also take exponents, "inf" and "nan".
    // Digits are needed on both sides of a point, so ".5" and "5." are refused. Empty text ends
    // here too, which the text[0] below relies on.
    if (whole.empty() || !all_digits(whole) ||
        (point != std::string_view::npos && fraction.empty()) || !all_digits(fraction)) {
        return std::nullopt;
    }
    float value = 0.0F;
    // from_chars takes a leading minus but no plus, so a plus is cut off first.
    const std::string_view number = text[0] == '+' ? body : text;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc{} || !std::isfinite(value)) {
        return std::nullopt;
    }
    if (value == 0.0F) {
        value = 0.0F;  // "-0" is the zero the keypad stores; its sign would show wherever it goes
    }
    // For "1.050" the fraction is "050" and its last nonzero digit has index 1, which gives 2
    // decimals.
    const auto significant = fraction.find_last_not_of('0');
    const int decimals =
        significant == std::string_view::npos ? 0 : static_cast<int>(significant + 1);
    return ParsedValue{value, decimals};
}

std::optional<ParameterNumber> ParseNumber(std::string_view text) {
    std::string upper(text);
    if (!upper.empty()) {
        // Manuals write the b group in lower case; the table holds upper case.
        upper[0] = UpperCase(upper[0]);
    }
    auto number = ParseParameterNumber(upper);
    if (number &&
        (number->Letter == '-' || std::isalpha(static_cast<unsigned char>(number->Letter)) == 0)) {
        return std::nullopt;
    }
    return number;
}

// Collects the rows of one file. A row with a problem adds nothing to Lines, so later checks see
// only values that could be read. Finish moves the result out and is the last call.
class Reader {
public:
    void Read(int line, std::string_view key, std::string_view value) {
        if (key == "format") {
            ReadFormat(line, value);
            return;
        }
        // These header lines are for people reading the file; their text is accepted unseen.
        if (key == "program" || key == "saved") {
            return;
        }
        if (key == "contents") {
            if (value != "all" && value != "modified") {
                Problem(line, "contents is 'all' or 'modified', not " + QuotedWord(value));
            }
            return;
        }
        const auto number = ParseNumber(key);
        if (!number) {
            Problem(line, QuotedWord(key) + " is not a parameter number");
            return;
        }
        const auto parsed = ParseValue(value);
        if (!parsed) {
            Problem(line,
                    FormatParameterNumber(*number) + ": " + QuotedWord(value) + " is not a number");
            return;
        }
        // The value's text is copied as written, so messages can quote it after the input buffer
        // is gone.
        file_.Lines.push_back({line, *number, parsed->Value, parsed->Decimals, std::string(value)});
    }

    void Problem(int line, std::string text) { file_.Problems.push_back({line, std::move(text)}); }

    SetFile Finish() { return std::move(file_); }

private:
    void ReadFormat(int line, std::string_view value) {
        if (format_seen_) {
            Problem(line, "a second format line");
            return;
        }
        // Set before the number is looked at, so a second format line is reported even when the
        // first was wrong.
        format_seen_ = true;
        int format = 0;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), format);
        if (result.ec != std::errc{} || result.ptr != value.data() + value.size() || format < 1) {
            Problem(line, "unknown format " + QuotedWord(value));
        } else if (format > kSetFormat) {
            Problem(line, "format " + std::to_string(format) +
                              " comes from a newer program; this one reads format " +
                              std::to_string(kSetFormat));
        }
    }

    SetFile file_;
    bool format_seen_ = false;
};

// The comment after a value: the parameter's name, with what the value stands for.
std::string Comment(const DriveState& drive, const ParameterEntry& entry, float value) {
    std::string comment = entry.Name;
    if (!entry.Units.empty()) {
        comment += " (" + entry.Units + ")";
    }
    // Tested ahead of the edit type, so A1-03 gets this wording whatever its type is.
    if (entry.Number() == kInitializeParameters) {
        comment += ": the last initialization";
    } else if (entry.EditType == edit_type::kSelection) {
        if (const SelectionItem* item = entry.SelItems.Find(RoundedTo<int>(value))) {
            comment += ": " + item->Text;
        }
    } else if (entry.EditType == edit_type::kParameterAddress) {
        comment += ":" + LabelOfAddress(drive, RoundedTo<std::uint16_t>(value));
    }
    return comment;
}

std::string SetLineText(const DriveState& drive, std::uint16_t list_no, float value) {
    const ParameterEntry& entry = EntryOfListNo(drive, list_no);
    std::string line = FormatParameterNumber(entry.Number()) + " = " + SetValueText(entry, value);
    // "B1-01 = 1" has 9 characters and grows to 22; a line of 22 or more still gets one blank
    // before the '#'.
    line.resize(std::max(line.size() + 1, kCommentColumn), ' ');
    return line + "# " + Comment(drive, entry, value) + '\n';
}

// The next line's text without its comment and outer blanks; the line is taken off `text`.
std::string_view TakeRow(std::string_view& text) {
    // A last row without a line end is taken whole and leaves `text` empty, which ends the
    // callers' loops. A '#' cuts the row wherever it stands, so no value can contain one.
    const auto end = text.find('\n');
    const std::string_view row = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    return Trimmed(row.substr(0, row.find('#')));
}

// Why the text is no set file at all, or nothing when it begins as one.
std::string NotASetReason(std::string_view text) {
    if (HoldsBinaryData(text)) {
        return "the file holds binary data, not text";
    }
    const std::string format_line = "'format = " + std::to_string(kSetFormat) + "'";
    if (text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) {
        return "the file is empty; a set begins with " + format_line;
    }
    for (int line = 1; !text.empty(); ++line) {
        if (const std::string_view row = TakeRow(text); !row.empty()) {
            // Only the key is compared. "format = 99", or "format" with no '=', still begins a
            // set, and the parse then reports what is wrong with that line.
            if (Trimmed(row.substr(0, row.find('='))) == "format") {
                return {};
            }
            return "line " + std::to_string(line) + " is " + QuotedWord(row) +
                   "; a set begins with " + format_line;
        }
    }
    return "the file holds only comments; a set begins with " + format_line;
}

}  // namespace

SetFile ParseSetFile(std::string_view text) {
    // A mark left in place would become part of the first key, which would then not equal
    // "format".
    text = WithoutByteOrderMark(text);
    if (std::string reason = NotASetReason(text); !reason.empty()) {
        return {.NotASet = std::move(reason)};
    }
    Reader reader;
    int line = 0;
    while (!text.empty()) {
        // Blank and comment rows count as well, so the numbers match what a text editor shows.
        ++line;
        const std::string_view row = TakeRow(text);
        if (row.empty()) {
            continue;
        }
        const auto equals = row.find('=');
        if (equals == std::string_view::npos) {
            reader.Problem(line, "expected 'number = value', found " + QuotedWord(row));
            continue;
        }
        // Splits at the first '='; a second one stays in the value, which then fails as a number.
        reader.Read(line, Trimmed(row.substr(0, equals)), Trimmed(row.substr(equals + 1)));
    }
    return reader.Finish();
}

// The same test ParseSetFile begins with; true does not mean that the set is free of problems.
bool BeginsAsSetFile(std::string_view text) {
    return NotASetReason(WithoutByteOrderMark(text)).empty();
}

// `contents` only chooses the header's word. Every entry of `set` is written either way, so the
// caller has to pass a set that fits it.
std::string WriteSetFile(const DriveState& drive, const ParameterSet& set, SetContents contents,
                         const SetHeader& header) {
    std::string text =
        "# T4200 parameter set: one \"number = value\" line per parameter; '#' starts a comment.\n"
        "# Loading applies A1-03 first, then A1-02, then the rest in table order.\n";
    text += "format = " + std::to_string(kSetFormat) + '\n';
    text += "program = " + header.Program + '\n';
    text += "saved = " + header.Saved + '\n';
    text += contents == SetContents::All ? "contents = all\n" : "contents = modified\n";
    // Writes a parameter only when both the table and the set have it; a set without A1-02
    // therefore gives a file that CheckSetFile complains about.
    const auto frame = [&](ParameterNumber number) {
        if (const ParameterEntry* entry = FindByNumber(drive, number)) {
            if (const auto value = set.find(entry->ListNo); value != set.end()) {
                text += SetLineText(drive, value->first, value->second);
            }
        }
    };
    frame(kInitializeParameters);
    frame(kControlMethodSelection);
    for (const auto& [list_no, value] : set) {
        const ParameterNumber number = EntryOfListNo(drive, list_no).Number();
        // These two are already written above; a second line would be reported as set again when
        // the file is checked.
        if (number != kInitializeParameters && number != kControlMethodSelection) {
            text += SetLineText(drive, list_no, value);
        }
    }
    return text;
}

}  // namespace t4200
