#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace t4200 {

// The texts one after the other. (A literal followed by a temporary string draws a false
// overlap warning from GCC's optimizer; this form does not.)
std::string Joined(std::initializer_list<std::string_view> parts);

// Joined for the display, which shows a new text on every tick: kept on the stack, so showing it
// builds no string. It holds any number a float gives with its decimals and a few characters
// around it; beyond kCapacity characters the rest is left off, far past the five cells.
class ShortText {
public:
    static constexpr std::size_t kCapacity = 64;

    ShortText(std::initializer_list<std::string_view> parts);
    operator std::string_view() const { return {chars_.data(), size_}; }

private:
    std::array<char, kCapacity> chars_;
    std::size_t size_ = 0;
};

// The value with a fixed number of decimals, right-aligned in at least width characters.
std::string FixedText(double value, int decimals, int width = 0);

// FixedText formatted again only when the value or the format changed: the display shows the same
// value tick after tick, and formatting it is most of what drawing it costs.
class CachedFixedText {
public:
    const std::string& Of(double value, int decimals, int width = 0);

private:
    double value_ = 0.0;
    int decimals_ = -1;  // nothing formatted yet
    int width_ = 0;
    std::string text_;
};

// The low bits of the rounded value as hexadecimal digits, upper case with leading zeros.
std::string HexText(double value, int digits);

// The number as two digits, "01" ... "99".
std::string TwoDigits(int number);

// Digit positions a value up to this magnitude takes with these decimals; a whole number takes
// at least two.
int DigitsForMagnitude(double magnitude, int decimals);

// Decimals shown for a RangeStep: 10 -> 1, 100 -> 2, 1000 -> 3, anything else 0.
int DecimalsOfStep(float step);

}  // namespace t4200
