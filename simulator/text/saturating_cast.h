#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace t4200 {

// Whole numbers from parameter values. A scenario may set any finite float, far outside a
// parameter's range, and a plain cast of a value the integer cannot hold is undefined; these clamp
// to the integer's limits instead, and NaN gives 0.

// Toward zero, as static_cast rounds.
template <std::integral Int>
Int TruncatedTo(double value) {
    constexpr Int kLow = std::numeric_limits<Int>::min();
    constexpr Int kHigh = std::numeric_limits<Int>::max();
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(kLow)) {
        return kLow;
    }
    // For 64 bits the limit as a double rounds up to 2^63, which is already out of range.
    if (value >= static_cast<double>(kHigh)) {
        return kHigh;
    }
    return static_cast<Int>(value);
}

// Half away from zero, as std::lround rounds.
template <std::integral Int>
Int RoundedTo(double value) {
    return TruncatedTo<Int>(std::round(value));
}

}  // namespace t4200
