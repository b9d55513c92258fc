#pragma once

#include <QRectF>

// Where things sit on the terminal board picture, in board coordinates; shared by the artwork
// and the page that places the switches, lamps and displays over it.
namespace t4200::shell::board {

inline constexpr QRectF kBoard{0, 0, 680, 372};
inline constexpr QRectF kInputs{14, 34, 500, 150};
inline constexpr QRectF kAnalogInputs{526, 34, 140, 150};
inline constexpr QRectF kRelay{14, 196, 150, 112};
inline constexpr QRectF kPhotocoupler{176, 196, 150, 112};
inline constexpr QRectF kAnalogOutput{338, 196, 160, 112};
inline constexpr QRectF kPulseOutput{510, 196, 156, 112};
inline constexpr QRectF kStrip{14, 322, 652, 38};

// Terminal switch n (0 = S1 ... 6 = S7, 7 = the baseblock input).
inline constexpr QRectF InputSwitch(int n) { return {30.0 + n * 60.0, 64, 48, 66}; }
inline constexpr QRectF InputScrew(int n) { return {36.0 + n * 60.0, 140, 36, 30}; }

}  // namespace t4200::shell::board
