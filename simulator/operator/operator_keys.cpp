#include "operator/operator_keys.h"

#include <array>

#include "core/simulator.h"
#include "drive/error_recovery.h"
#include "operator/browse_lists.h"
#include "operator/display_text.h"
#include "operator/edit_keys.h"
#include "operator/modified_list.h"
#include "operator/monitor_display.h"
#include "operator/parameter_store.h"

namespace t4200 {

namespace {

namespace m = operator_mode;

enum class Key { Up, Down, Enter, Esc, Left, LoRe };

constexpr int kFirstDigitCursor = 16;
constexpr int kCheckedOperatorError = 2;  // ErrorKind of an error the setting checks hold
constexpr int kFirstReferenceCursor = 8;

// Up, Down and Enter hold the display tick and the control loop while they work, so that no
// tick sees a half-done change; every way out resumes them.
class HeldTimers {
public:
    explicit HeldTimers(Simulator& simulator) : timers_(simulator.Timers()) {
        for (std::size_t i = 0; i < kHeld.size(); ++i) {
            was_enabled_[i] = timers_.Enabled(kHeld[i]);
            timers_.SetEnabled(kHeld[i], false);
        }
    }
    ~HeldTimers() {
        for (std::size_t i = 0; i < kHeld.size(); ++i) {
            timers_.SetEnabled(kHeld[i], was_enabled_[i]);
        }
    }
    HeldTimers(const HeldTimers&) = delete;
    HeldTimers& operator=(const HeldTimers&) = delete;

private:
    static constexpr std::array kHeld = {TimerId::MainTimer, TimerId::ControlLoopTimer};
    TimerScheduler& timers_;
    std::array<bool, kHeld.size()> was_enabled_{};
};

// What every key does first; true when the key goes on to its move.
bool PassesPreamble(Simulator& simulator, Key key) {
    DriveState& drive = simulator.Drive();
    OperatorState& op = simulator.Operator();
    const bool step_key = key == Key::Up || key == Key::Down;
    if (!simulator.Panel().MainPower.Active) {
        if (step_key) {
            simulator.ShowMessage(std::string(kOperatorNeedsPower));
        }
        return false;
    }
    if (step_key && op.Mode == m::kFrequencyReference) {
        drive.ShowError = false;  // the menus take the display from the error
    }
    if (key == Key::Enter) {
        LightAllCharacters(simulator);
    }
    if (key == Key::Left) {
        if (drive.AlarmPending || (drive.FaultActive && drive.ErrorKind != kCheckedOperatorError)) {
            ResetKeyRecovery(simulator);
            return false;
        }
        return true;
    }
    if (drive.AlarmPending) {
        AcknowledgeAlarm(simulator);
        return false;
    }
    return true;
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

// The top ring 0 ... 9; the verify menu is left out while no parameter is modified.
std::int32_t RingStep(std::int32_t mode, StepDirection direction, std::int32_t modified_count) {
    const bool next = direction == StepDirection::Next;
    std::int32_t to =
        next ? (mode >= m::kLastOfRing ? 0 : mode + 1) : (mode <= 0 ? m::kLastOfRing : mode - 1);
    if (to == m::kVerifyMenu && modified_count == 0) {
        to = next ? m::kSetupMenu : m::kMonitorMenu;
    }
    return to;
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

void StepKey(Simulator& simulator, Key key) {
    OperatorState& op = simulator.Operator();
    if (op.KeypadBusy) {
        return;
    }
    HeldTimers held(simulator);
    if (!PassesPreamble(simulator, key)) {
        return;
    }
    const StepDirection direction = key == Key::Up ? StepDirection::Next : StepDirection::Previous;
    switch (op.Mode) {
        case m::kMonitorList:
            StepMonitorList(simulator, direction);
            break;
        case m::kParameterList:
            StepParameterList(simulator, direction);
            break;
        case m::kParameterEdit:
        case m::kModifiedEdit:
        case m::kReferenceEdit:
            EditStepKey(simulator, direction);
            break;
        case m::kModifiedList:
            op.ModifiedIndex = SteppedIndex(op.ModifiedIndex, op.ModifiedCount, direction);
            break;
        case m::kDirectionSelect:
            op.OperatorReverse = !op.OperatorReverse;
            break;
        default:
            if (op.Mode >= 0 && op.Mode <= m::kLastOfRing) {
                op.Mode = RingStep(op.Mode, direction, op.ModifiedCount);
            }
            break;
    }
    if (op.Mode < m::kMonitorList) {
        DarkenAllCharacters(simulator);  // the new menu's blink starts dark
    }
}

// Left in the monitor list: group <-> number.
void SwitchMonitorPart(OperatorState& op) {
    op.MonitorBrowsePart =
        op.MonitorBrowsePart == browse_part::kGroup ? browse_part::kNumber : browse_part::kGroup;
}

// Left in the parameter list: letter -> digit -> number -> letter.
void SwitchParameterPart(OperatorState& op) {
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

void EnterMonitorList(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    BuildLetters(simulator.Drive(), BrowseSource::Monitors, op.MonitorBrowse);
    if (op.MonitorBrowse.LetterCount > 0) {
        SelectFirstItem(simulator.Drive(), BrowseSource::Monitors, op.MonitorBrowse);
    }
    op.MonitorBrowsePart = browse_part::kNumber;
    op.Mode = m::kMonitorList;
    OpenCurrentMonitor(simulator);
}

void EnterParameterList(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    op.ParamBrowsePart = browse_part::kLetter;
    SelectFirstItem(simulator.Drive(), BrowseSource::Parameters, op.ParameterBrowse);
    op.Mode = m::kParameterList;
    OpenCurrentParameter(simulator);
}

void EnterModifiedEntry(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    const auto number = CurrentModifiedParameter(op);
    if (!number) {
        return;  // " nonE": nothing to open
    }
    op.EditCursor = kFirstDigitCursor;
    if (!OpenParameter(simulator, *number)) {
        op.EditValue = 0.0F;
    }
    op.Mode = m::kModifiedEdit;
}

void EnterInMode(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    const DriveState& drive = simulator.Drive();
    switch (op.Mode) {
        case m::kFrequencyReference:
            if (drive.LocalMode || drive.ReferenceFromOperator) {
                if (!OpenParameter(simulator, kFrequencyReference1)) {
                    op.EditValue = 0.0F;
                }
                op.EditCursor = kFirstReferenceCursor;
                op.Mode = m::kReferenceEdit;
            }
            break;
        case m::kDirection:
            if (drive.LocalMode || drive.RunFromOperator) {
                op.Mode = m::kDirectionSelect;
            }
            break;
        case m::kMonitorMenu:
            EnterMonitorList(simulator);
            break;
        case m::kVerifyMenu:
            op.Mode = m::kModifiedList;
            break;
        case m::kSetupMenu:
            simulator.ShowMessage("Setup Group Parameters is currently not supported.");
            break;
        case m::kParameterMenu:
            EnterParameterList(simulator);
            break;
        case m::kAutoTuningMenu:
            simulator.ShowMessage("Motor Tuning is currently not supported.");
            break;
        case m::kMonitorList:
            if (op.MonitorBrowsePart == browse_part::kNumber) {
                op.Mode = m::kMonitorValue;
                OpenCurrentMonitor(simulator);
            } else {
                SwitchMonitorPart(op);
            }
            break;
        case m::kParameterList:
            if (op.ParamBrowsePart == browse_part::kNumber) {
                BeginParameterEdit(simulator);
            } else {
                SwitchParameterPart(op);
            }
            break;
        case m::kParameterEdit:
        case m::kModifiedEdit:
        case m::kReferenceEdit:
            EditEnterKey(simulator);
            break;
        case m::kModifiedList:
            EnterModifiedEntry(simulator);
            break;
        case m::kDirectionSelect:
            op.Mode = m::kDirection;
            break;
        default:
            break;
    }
}

}  // namespace

void UpKeyClick(Simulator& simulator) {
    StepKey(simulator, Key::Up);
}

void DownkeyClick(Simulator& simulator) {
    StepKey(simulator, Key::Down);
}

void EnterKeyClick(Simulator& simulator) {
    if (simulator.Operator().KeypadBusy) {
        return;
    }
    HeldTimers held(simulator);
    if (PassesPreamble(simulator, Key::Enter)) {
        EnterInMode(simulator);
    }
}

void EscKeyClick(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (op.KeypadBusy || !PassesPreamble(simulator, Key::Esc)) {
        return;
    }
    switch (op.Mode) {
        case m::kMonitorList:
            if (op.MonitorBrowsePart == browse_part::kNumber) {
                op.MonitorBrowsePart = browse_part::kGroup;
            } else if (op.MonitorBrowsePart == browse_part::kGroup) {
                op.Mode = m::kMonitorMenu;
                DarkenAllCharacters(simulator);
            }
            return;
        case m::kParameterList:
            if (op.ParamBrowsePart == browse_part::kNumber) {
                op.ParamBrowsePart = browse_part::kDigit;
            } else if (op.ParamBrowsePart == browse_part::kDigit) {
                op.ParamBrowsePart = browse_part::kLetter;
            } else if (op.ParamBrowsePart == browse_part::kLetter) {
                op.Mode = m::kParameterMenu;
                DarkenAllCharacters(simulator);
            }
            return;
        case m::kParameterEdit:
            op.Mode = m::kParameterList;
            DarkenAllCharacters(simulator);
            return;
        case m::kMonitorValue:
            op.Mode = m::kMonitorList;
            DarkenAllCharacters(simulator);
            return;
        case m::kModifiedList:
            op.Mode = m::kVerifyMenu;
            DarkenAllCharacters(simulator);
            return;
        case m::kModifiedEdit:
            op.Mode = m::kModifiedList;
            DarkenAllCharacters(simulator);
            return;
        case m::kReferenceEdit:
            op.Mode = m::kFrequencyReference;
            LightAllCharacters(simulator);
            return;
        default:
            if (op.Mode >= m::kDirection && op.Mode <= m::kLastOfRing) {
                op.Mode = m::kFrequencyReference;
            }
            return;
    }
}

void LeftKeyClick(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (op.KeypadBusy || !PassesPreamble(simulator, Key::Left)) {
        return;
    }
    switch (op.Mode) {
        case m::kMonitorList:
            SwitchMonitorPart(op);
            return;
        case m::kParameterList:
            SwitchParameterPart(op);
            return;
        case m::kParameterEdit:
        case m::kModifiedEdit:
        case m::kReferenceEdit:
            EditLeftKey(simulator);
            return;
        default:
            return;
    }
}

void LOREKEYClick(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (op.KeypadBusy || !PassesPreamble(simulator, Key::LoRe)) {
        return;
    }
    DriveState& drive = simulator.Drive();
    if (!drive.ForwardRun && !drive.ReverseRun && op.Mode < m::kVerifyMenu) {
        drive.LocalMode = !drive.LocalMode;
    }
}

}  // namespace t4200
