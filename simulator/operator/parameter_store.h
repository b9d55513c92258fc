#pragma once

#include "parameters/parameter_number.h"

namespace t4200 {

class Simulator;

// D1-01, the reference the keypad edits from the frequency reference display.
inline constexpr ParameterNumber kFrequencyReference1{'D', '1', 1};

// Opens a parameter (available or not) for display and editing: its value, limits, type and
// the texts of the information label. False when no parameter has the number; the caller then
// shows 0.
bool OpenParameter(Simulator& simulator, ParameterNumber number);

// Stores the edited value into the parameter, then FinishStore.
void StoreEditedValue(Simulator& simulator, ParameterNumber number);

// After a store: re-applies the application preset when A1-06 changed, rebuilds the modified
// list and confirms with End.
void FinishStore(Simulator& simulator);

// "  End" for three blinks of BlinkTimer2.
void ShowEndConfirmation(Simulator& simulator);

// Refuses the edited value: the display blinks it for two seconds with the keys dead, then the
// value from before the edit returns.
void RefuseAboveMaximum(Simulator& simulator);
void RefuseBelowMinimum(Simulator& simulator);

}  // namespace t4200
