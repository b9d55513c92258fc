/*
 * Turns numbers into display text and works out how many digits and decimals they take. The short
 * text and the cached text spare the display an allocation and a formatting on ticks where nothing
 * changed.
 */
#include "operator/number_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "text/saturating_cast.h"

namespace t4200 {

std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

ShortText::ShortText(std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) {
        // Limited to the space left, so size_ cannot pass kCapacity and parts after a full buffer
        // add nothing.
        const std::size_t taken = std::min(part.size(), kCapacity - size_);
        std::copy_n(part.begin(), taken, chars_.begin() + static_cast<std::ptrdiff_t>(size_));
        size_ += taken;
    }
}

std::string FixedText(double value, int decimals, int width) {
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

// The returned string is overwritten by the next call with another value or format, so a caller
// has to use or copy it before then.
const std::string& CachedFixedText::Of(double value, int decimals, int width) {
    // Compared bit for bit: -0.0 equals 0.0 but prints with its sign.
    if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(value_) ||
        decimals != decimals_ || width != width_) {
        text_ = FixedText(value, decimals, width);
        value_ = value;
        decimals_ = decimals;
        width_ = width;
    }
    return text_;
}

std::string HexText(double value, int digits) {
    // Going through a signed integer keeps the two's complement bits of a negative value: -1 with
    // four digits gives FFFF.
    const auto bits = static_cast<std::uint32_t>(RoundedTo<std::int64_t>(value));
    // Eight digits would shift a 32-bit value by 32, which is undefined, so that case has its own
    // mask.
    const std::uint32_t mask = digits >= 8 ? 0xFFFFFFFFU : (1U << (4 * digits)) - 1;
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, bits & mask);
    return text;
}

std::string TwoDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

int DigitsForMagnitude(double magnitude, int decimals) {
    int digits = decimals;
    // From 10000 on, the five cells are the limit whatever the decimals. Below that, whole places
    // are added to them: 400 with one decimal takes 4 digits.
    if (magnitude >= 10000) {
        digits = 5;
    } else if (magnitude >= 1000) {
        digits = decimals + 4;
    } else if (magnitude >= 100) {
        digits = decimals + 3;
    } else if (magnitude >= 10) {
        digits = decimals + 2;
    } else if (magnitude >= 1) {
        digits = decimals + 1;
    }
    // A maximum of 9 without decimals counts as one digit and is raised to two here.
    return decimals == 0 && digits <= 1 ? digits + 1 : digits;
}

int DecimalsOfStep(float step) {
    // Rounding gives the switch an integer, so a step slightly off 10 still means one decimal.
    switch (RoundedTo<int>(step)) {
        case 10:
            return 1;
        case 100:
            return 2;
        case 1000:
            return 3;
        default:
            return 0;
    }
}

}  // namespace t4200
