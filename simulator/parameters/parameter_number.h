#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace t4200 {

// A parameter or monitor number such as A1-01: group letter, group digit, two-digit number.
// Characters compare exactly: 'b' is not 'B'.
struct ParameterNumber {
    char Letter = '-';
    char Digit = '-';
    std::uint16_t Number = 0;

    friend bool operator==(const ParameterNumber&, const ParameterNumber&) = default;
};

// "A1-01" -> {'A', '1', 1}; "---00" -> the placeholder's number; anything not of the form
// letter, digit, '-', two digits -> nullopt.
std::optional<ParameterNumber> ParseParameterNumber(std::string_view text);

// {'A', '1', 1} -> "A1-01".
std::string FormatParameterNumber(ParameterNumber number);

}  // namespace t4200
