/*
 * Records which entry of an error list is picked and copies that entry's text into the list's
 * hint.
 */
#include "core/error_groups.h"

#include "state/panel_controls.h"
#include "state/panel_indications.h"

namespace t4200 {

void PickError(PanelControls& controls, PanelIndications& shown, ErrorList list, int index) {
    PickedIn(controls, list) = index;
    ErrorListTexts& texts = TextsOf(shown, list);
    // An index outside the list, such as -1, is still stored above but leaves the hint as it was.
    if (index >= 0 && static_cast<std::size_t>(index) < texts.Items.size()) {
        texts.Hint = texts.Items[static_cast<std::size_t>(index)];
    }
}

}  // namespace t4200
