#pragma once

#include <cstdint>

#include "operator/browse_lists.h"

namespace t4200 {

class Simulator;

// Opens the address editor of A2-01 ... A2-32 on the parameter the stored address names, or
// on the first offered item when no offered parameter has it.
void OpenAddressEdit(Simulator& simulator, std::int32_t address);

// Selects in ReferenceBrowse the first parameter with this address; false when it is not
// among the offered items (the lists may then be left on other items).
bool PositionReferenceBrowse(Simulator& simulator, std::int32_t address);

// The selected parameter as B1.01 with the selected part blinking; the placeholder as four
// blinking bars.
void DrawAddressField(Simulator& simulator);

// Up and Down on the selected part: number, digit (from its number 1) or letter (from its
// digit 1 and number 1).
void StepAddress(Simulator& simulator, StepDirection direction);

// Left: letter -> digit -> number -> letter, never beyond RefPartMax.
void MoveAddressPart(Simulator& simulator);

// Enter: stores the address of the selected parameter into the edited one and confirms.
void StoreAddress(Simulator& simulator, ParameterNumber edited);

}  // namespace t4200
