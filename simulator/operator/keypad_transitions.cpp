/*
 * Decides what each key does in each keypad mode. A table holds one row per mode with a handler
 * for Up and Down, Enter, Esc and RESET, and KeysOf hands out the row for the current mode. The
 * handlers share the operator state: they change its mode, move the browse positions, and reopen
 * the chosen monitor or parameter so that the open value belongs to the item now selected. Enter
 * leads from the top ring into lists and edits, and Esc leads back one level at a time.
 */
#include "operator/keypad_transitions.h"

#include <algorithm>
#include <array>

#include "operator/display_text.h"
#include "operator/edit_keys.h"
#include "operator/keypad.h"
#include "operator/modified_list.h"
#include "operator/monitor_display.h"
#include "operator/parameter_store.h"

namespace t4200 {

namespace {

using M = OperatorMode;

// Cursor bit of the leftmost cell. The reference edit starts one cell further right, at 8, because
// its first cell shows the letter F.
constexpr int kFirstDigitCursor = 16;
constexpr int kFirstReferenceCursor = 8;

// The target is a template argument so that each instance is a plain function with the signature
// the key table needs. Nothing is drawn here; just the mode changes.
template <OperatorMode To>
void GoTo(const Keypad& keypad) {
    keypad.Operator.Mode = To;
}

// Back to a menu or list whose display blinks from dark.
template <OperatorMode To>
void BackDarkTo(const Keypad& keypad) {
    keypad.Operator.Mode = To;
    // Drawing text does not touch PowerOff, so the cells stay dark until something lights them
    // again.
    DarkenAllCharacters(keypad.Indications);
}

void OpenCurrentMonitor(const Keypad& keypad) {
    // When the monitor cannot be opened, the value is cleared so that the one of the item opened
    // before does not stay behind.
    if (!OpenMonitor(keypad, CurrentItem(keypad.Operator.MonitorBrowse))) {
        keypad.Operator.EditValue = 0.0F;
    }
}

void OpenCurrentParameter(const Keypad& keypad) {
    // As for monitors, a failed open must not leave the previous item's value in place.
    if (!OpenParameter(keypad, CurrentItem(keypad.Operator.ParameterBrowse))) {
        keypad.Operator.EditValue = 0.0F;
    }
}

// The top ring; the verify menu is left out while no parameter is modified.
void StepRing(const Keypad& keypad, StepDirection direction) {
    OperatorState& op = keypad.Operator;
    const bool next = direction == StepDirection::Next;
    // The ring is the run of mode numbers from 0 to the auto-tuning menu, so its modes must stay
    // numbered without gaps and in display order.
    const std::int32_t last = ModeNumber(M::kAutoTuningMenu);
    const std::int32_t from = ModeNumber(op.Mode);
    // Next from the last mode wraps to 0, and Previous from 0 wraps to the last.
    auto to = static_cast<OperatorMode>(next ? (from >= last ? 0 : from + 1)
                                             : (from <= 0 ? last : from - 1));
    // The skip continues in the direction of travel and names both neighbours of the verify menu,
    // so a change to the ring's order has to be made here too.
    if (to == M::kVerifyMenu && op.ModifiedCount == 0) {
        to = next ? M::kSetupMenu : M::kMonitorMenu;
    }
    op.Mode = to;
}

void StepMonitorList(const Keypad& keypad, StepDirection direction) {
    OperatorState& op = keypad.Operator;
    BrowseLists& lists = op.MonitorBrowse;
    if (op.MonitorBrowsePart == browse_part::kNumber) {
        lists.NumberIndex = SteppedIndex(lists.NumberIndex, lists.NumberCount, direction);
    } else if (op.MonitorBrowsePart == browse_part::kGroup) {
        lists.DigitIndex = SteppedIndex(lists.DigitIndex, lists.DigitCount, direction);
        // The numbers listed so far belong to the group just left, so the choice starts over at
        // the new group's first number.
        SelectFirstNumber(keypad.Drive, BrowseSource::Monitors, lists);
    }
    OpenCurrentMonitor(keypad);
}

void StepParameterList(const Keypad& keypad, StepDirection direction) {
    OperatorState& op = keypad.Operator;
    BrowseLists& lists = op.ParameterBrowse;
    const DriveState& drive = keypad.Drive;
    // A step at one level resets the level below it: a new digit selects its first number, and a
    // new letter its first digit. Without that, the lower index would still refer to the list of
    // the previous choice.
    switch (op.ParamBrowsePart) {
        case browse_part::kNumber:
            lists.NumberIndex = SteppedIndex(lists.NumberIndex, lists.NumberCount, direction);
            break;
        case browse_part::kDigit:
            lists.DigitIndex = SteppedIndex(lists.DigitIndex, lists.DigitCount, direction);
            SelectFirstNumber(drive, BrowseSource::Parameters, lists);
            break;
        case browse_part::kLetter:
            lists.LetterIndex = SteppedIndex(lists.LetterIndex, lists.LetterCount, direction);
            SelectFirstDigit(drive, BrowseSource::Parameters, lists);
            break;
        default:
            break;
    }
    // Runs after each step, whichever part moved, so that the open value follows the selection.
    OpenCurrentParameter(keypad);
}

void StepModifiedList(const Keypad& keypad, StepDirection direction) {
    OperatorState& op = keypad.Operator;
    // Only the index moves; the parameter itself is opened when Enter is pressed.
    op.ModifiedIndex = SteppedIndex(op.ModifiedIndex, op.ModifiedCount, direction);
}

void TurnDirection(const Keypad& keypad, StepDirection /*either*/) {
    OperatorState& op = keypad.Operator;
    // With two directions, Up and Down both just flip the choice. The flip takes effect at once:
    // Enter merely leaves this mode, and Esc has no handler that could undo it.
    op.OperatorReverse = !op.OperatorReverse;
}

// RESET in the monitor list: group <-> number.
void SwitchMonitorPart(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    // Any part other than the group goes to the group, so RESET always ends on one of the two.
    op.MonitorBrowsePart =
        op.MonitorBrowsePart == browse_part::kGroup ? browse_part::kNumber : browse_part::kGroup;
}

// RESET in the parameter list: letter -> digit -> number -> letter.
void SwitchParameterPart(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    switch (op.ParamBrowsePart) {
        case browse_part::kLetter:
            op.ParamBrowsePart = browse_part::kDigit;
            break;
        case browse_part::kDigit:
            op.ParamBrowsePart = browse_part::kNumber;
            break;
        case browse_part::kNumber:
            op.ParamBrowsePart = browse_part::kLetter;
            break;
        default:
            break;
    }
}

// Enter on the reference display edits the reference while the keypad gives it.
void OpenReferenceEdit(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    const DriveState& drive = keypad.Drive;
    // With neither local mode nor the operator as reference source, Enter does nothing and the
    // display stays as it is.
    if (!drive.LocalMode && !drive.ReferenceFromOperator) {
        return;
    }
    if (!OpenParameter(keypad, kFrequencyReference1)) {
        op.EditValue = 0.0F;
    }
    op.EditCursor = kFirstReferenceCursor;
    op.Mode = M::kReferenceEdit;
}

// Enter on the direction display chooses the direction while the keypad runs the drive.
void OpenDirectionSelect(const Keypad& keypad) {
    const DriveState& drive = keypad.Drive;
    // Otherwise the key is ignored and the direction can only be viewed.
    if (drive.LocalMode || drive.RunFromOperator) {
        keypad.Operator.Mode = M::kDirectionSelect;
    }
}

void ExplainSetup(const Keypad& keypad) {
    // The mode is left unchanged, so the keypad stays on the setup menu after the message is
    // queued.
    keypad.Messages.push_back("Setup Group Parameters is currently not supported.");
}

void ExplainAutoTuning(const Keypad& keypad) {
    keypad.Messages.push_back("Motor Tuning is currently not supported.");
}

void OpenMonitorList(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    BuildLetters(keypad.Drive, BrowseSource::Monitors, op.MonitorBrowse);
    // With no letters there is no first item to select, so the selection is skipped. The list mode
    // is entered all the same.
    if (op.MonitorBrowse.LetterCount > 0) {
        SelectFirstItem(keypad.Drive, BrowseSource::Monitors, op.MonitorBrowse);
    }
    // Browsing monitors starts on the number, whereas the parameter list starts on its letter, the
    // highest level.
    op.MonitorBrowsePart = browse_part::kNumber;
    op.Mode = M::kMonitorList;
    OpenCurrentMonitor(keypad);
}

void OpenParameterList(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    op.ParamBrowsePart = browse_part::kLetter;
    // Must come before the open below, which reads the current item from these lists.
    SelectFirstItem(keypad.Drive, BrowseSource::Parameters, op.ParameterBrowse);
    op.Mode = M::kParameterList;
    OpenCurrentParameter(keypad);
}

// Enter in the monitor list: on a number shows its value, on the group works as RESET.
void EnterInMonitorList(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    if (op.MonitorBrowsePart == browse_part::kNumber) {
        // The monitor is opened again after the switch to the value display.
        op.Mode = M::kMonitorValue;
        OpenCurrentMonitor(keypad);
    } else {
        SwitchMonitorPart(keypad);
    }
}

// Enter in the parameter list: on a number opens it, elsewhere works as RESET.
void EnterInParameterList(const Keypad& keypad) {
    if (keypad.Operator.ParamBrowsePart == browse_part::kNumber) {
        BeginParameterEdit(keypad);
    } else {
        SwitchParameterPart(keypad);
    }
}

void OpenModifiedEntry(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    const auto number = CurrentModifiedParameter(op);
    if (!number) {
        return;  // " nonE": nothing to open
    }
    // The leftmost cell, whatever the field's width: a narrower field has its cursor cut back when
    // LayoutField runs, for example to 4 with three digits.
    op.EditCursor = kFirstDigitCursor;
    if (!OpenParameter(keypad, *number)) {
        op.EditValue = 0.0F;
    }
    op.Mode = M::kModifiedEdit;
}

// Esc in the monitor list: from the number to the group, from the group out of the list.
void EscInMonitorList(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    // Leaving from a number thus takes two presses: the first goes to the group, the second to the
    // monitor menu.
    if (op.MonitorBrowsePart == browse_part::kNumber) {
        op.MonitorBrowsePart = browse_part::kGroup;
    } else if (op.MonitorBrowsePart == browse_part::kGroup) {
        BackDarkTo<M::kMonitorMenu>(keypad);
    }
}

// Esc in the parameter list: number -> digit -> letter -> out of the list.
void EscInParameterList(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    // The reverse of the RESET order, except that the letter leaves the list instead of wrapping
    // round to the number.
    if (op.ParamBrowsePart == browse_part::kNumber) {
        op.ParamBrowsePart = browse_part::kDigit;
    } else if (op.ParamBrowsePart == browse_part::kDigit) {
        op.ParamBrowsePart = browse_part::kLetter;
    } else if (op.ParamBrowsePart == browse_part::kLetter) {
        BackDarkTo<M::kParameterMenu>(keypad);
    }
}

// Esc out of the reference edit: the reference display shows lit at once.
void LeaveReferenceEdit(const Keypad& keypad) {
    // Nothing is stored on this way out: the parameter and the drive's reference keep their
    // values, and the edited one is left in EditValue alone.
    keypad.Operator.Mode = M::kFrequencyReference;
    LightAllCharacters(keypad.Indications);
}

// The shared Esc handler of the ring's modes. In the table below, nullptr marks a key without a
// handler in that mode, and the last column is true just for the reference, direction, three
// output displays and monitor menu. Row order does not matter, but a mode without a row has no
// keys at all.
constexpr auto kToReference = &GoTo<M::kFrequencyReference>;

// clang-format off
constexpr auto kModeKeys = std::to_array<ModeKeys>({
//   mode                     Up / Down            Enter                     Esc                              RESET                  LO/RE
    {M::kFrequencyReference,  &StepRing,           &OpenReferenceEdit,       nullptr,                         nullptr,               true},
    {M::kDirection,           &StepRing,           &OpenDirectionSelect,     kToReference,                    nullptr,               true},
    {M::kOutputFrequency,     &StepRing,           nullptr,                  kToReference,                    nullptr,               true},
    {M::kOutputCurrent,       &StepRing,           nullptr,                  kToReference,                    nullptr,               true},
    {M::kOutputVoltage,       &StepRing,           nullptr,                  kToReference,                    nullptr,               true},
    {M::kMonitorMenu,         &StepRing,           &OpenMonitorList,         kToReference,                    nullptr,               true},
    {M::kVerifyMenu,          &StepRing,           &GoTo<M::kModifiedList>,  kToReference,                    nullptr,               false},
    {M::kSetupMenu,           &StepRing,           &ExplainSetup,            kToReference,                    nullptr,               false},
    {M::kParameterMenu,       &StepRing,           &OpenParameterList,       kToReference,                    nullptr,               false},
    {M::kAutoTuningMenu,      &StepRing,           &ExplainAutoTuning,       kToReference,                    nullptr,               false},
    {M::kMonitorList,         &StepMonitorList,    &EnterInMonitorList,      &EscInMonitorList,               &SwitchMonitorPart,    false},
    {M::kParameterList,       &StepParameterList,  &EnterInParameterList,    &EscInParameterList,             &SwitchParameterPart,  false},
    {M::kParameterEdit,       &EditStepKey,        &ConfirmParameterEdit,    &BackDarkTo<M::kParameterList>,  &EditResetKey,         false},
    {M::kMonitorValue,        nullptr,             nullptr,                  &BackDarkTo<M::kMonitorList>,    nullptr,               false},
    {M::kModifiedList,        &StepModifiedList,   &OpenModifiedEntry,       &BackDarkTo<M::kVerifyMenu>,     nullptr,               false},
    {M::kModifiedEdit,        &EditStepKey,        &ConfirmModifiedEdit,     &BackDarkTo<M::kModifiedList>,   &EditResetKey,         false},
    {M::kReferenceEdit,       &EditStepKey,        &ConfirmReferenceEdit,    &LeaveReferenceEdit,             &EditResetKey,         false},
    {M::kDirectionSelect,     &TurnDirection,      &GoTo<M::kDirection>,     nullptr,                         nullptr,               false},
});
// clang-format on

}  // namespace

const ModeKeys* KeysOf(OperatorMode mode) {
    // Searches by mode, so the first matching row would win if a mode were listed twice.
    const auto* row = std::find_if(kModeKeys.begin(), kModeKeys.end(),
                                   [mode](const ModeKeys& keys) { return keys.Mode == mode; });
    // The row belongs to a constant table and stays valid for the whole run. Callers must allow
    // for nullptr, the answer for a mode that has no row.
    return row == kModeKeys.end() ? nullptr : row;
}

}  // namespace t4200
