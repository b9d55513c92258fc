#pragma once

#include "drive/error_lists.h"

namespace t4200 {

// Whether the list's button is held (alarms, operator errors) rather than clicked.
inline bool IsHeld(ErrorList list) {
    return list == ErrorList::Alarm || list == ErrorList::OperatorError;
}

// Picks an entry of a list; the list's hint follows it, so that hovering shows the whole text.
void PickError(PanelControls& controls, PanelIndications& shown, ErrorList list, int index);

}  // namespace t4200
