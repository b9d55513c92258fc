#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "parameters/parameter_number.h"

namespace t4200 {

// A command that cannot be carried out; the text says why.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words of one command line; words[0] is the command. Each reader throws CommandError.
using CommandWords = std::span<const std::string>;

void ExpectCount(CommandWords words, std::size_t count, std::string_view usage);
ParameterNumber NumberArgument(const std::string& text);
double DecimalArgument(const std::string& text);
// A finite number a float holds; a scenario may set it outside the parameter's own range.
float ParameterValueArgument(const std::string& text);
// The longest wait one command takes: about 115 days of drive time.
inline constexpr std::int64_t kMaxWaitMs = 10'000'000'000;
std::int64_t MillisecondsArgument(const std::string& text);
bool OnOffArgument(const std::string& text);
// A seed of the random source: 0 ... 4294967295.
std::uint32_t SeedArgument(std::string_view text);

}  // namespace t4200
