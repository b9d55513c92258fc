#include "operator/keypad_transitions.h"

#include <algorithm>
#include <array>

#include "core/simulator.h"
#include "operator/display_text.h"
#include "operator/edit_keys.h"
#include "operator/modified_list.h"
#include "operator/monitor_display.h"
#include "operator/parameter_store.h"

namespace t4200 {

namespace {

using M = OperatorMode;

constexpr int kFirstDigitCursor = 16;
constexpr int kFirstReferenceCursor = 8;

template <OperatorMode To>
void GoTo(Simulator& simulator) {
    simulator.Operator().Mode = To;
}

// Back to a menu or list whose display blinks from dark.
template <OperatorMode To>
void BackDarkTo(Simulator& simulator) {
    simulator.Operator().Mode = To;
    DarkenAllCharacters(simulator);
}

void OpenCurrentMonitor(Simulator& simulator) {
    if (!OpenMonitor(simulator, CurrentItem(simulator.Operator().MonitorBrowse))) {
        simulator.Operator().EditValue = 0.0F;
    }
}

void OpenCurrentParameter(Simulator& simulator) {
    if (!OpenParameter(simulator, CurrentItem(simulator.Operator().ParameterBrowse))) {
        simulator.Operator().EditValue = 0.0F;
    }
}

// The top ring; the verify menu is left out while no parameter is modified.
void StepRing(Simulator& simulator, StepDirection direction) {
    OperatorState& op = simulator.Operator();
    const bool next = direction == StepDirection::Next;
    const std::int32_t last = ModeNumber(M::kAutoTuningMenu);
    const std::int32_t from = ModeNumber(op.Mode);
    auto to = static_cast<OperatorMode>(next ? (from >= last ? 0 : from + 1)
                                             : (from <= 0 ? last : from - 1));
    if (to == M::kVerifyMenu && op.ModifiedCount == 0) {
        to = next ? M::kSetupMenu : M::kMonitorMenu;
    }
    op.Mode = to;
}

void StepMonitorList(Simulator& simulator, StepDirection direction) {
    OperatorState& op = simulator.Operator();
    BrowseLists& lists = op.MonitorBrowse;
    if (op.MonitorBrowsePart == browse_part::kNumber) {
        lists.NumberIndex = SteppedIndex(lists.NumberIndex, lists.NumberCount, direction);
    } else if (op.MonitorBrowsePart == browse_part::kGroup) {
        lists.DigitIndex = SteppedIndex(lists.DigitIndex, lists.DigitCount, direction);
        SelectFirstNumber(simulator.Drive(), BrowseSource::Monitors, lists);
    }
    OpenCurrentMonitor(simulator);
}

void StepParameterList(Simulator& simulator, StepDirection direction) {
    OperatorState& op = simulator.Operator();
    BrowseLists& lists = op.ParameterBrowse;
    const DriveState& drive = simulator.Drive();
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
    OpenCurrentParameter(simulator);
}

void StepModifiedList(Simulator& simulator, StepDirection direction) {
    OperatorState& op = simulator.Operator();
    op.ModifiedIndex = SteppedIndex(op.ModifiedIndex, op.ModifiedCount, direction);
}

void TurnDirection(Simulator& simulator, StepDirection /*either*/) {
    OperatorState& op = simulator.Operator();
    op.OperatorReverse = !op.OperatorReverse;
}

// RESET in the monitor list: group <-> number.
void SwitchMonitorPart(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    op.MonitorBrowsePart =
        op.MonitorBrowsePart == browse_part::kGroup ? browse_part::kNumber : browse_part::kGroup;
}

// RESET in the parameter list: letter -> digit -> number -> letter.
void SwitchParameterPart(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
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
void OpenReferenceEdit(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    const DriveState& drive = simulator.Drive();
    if (!drive.LocalMode && !drive.ReferenceFromOperator) {
        return;
    }
    if (!OpenParameter(simulator, kFrequencyReference1)) {
        op.EditValue = 0.0F;
    }
    op.EditCursor = kFirstReferenceCursor;
    op.Mode = M::kReferenceEdit;
}

// Enter on the direction display chooses the direction while the keypad runs the drive.
void OpenDirectionSelect(Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    if (drive.LocalMode || drive.RunFromOperator) {
        simulator.Operator().Mode = M::kDirectionSelect;
    }
}

void ExplainSetup(Simulator& simulator) {
    simulator.ShowMessage("Setup Group Parameters is currently not supported.");
}

void ExplainAutoTuning(Simulator& simulator) {
    simulator.ShowMessage("Motor Tuning is currently not supported.");
}

void OpenMonitorList(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    BuildLetters(simulator.Drive(), BrowseSource::Monitors, op.MonitorBrowse);
    if (op.MonitorBrowse.LetterCount > 0) {
        SelectFirstItem(simulator.Drive(), BrowseSource::Monitors, op.MonitorBrowse);
    }
    op.MonitorBrowsePart = browse_part::kNumber;
    op.Mode = M::kMonitorList;
    OpenCurrentMonitor(simulator);
}

void OpenParameterList(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    op.ParamBrowsePart = browse_part::kLetter;
    SelectFirstItem(simulator.Drive(), BrowseSource::Parameters, op.ParameterBrowse);
    op.Mode = M::kParameterList;
    OpenCurrentParameter(simulator);
}

// Enter in the monitor list: on a number shows its value, on the group works as RESET.
void EnterInMonitorList(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (op.MonitorBrowsePart == browse_part::kNumber) {
        op.Mode = M::kMonitorValue;
        OpenCurrentMonitor(simulator);
    } else {
        SwitchMonitorPart(simulator);
    }
}

// Enter in the parameter list: on a number opens it, elsewhere works as RESET.
void EnterInParameterList(Simulator& simulator) {
    if (simulator.Operator().ParamBrowsePart == browse_part::kNumber) {
        BeginParameterEdit(simulator);
    } else {
        SwitchParameterPart(simulator);
    }
}

void OpenModifiedEntry(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    const auto number = CurrentModifiedParameter(op);
    if (!number) {
        return;  // " nonE": nothing to open
    }
    op.EditCursor = kFirstDigitCursor;
    if (!OpenParameter(simulator, *number)) {
        op.EditValue = 0.0F;
    }
    op.Mode = M::kModifiedEdit;
}

// Esc in the monitor list: from the number to the group, from the group out of the list.
void EscInMonitorList(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (op.MonitorBrowsePart == browse_part::kNumber) {
        op.MonitorBrowsePart = browse_part::kGroup;
    } else if (op.MonitorBrowsePart == browse_part::kGroup) {
        BackDarkTo<M::kMonitorMenu>(simulator);
    }
}

// Esc in the parameter list: number -> digit -> letter -> out of the list.
void EscInParameterList(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (op.ParamBrowsePart == browse_part::kNumber) {
        op.ParamBrowsePart = browse_part::kDigit;
    } else if (op.ParamBrowsePart == browse_part::kDigit) {
        op.ParamBrowsePart = browse_part::kLetter;
    } else if (op.ParamBrowsePart == browse_part::kLetter) {
        BackDarkTo<M::kParameterMenu>(simulator);
    }
}

// Esc out of the reference edit: the reference display shows lit at once.
void LeaveReferenceEdit(Simulator& simulator) {
    simulator.Operator().Mode = M::kFrequencyReference;
    LightAllCharacters(simulator);
}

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
    const auto* row = std::find_if(kModeKeys.begin(), kModeKeys.end(),
                                   [mode](const ModeKeys& keys) { return keys.Mode == mode; });
    return row == kModeKeys.end() ? nullptr : row;
}

}  // namespace t4200
