#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace t4200 {

// How many characters of a word an error text shows before it cuts the rest.
inline constexpr std::size_t kShownWordLength = 40;

// A word of a script as an error text shows it: in single quotes, cut after kShownWordLength
// characters, every character that cannot be seen or told from a blank written as an escape
// (\u{a0}, \u{0}), and every byte that is not UTF-8 as \xNN, so the text reads the same on any
// terminal and a NUL cannot end it early.
std::string QuotedWord(std::string_view word);

}  // namespace t4200
