#pragma once

#include <array>

namespace t4200 {

struct DriveState;

// One corner of a V/f pattern.
struct VfPoint {
    double Hz = 0.0;
    double Volts = 0.0;
};

// A V/f pattern as its corners from the lowest frequency up: minimum (E1-09/E1-10), mid (E1-07/
// E1-08), base (E1-06/E1-13), mid 2 (E1-11/E1-12, unused at 0 Hz) and maximum (E1-04/E1-05).
struct VfPattern {
    std::array<VfPoint, 5> Points{};
};

// The pattern E1-03 selects: a preset 0 ... E (fixed corners for this drive's 200 V class) or,
// at F and above, the custom corners E1-04 ... E1-13.
VfPattern SelectedVfPattern(const DriveState& drive);

// The output voltage for a frequency: from 0 V at 0 Hz straight to the minimum corner, along
// the corners, and the maximum voltage beyond the maximum frequency.
double PatternVolts(const VfPattern& pattern, double hz);

}  // namespace t4200
