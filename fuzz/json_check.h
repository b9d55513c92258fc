/*
 * Checks by recursive descent that a text is one JSON value. IsJson starts Value, which picks a
 * rule by the first character and recurses through Members and Elements for nested values. The
 * rules share one view of the unread text and consume it from the front, with no way back to an
 * earlier position, so a rule that fails makes the whole check fail.
 */
#pragma once

#include <cctype>
#include <string_view>

namespace t4200::fuzz {

// Whether text is one JSON value and nothing else (RFC 8259 syntax; the text's UTF-8 is taken
// as it is). Small enough to trust, strict enough to catch an inf, a nan or a raw control byte.
class JsonCheck {
public:
    static bool IsJson(std::string_view text) {
        JsonCheck check(text);
        // Blanks after the value are dropped before the emptiness test: "1 " followed by a newline
        // passes, while "1 2" leaves the 2 unread and fails.
        return check.Value(0) && (check.SkipBlanks(), check.rest_.empty());
    }

private:
    explicit JsonCheck(std::string_view text) : rest_(text) {}

    // Bounds the recursion, so deep nesting cannot exhaust the stack. The outermost value has
    // depth 0: 65 nested arrays pass if the innermost is empty, and a value inside that one is
    // refused at depth 65.
    static constexpr int kMaxDepth = 64;

    void SkipBlanks() {
        while (!rest_.empty() &&
               (rest_[0] == ' ' || rest_[0] == '\t' || rest_[0] == '\n' || rest_[0] == '\r')) {
            rest_.remove_prefix(1);
        }
    }
    bool Take(char c) {
        SkipBlanks();
        if (rest_.empty() || rest_[0] != c) {
            return false;
        }
        rest_.remove_prefix(1);
        return true;
    }
    bool Word(std::string_view word) {
        // Unlike Take, this skips no blanks, so the parts of a number must adjoin: "- 1" is
        // refused.
        if (!rest_.starts_with(word)) {
            return false;
        }
        rest_.remove_prefix(word.size());
        return true;
    }
    bool Digits() {
        const std::size_t before = rest_.size();
        while (!rest_.empty() && std::isdigit(static_cast<unsigned char>(rest_[0])) != 0) {
            rest_.remove_prefix(1);
        }
        return rest_.size() < before;
    }
    bool Number() {
        Word("-");
        // A leading zero stands alone: "012" gives the number 0 and leaves "12", which the caller
        // then refuses.
        if (!Word("0") && !Digits()) {
            return false;
        }
        if (Word(".") && !Digits()) {
            return false;
        }
        if (Word("e") || Word("E")) {
            // The sign is optional, so the result is dropped; the digits after it are not.
            Word("+") || Word("-");
            return Digits();
        }
        return true;
    }
    bool String() {
        if (!Take('"')) {
            return false;
        }
        while (!rest_.empty()) {
            const auto c = static_cast<unsigned char>(rest_[0]);
            rest_.remove_prefix(1);
            if (c == '"') {
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (rest_.empty()) {
                    return false;
                }
                const char escape = rest_[0];
                rest_.remove_prefix(1);
                if (escape == 'u') {
                    for (int i = 0; i < 4; ++i) {
                        if (rest_.empty() ||
                            std::isxdigit(static_cast<unsigned char>(rest_[0])) == 0) {
                            return false;
                        }
                        rest_.remove_prefix(1);
                    }
                } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    // Value has already taken the opening brace. The empty object is settled first, so a comma
    // must be followed by another member and {"a":1,} fails.
    bool Members(int depth) {
        if (Take('}')) {
            return true;
        }
        do {
            if (!String() || !Take(':') || !Value(depth + 1)) {
                return false;
            }
        } while (Take(','));
        return Take('}');
    }
    bool Elements(int depth) {
        if (Take(']')) {
            return true;
        }
        do {
            if (!Value(depth + 1)) {
                return false;
            }
        } while (Take(','));
        return Take(']');
    }
    bool Value(int depth) {
        SkipBlanks();
        if (depth > kMaxDepth || rest_.empty()) {
            return false;
        }
        switch (rest_[0]) {
            case '{':
                rest_.remove_prefix(1);
                return Members(depth);
            case '[':
                rest_.remove_prefix(1);
                return Elements(depth);
            case '"':
                return String();
            case 't':
                return Word("true");
            case 'f':
                return Word("false");
            case 'n':
                return Word("null");
            default:
                // Whatever starts no other value ends here, and without a digit it fails: "nan",
                // "-inf", or the bracket after the comma in "[1,]".
                return Number();
        }
    }

    std::string_view rest_;
};

}  // namespace t4200::fuzz
