#pragma once

#include <cstdint>
#include <string>

#include "parameters/parameter_number.h"

namespace t4200 {

struct Keypad;

// Opens a monitor: its value in the active column, display kind, limits and label texts.
// False when no monitor has the number; the caller then shows 0.
bool OpenMonitor(const Keypad& keypad, ParameterNumber number);

// The pattern of cells 2 ... 5 for the status bits of a terminal or drive-status monitor: per
// cell two bars, the right one long for an even bit that is set, the left one for an odd bit.
std::uint8_t StatusBarPattern(std::uint32_t bits, int cell);

// Mode 13: reopens the current monitor of the monitor list (so the value is live) and draws it
// in the monitor's display kind.
void DrawMonitorValue(const Keypad& keypad);

}  // namespace t4200
