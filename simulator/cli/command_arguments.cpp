/*
 * Turns the words of a typed command into values and throws CommandError, with a text for the
 * user, at the first word that does not fit. A command that converts its words before it touches
 * the simulator therefore changes nothing on bad input.
 */
#include "cli/command_arguments.h"

#include <charconv>
#include <cmath>

namespace t4200 {

// The count includes the command's own name, so "switch S1 on" is 3 words.
void ExpectCount(CommandWords words, std::size_t count, std::string_view usage) {
    if (words.size() != count) {
        throw CommandError("usage: " + std::string(usage));
    }
}

ParameterNumber NumberArgument(const std::string& text) {
    if (const auto number = ParseParameterNumber(text)) {
        return *number;
    }
    throw CommandError("'" + text + "' is not a parameter number such as A1-01");
}

double DecimalArgument(const std::string& text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "1.5V" is refused by the end
    // check; "inf" and "nan" parse whole and are refused by isfinite.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        throw CommandError("'" + text + "' is not a number");
    }
    return value;
}

std::int64_t MillisecondsArgument(const std::string& text) {
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || value < 0) {
        throw CommandError("'" + text + "' is not a whole number of milliseconds");
    }
    return value;
}

bool OnOffArgument(const std::string& text) {
    if (text == "on") {
        return true;
    }
    if (text == "off") {
        return false;
    }
    throw CommandError("'" + text + "' is neither on nor off");
}

}  // namespace t4200
