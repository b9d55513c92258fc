#pragma once

#include <string>
#include <string_view>

namespace t4200 {

// A JSON string literal, quotes included.
std::string JsonString(std::string_view text);

// The shortest decimal that reads back to the same value, never in exponent form.
std::string NumberText(float value);
std::string NumberText(double value);

inline const char* JsonBool(bool value) { return value ? "true" : "false"; }

}  // namespace t4200
