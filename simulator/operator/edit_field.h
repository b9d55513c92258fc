#pragma once

#include <cstdint>
#include <string>

#include "operator/browse_lists.h"
#include "operator/operator_state.h"

namespace t4200 {

struct Keypad;

// Whether the value of an entry of this EditType is edited digit by digit (numbers,
// selections, A1-03, A1-02) rather than as a parameter address.
bool IsDigitEdited(std::uint8_t edit_type);

// In the parameter edits a value that may not change while the drive runs is read-only while
// a run command is active.
bool IsRunLocked(const OperatorState& op, const DriveState& drive);

// Lays the open value out over the display: its decimals, its digit positions (with a sign
// position when it can be negative) and how far left the cursor may go. In the frequency
// reference edit the maximum follows MaxFrequency and the step the size of the value.
void LayoutField(OperatorState& op, const DriveState& drive);

// The field as text for ShowDisplayText with MinDigits = EditDigits.
std::string FieldText(const OperatorState& op);

// Draws the open value with the cursor cell blinking, or all cells blinking while a refused
// value is shown; read-only (no blink) while the drive runs and the value is locked.
void DrawField(const Keypad& keypad);

// Up and Down: the digit under the cursor one up or down, without carry; on the sign position
// of a signed field either key flips the sign.
void StepFieldDigit(const Keypad& keypad, StepDirection direction);

// Left: the cursor one cell to the right, from the units digit back to the leftmost digit.
void MoveFieldCursor(const Keypad& keypad);

}  // namespace t4200
