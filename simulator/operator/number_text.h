#pragma once

#include <string>

namespace t4200 {

// The value with a fixed number of decimals, right-aligned in at least width characters.
std::string FixedText(double value, int decimals, int width = 0);

// The low bits of the rounded value as hexadecimal digits, upper case with leading zeros.
std::string HexText(double value, int digits);

// The number as two digits, "01" ... "99".
std::string TwoDigits(int number);

// Decimals shown for a RangeStep: 10 -> 1, 100 -> 2, 1000 -> 3, anything else 0.
int DecimalsOfStep(float step);

}  // namespace t4200
