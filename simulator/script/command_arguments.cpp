/*
 * Turns the words of a script command into typed values and throws CommandError when a word does
 * not fit. The numeric converters take a word only as a whole, so "12x" is refused rather than
 * read as 12.
 */
#include "script/command_arguments.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "text/quoted_word.h"

namespace t4200 {

void ExpectCount(CommandWords words, std::size_t count, std::string_view usage) {
    if (words.size() != count) {
        throw CommandError("usage: " + std::string(usage));
    }
}

ParameterNumber NumberArgument(const std::string& text) {
    if (const auto number = ParseParameterNumber(text)) {
        return *number;
    }
    throw CommandError(QuotedWord(text) + " is not a parameter number such as A1-01");
}

double DecimalArgument(const std::string& text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", so finiteness needs its own test.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        throw CommandError(QuotedWord(text) + " is not a number");
    }
    return value;
}

float ParameterValueArgument(const std::string& text) {
    const double value = DecimalArgument(text);
    // Compared as double, because converting a value outside float's range is undefined: 1e39 must
    // be stopped before the cast.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        throw CommandError(QuotedWord(text) + " is beyond what a parameter value holds (3.4e38)");
    }
    return static_cast<float>(value);
}

std::int64_t MillisecondsArgument(const std::string& text) {
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves value at 0 but still moves past the digits, so ec alone tells
    // a huge count from a malformed word. The sign then has to come from the text:
    // -99999999999999999999 is refused as no whole number of milliseconds, its positive form as
    // too long a wait.
    const bool too_long = result.ec == std::errc::result_out_of_range;
    if ((result.ec != std::errc{} && !too_long) || result.ptr != text.data() + text.size() ||
        value < 0 || (too_long && text.starts_with('-'))) {
        throw CommandError(QuotedWord(text) + " is not a whole number of milliseconds");
    }
    if (too_long || value > kMaxWaitMs) {
        throw CommandError(QuotedWord(text) + " is more than one wait can take (" +
                           std::to_string(kMaxWaitMs) + " ms)");
    }
    return value;
}

std::uint32_t SeedArgument(std::string_view text) {
    std::uint32_t seed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), seed);
    // For an unsigned type from_chars takes no minus sign, so "-1" fails here, as does 4294967296
    // by overflow.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        throw CommandError(QuotedWord(text) +
                           " is not a seed: a whole number from 0 to 4294967295");
    }
    return seed;
}

bool OnOffArgument(const std::string& text) {
    if (text == "on") {
        return true;
    }
    if (text == "off") {
        return false;
    }
    throw CommandError(QuotedWord(text) + " is neither on nor off");
}

}  // namespace t4200
