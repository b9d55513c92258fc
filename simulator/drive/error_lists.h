#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace t4200 {

struct ErrorListTexts;
struct PanelControls;
struct PanelIndications;

// The four error lists, in the fault page's order.
enum class ErrorList : std::uint8_t { Fault, AutoTuning, Alarm, OperatorError };

// One entry of an error list: its code, the five-character text of the display (right-aligned
// with leading blanks) and the description of the information label.
struct ErrorRecord {
    std::int16_t Code = 0;
    std::string_view Display;
    std::string_view Description;
};

// Views into the built-in lists, which live as long as the program.
struct ErrorText {
    std::string_view Display;      // "   --" when the code is in no entry
    std::string_view Description;  // empty when not found
    bool Found = false;
};

// The entries of a list in list order; they never change.
std::span<const ErrorRecord> ErrorEntries(ErrorList list);

// The first entry with the code. Code 0 or a code no entry has gives "   --", not found.
ErrorText LookUpError(ErrorList list, int code);

// The text of an entry in its list box: the display text without blanks, ", ", the description.
std::string ErrorItemText(const ErrorRecord& record);

// Fills the four lists of the fault page from the lists and picks each first entry.
void BuildErrorLists(PanelControls& controls, PanelIndications& shown);

// The index of the entry the user picked in a list, and the texts the fault page shows of it.
int PickedIn(const PanelControls& controls, ErrorList list);
int& PickedIn(PanelControls& controls, ErrorList list);
const ErrorListTexts& TextsOf(const PanelIndications& shown, ErrorList list);
ErrorListTexts& TextsOf(PanelIndications& shown, ErrorList list);

// The entry picked in a list, or nullptr when none is picked.
const ErrorRecord* SelectedError(int picked, ErrorList list);

}  // namespace t4200
