#pragma once

#include "operator/operator_state.h"
#include "state/panel_indications.h"

namespace t4200 {

struct Keypad;

// The keypad's part of the 10 ms display tick with the main power on, after the drive's: the
// display drawn from the state (the active error, an alarm, or the mode), the blinking and the
// status and information labels.
void KeypadPoweredTick(const Keypad& keypad);

// The display tick with the main power off: display and lamps dark, back to the frequency
// reference display, and the label that says how to switch the drive on.
void KeypadUnpoweredTick(OperatorState& op, PanelIndications& shown);

}  // namespace t4200
