#pragma once

#include <optional>
#include <string_view>

#include "parameters/parameter_number.h"
#include "parameters/parameter_table.h"

namespace t4200 {

// A parameter or monitor number written as text, checked at compile time: Pn("E1-04").
consteval ParameterNumber Pn(std::string_view text) {
    if (text.size() != 5 || text[2] != '-') {
        throw "a parameter number is written like E1-04";
    }
    return {text[0], text[1], static_cast<std::uint16_t>((text[3] - '0') * 10 + (text[4] - '0'))};
}

// The value of a parameter whatever its availability (the motor and overload data).
inline std::optional<float> FetchValue(const DriveState& drive, ParameterNumber number) {
    if (const auto fetched = FetchParameter(drive, number)) {
        return fetched->Value;
    }
    return std::nullopt;
}

}  // namespace t4200
