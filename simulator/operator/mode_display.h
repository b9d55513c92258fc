#pragma once

#include <string>
#include <string_view>

#include "operator/operator_state.h"

namespace t4200 {

struct Keypad;

// Draws the current mode: the drive displays, the menu names, the lists, the edits and the
// monitor value; "  End" while a stored value is being confirmed.
void DrawMode(const Keypad& keypad);

// The status text of a mode.
std::string_view StatusText(OperatorMode mode);

// The information text of the current mode about the open parameter or monitor, written over
// text in place: the display cycle writes it on every tick.
void WriteInfoText(const OperatorState& op, std::string& text);

}  // namespace t4200
