#pragma once

#include <optional>

#include "parameters/parameter_number.h"

namespace t4200 {

class Simulator;
struct DriveState;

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

// The store an Enter makes, without the keypad's confirmation: the value into the active column,
// then the application preset again when A1-06 took a new value.
void StoreSetting(DriveState& drive, ParameterNumber number, float value);

// The column an A1-02 value selects: 0 -> 0 (V/f), 2 -> 1 (V/f with speed feedback), 5 -> 3
// (PM motor); no other value is a control method.
std::optional<int> ControlMethodColumnOf(float value);

// "  End" for three blinks.
void ShowEndConfirmation(Simulator& simulator);

// Refuses the edited value: the display blinks it for two seconds with the keys dead, then the
// value from before the edit returns.
void RefuseAboveMaximum(Simulator& simulator);
void RefuseBelowMinimum(Simulator& simulator);

}  // namespace t4200
