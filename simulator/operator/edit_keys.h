#pragma once

#include "operator/browse_lists.h"

namespace t4200 {

class Simulator;

// The keys while a value is open for editing (modes 12, 15 and 25).
void EditStepKey(Simulator& simulator, StepDirection direction);  // Up, Down
void EditResetKey(Simulator& simulator);                          // moves the cursor

// Enter in each edit: stores the value when the checks pass, or refuses it with a blink.
void ConfirmParameterEdit(Simulator& simulator);
void ConfirmModifiedEdit(Simulator& simulator);
void ConfirmReferenceEdit(Simulator& simulator);

// Enter in the parameter list on a number: opens the current parameter for editing.
void BeginParameterEdit(Simulator& simulator);

}  // namespace t4200
