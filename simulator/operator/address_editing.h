#pragma once

#include <cstdint>

#include "operator/browse_lists.h"

namespace t4200 {

struct Keypad;

// Opens the address editor of A2-01 ... A2-32 on the parameter the stored address names, or
// on the first offered item when no offered parameter has it.
void OpenAddressEdit(const Keypad& keypad, std::int32_t address);

// Selects in ReferenceBrowse the first parameter with this address; false when it is not
// among the offered items (the lists may then be left on other items).
bool PositionReferenceBrowse(const Keypad& keypad, std::int32_t address);

// The selected parameter as B1.01 with the selected part blinking; the placeholder as four
// blinking bars.
void DrawAddressField(const Keypad& keypad);

// Up and Down on the selected part: number, digit (from its number 1) or letter (from its
// digit 1 and number 1).
void StepAddress(const Keypad& keypad, StepDirection direction);

// Left: letter -> digit -> number -> letter, never beyond RefPartMax.
void MoveAddressPart(const Keypad& keypad);

// Enter: stores the address of the selected parameter into the edited one and confirms.
void StoreAddress(const Keypad& keypad, ParameterNumber edited);

}  // namespace t4200
