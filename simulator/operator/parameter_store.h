#pragma once

#include <optional>

#include "parameters/parameter_number.h"

namespace t4200 {

struct Keypad;
struct DriveState;

// D1-01, the reference the keypad edits from the frequency reference display.
inline constexpr ParameterNumber kFrequencyReference1{'D', '1', 1};

// Opens a parameter (available or not) for display and editing: its value, limits, type and
// the texts of the information label. False when no parameter has the number; the caller then
// shows 0.
bool OpenParameter(const Keypad& keypad, ParameterNumber number);

// Stores the edited value into the parameter, then FinishStore.
void StoreEditedValue(const Keypad& keypad, ParameterNumber number);

// After a store: re-applies the application preset when A1-06 changed, rebuilds the modified
// list and confirms with End.
void FinishStore(const Keypad& keypad);

// The store an Enter makes, without the keypad's confirmation: the value into the active column,
// then the application preset again when A1-06 took a new value.
void StoreSetting(DriveState& drive, ParameterNumber number, float value);

// The column an A1-02 value selects: 0 -> 0 (V/f), 2 -> 1 (V/f with speed feedback), 5 -> 3
// (PM motor); no other value is a control method.
std::optional<int> ControlMethodColumnOf(float value);

// "  End" for three blinks.
void ShowEndConfirmation(const Keypad& keypad);

// Refuses the edited value: the display blinks it for two seconds with the keys dead, then the
// value from before the edit returns.
void RefuseAboveMaximum(const Keypad& keypad);
void RefuseBelowMinimum(const Keypad& keypad);

}  // namespace t4200
