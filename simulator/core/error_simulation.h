#pragma once

#include "operator/keypad.h"

namespace t4200 {

// The four "Simulate" controls of the fault page, with the entry picked in their list. Each
// refuses with a message box while the main power is off.
void SimulateFault(const Keypad& keypad);
void SimulateAutoTuningError(const Keypad& keypad);
void HoldAlarm(const Keypad& keypad);
void ReleaseAlarm(const Keypad& keypad);
void HoldOperatorError(const Keypad& keypad);
void ReleaseOperatorError(const Keypad& keypad);

}  // namespace t4200
