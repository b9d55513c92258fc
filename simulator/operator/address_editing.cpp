/*
 * Lets the operator pick a parameter by letter, digit and number and stores its address into the
 * parameter being edited. The selection lives in ReferenceBrowse of the operator state, and
 * RefPart tells which part blinks and is stepped. OpenAddressEdit has to come first, since it
 * builds the lists that drawing, stepping and storing read. Drawing also sets RefPartMax, which
 * limits the next move between the parts.
 */
#include "operator/address_editing.h"

#include <algorithm>

#include "operator/display_text.h"
#include "operator/keypad.h"
#include "operator/number_text.h"
#include "operator/parameter_store.h"
#include "parameters/parameter_table.h"

namespace t4200 {

namespace {

constexpr int kMinusBar = 64;
constexpr char kPlaceholderLetter = '-';

// Gives the 1-based position of the first match, as the browse indexes count, and 0 when the value
// is absent: a match in the first element gives 0 + 1 = 1.
template <std::size_t N, class T>
std::int32_t FindSlot(const std::array<T, N>& slots, T value) {
    const auto found = std::find(slots.begin(), slots.end(), value);
    return found == slots.end() ? 0 : static_cast<std::int32_t>(found - slots.begin()) + 1;
}

}  // namespace

// The first item is selected before the search, so an address missing from the table, which leaves
// the lists untouched, still finds a valid selection.
void OpenAddressEdit(const Keypad& keypad, std::int32_t address) {
    OperatorState& op = keypad.Operator;
    SelectFirstItem(keypad.Drive, BrowseSource::References, op.ReferenceBrowse);
    op.RefPart = browse_part::kRefLetter;
    if (!PositionReferenceBrowse(keypad, address)) {
        // Back to item 1 with the lists built for it.
        SelectFirstItem(keypad.Drive, BrowseSource::References, op.ReferenceBrowse);
    }
    DarkenAllCharacters(keypad.Indications);
}

// Works down from letter to digit to number, because each list is built for the choice above it. A
// failure part way leaves the lists already rebuilt, so the caller has to select an item again.
bool PositionReferenceBrowse(const Keypad& keypad, std::int32_t address) {
    const DriveState& drive = keypad.Drive;
    BrowseLists& lists = keypad.Operator.ReferenceBrowse;
    const auto entry = std::find_if(drive.ParameterTable.begin(), drive.ParameterTable.end(),
                                    [&](const ParameterEntry& e) { return e.Address == address; });
    if (entry == drive.ParameterTable.end()) {
        return false;
    }
    constexpr auto kSource = BrowseSource::References;
    BuildLetters(drive, kSource, lists);
    const std::int32_t letter = FindSlot(lists.Letters, entry->GroupLetter);
    // Happens, for example, for a parameter of group A, which is in the table but is not offered
    // as a reference.
    if (letter == 0) {
        return false;
    }
    lists.LetterIndex = letter;
    BuildDigits(drive, kSource, lists, entry->GroupLetter);
    const std::int32_t digit = FindSlot(lists.Digits, entry->GroupDigit);
    if (digit == 0) {
        return false;
    }
    lists.DigitIndex = digit;
    BuildNumbers(drive, kSource, lists, entry->GroupLetter, entry->GroupDigit);
    // The cast gives the number the element type of the list; FindSlot deduces one type from both
    // arguments and would not compile with two.
    const std::int32_t number = FindSlot(lists.Numbers, static_cast<std::int32_t>(entry->ParamNo));
    if (number == 0) {
        return false;
    }
    lists.NumberIndex = number;
    return true;
}

void DrawAddressField(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    const BrowseLists& lists = op.ReferenceBrowse;
    op.RefPartMax = browse_part::kRefLetter;
    // The placeholder has no parts to choose between, so the limit drops to 0 and the next
    // MoveAddressPart clamps RefPart to it.
    if (CurrentLetter(lists) == kPlaceholderLetter) {
        op.RefPartMax = 0;
        ShowDisplayText(keypad.Operator, keypad.Indications, "     ",
                        {-1, kMinusBar, kMinusBar, kMinusBar, kMinusBar}, kBlinkAll);
        return;
    }
    const std::string text = std::string{CurrentLetter(lists), CurrentDigit(lists), '.'} +
                             TwoDigits(CurrentNumber(lists));
    ShowDisplayText(keypad.Operator, keypad.Indications, text, kNoOverrides,
                    CellsOfBits(op.RefPart));
}

// Each step moves the index first and rebuilds the lists below it afterwards, since the rebuild
// reads the current letter and digit through the indexes. Stepping the number rebuilds nothing, as
// no list depends on it.
void StepAddress(const Keypad& keypad, StepDirection direction) {
    OperatorState& op = keypad.Operator;
    const DriveState& drive = keypad.Drive;
    BrowseLists& lists = op.ReferenceBrowse;
    constexpr auto kSource = BrowseSource::References;
    switch (op.RefPart) {
        case browse_part::kNumber:
            lists.NumberIndex = SteppedIndex(lists.NumberIndex, lists.NumberCount, direction);
            break;
        case browse_part::kRefDigit:
            lists.DigitIndex = SteppedIndex(lists.DigitIndex, lists.DigitCount, direction);
            SelectFirstNumber(drive, kSource, lists);
            break;
        case browse_part::kRefLetter:
            lists.LetterIndex = SteppedIndex(lists.LetterIndex, lists.LetterCount, direction);
            SelectFirstDigit(drive, kSource, lists);
            break;
        default:
            break;
    }
}

void MoveAddressPart(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    switch (op.RefPart) {
        case browse_part::kRefLetter:
            op.RefPart = browse_part::kRefDigit;
            break;
        case browse_part::kRefDigit:
            op.RefPart = browse_part::kNumber;
            break;
        default:
            op.RefPart = browse_part::kRefLetter;
            break;
    }
    // Uses the limit left by the last DrawAddressField: kRefLetter for a real parameter, 0 for the
    // placeholder.
    op.RefPart = std::min(op.RefPart, op.RefPartMax);
}

void StoreAddress(const Keypad& keypad, ParameterNumber edited) {
    DriveState& drive = keypad.Drive;
    const BrowseLists& lists = keypad.Operator.ReferenceBrowse;
    // The placeholder names no parameter: its address is no address to store.
    if (CurrentLetter(lists) != kPlaceholderLetter) {
        // An item that has no address leaves the edited parameter as it was.
        if (const auto address = AddressOfNumber(drive, CurrentItem(lists))) {
            SetParameterValue(drive, edited, *address);
        }
    }
    ShowEndConfirmation(keypad);
}

}  // namespace t4200
