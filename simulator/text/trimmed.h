#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace t4200 {

// The text without the blanks, tabs and carriage returns at either end: a line of a hand-written
// file as its reader takes it, whichever editor wrote it.
inline std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The text without any of the given characters at its start, or at its end; empty when it holds
// nothing else.
inline std::string_view WithoutLeading(std::string_view text, std::string_view characters) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

inline std::string_view WithoutTrailing(std::string_view text, std::string_view characters) {
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

// The text with every space taken out: a display text such as "o C" as a name a script types.
inline std::string WithoutSpaces(std::string_view text) {
    std::string result;
    for (const char c : text) {
        if (c != ' ') {
            result += c;
        }
    }
    return result;
}

}  // namespace t4200
