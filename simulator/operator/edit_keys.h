#pragma once

#include "operator/browse_lists.h"

namespace t4200 {

struct Keypad;

// The keys while a value is open for editing (modes 12, 15 and 25).
void EditStepKey(const Keypad& keypad, StepDirection direction);  // Up, Down
void EditResetKey(const Keypad& keypad);                          // moves the cursor

// Enter in each edit: stores the value when the checks pass, or refuses it with a blink.
void ConfirmParameterEdit(const Keypad& keypad);
void ConfirmModifiedEdit(const Keypad& keypad);
void ConfirmReferenceEdit(const Keypad& keypad);

// Enter in the parameter list on a number: opens the current parameter for editing.
void BeginParameterEdit(const Keypad& keypad);

}  // namespace t4200
