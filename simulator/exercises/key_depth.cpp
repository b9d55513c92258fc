/*
 * Finds an over-deep dotted key in one pass over the characters, without recursion: open brackets
 * go into a vector, so deep nesting takes no call stack. The scan tracks whether it stands at a
 * line's start, in a table header or in a key. Dots count only while in a key, so those of
 * numbers, texts and comments are passed over.
 */
#include "exercises/key_depth.h"

#include <string>
#include <vector>

namespace t4200 {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<int> LineOfDeepKey(std::string_view text, int most_parts) {
    int line = 1;
    bool line_start = true;  // nothing but blanks yet on a line outside any bracket
    bool in_key = false;
    bool in_header = false;
    int parts = 0;
    std::vector<char> brackets;  // the open '[' of arrays and '{' of inline tables
    const auto begin_key = [&] {
        in_key = true;
        // A key has one part before its first dot: with most_parts at 2, a.b.c is reported at its
        // second dot, when parts becomes 3.
        parts = 1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            // A line that begins inside an open bracket carries on a value, so 1.5 there must not
            // count as a key of two parts.
            line_start = brackets.empty();
            in_key = false;
            continue;
        }
        if (line_start && IsBlank(c)) {
            continue;
        }
        if (line_start) {
            line_start = false;
            if (c == '[') {
                in_header = true;
                begin_key();
                continue;
            }
            begin_key();
        }
        if (c == '"' || c == '\'') {
            // A text, also a quoted key: its dots are no part of a key's path.
            const std::string_view quote = text.substr(i, 3) == std::string(3, c)
                                               ? text.substr(i, 3)
                                               : text.substr(i, 1);
            // A text of one quote ends with its line at the latest.
            const bool one_line = quote.size() == 1;
            std::size_t end = i + quote.size();
            for (; end < text.size() && text.substr(end, quote.size()) != quote &&
                   !(one_line && text[end] == '\n');
                 ++end) {
                // A backslash escapes the next character in double-quoted texts only; in
                // single-quoted ones it is an ordinary character.
                if (c == '"' && text[end] == '\\') {
                    ++end;
                }
            }
            for (std::size_t j = i; j < end && j < text.size(); ++j) {
                line += text[j] == '\n' ? 1 : 0;
            }
            // Leaves i on the last character used, since the loop steps on by one. A text cut off
            // by its line's end stops before the '\n', so the branch above still counts that line.
            i = one_line && end < text.size() && text[end] == '\n' ? end - 1
                                                                   : end + quote.size() - 1;
            continue;
        }
        switch (c) {
            case '#':
                while (i + 1 < text.size() && text[i + 1] != '\n') {
                    ++i;
                }
                break;
            case '.':
                if (in_key && ++parts > most_parts) {
                    return line;
                }
                break;
            case '=':
                in_key = false;
                break;
            case '{':
                brackets.push_back(c);
                begin_key();
                break;
            case '[':
                if (!in_header) {
                    brackets.push_back(c);
                    in_key = false;
                }
                break;
            case '}':
            case ']':
                if (in_header) {
                    in_header = false;
                    in_key = false;
                } else if (!brackets.empty()) {
                    brackets.pop_back();
                }
                break;
            case ',':
                // After a comma a key follows only in an inline table: { a = 1.5, b.c = 2 } counts
                // afresh at b, [1.5, 2.5] does not.
                if (!brackets.empty() && brackets.back() == '{') {
                    begin_key();
                }
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace t4200
