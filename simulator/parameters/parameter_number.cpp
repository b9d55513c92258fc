/*
 * Converts between number text and its letter, digit and number parts: "U1-05" becomes 'U', '1'
 * and 5, and formats back with two digits.
 */
#include "parameters/parameter_number.h"

#include <cctype>
#include <cstdio>

namespace t4200 {

namespace {
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::optional<ParameterNumber> ParseParameterNumber(std::string_view text) {
    if (text == "---00") {
        return ParameterNumber{};  // the placeholder in front of A1-01
    }
    // The length test comes first so that the indexing stays in bounds. Letter case is kept, so
    // "u1-05" parses but differs from "U1-05".
    if (text.size() != 5 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
        !IsDigit(text[1]) || text[2] != '-' || !IsDigit(text[3]) || !IsDigit(text[4])) {
        return std::nullopt;
    }
    const auto number = static_cast<std::uint16_t>((text[3] - '0') * 10 + (text[4] - '0'));
    return ParameterNumber{text[0], text[1], number};
}

std::string FormatParameterNumber(ParameterNumber number) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%c-%02u", number.Letter, number.Digit,
                  static_cast<unsigned>(number.Number));
    return text;
}

}  // namespace t4200
