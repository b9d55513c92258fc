/*
 * Carries out a press of an operator key. A press is dropped while the keypad is busy; otherwise
 * it goes through a shared preamble, which may use it up for missing power, an alarm or a fault,
 * and then runs the action listed for the current mode. LO/RE is the exception: its table entry is
 * only a permission, and the switch itself is made here.
 */
#include "operator/operator_keys.h"
#include "drive/setting_checks.h"

#include <array>

#include "drive/error_recovery.h"
#include "operator/display_text.h"
#include "operator/keypad.h"
#include "operator/keypad_transitions.h"

namespace t4200 {

namespace {

enum class Key { Up, Down, Enter, Esc, Reset, LocalRemote };


// Up, Down and Enter hold the display tick and the control loop while they work, so that no
// tick sees a half-done change; every way out resumes them.
class HeldTimers {
public:
    // Notes the state of each timer before stopping it, so one that was already off stays off
    // afterwards. The destructor writes these states back, which also overrides any change an
    // action makes to the two timers in between.
    explicit HeldTimers(const Keypad& keypad) : timers_(keypad.Timers) {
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
    static constexpr std::array kHeld = {TimerId::DisplayCycle, TimerId::ControlLoop};
    TimerScheduler& timers_;
    std::array<bool, kHeld.size()> was_enabled_{};
};

// What every key does first; true when the key goes on to its move.
bool PassesPreamble(const Keypad& keypad, Key key) {
    DriveState& drive = keypad.Drive;
    OperatorState& op = keypad.Operator;
    const bool step_key = key == Key::Up || key == Key::Down;
    // Without main power no key goes any further, but only Up and Down explain why with a message.
    if (!keypad.Controls.MainPower) {
        if (step_key) {
            keypad.Messages.push_back(std::string(kOperatorNeedsPower));
        }
        return false;
    }
    if (step_key && op.Mode == OperatorMode::kFrequencyReference) {
        drive.ShowError = false;  // the menus take the display from the error
    }
    if (key == Key::Enter) {
        // This comes before the alarm check, so Enter lights the characters even when the press
        // only acknowledges an alarm.
        LightAllCharacters(keypad.Indications);
    }
    if (key == Key::Reset) {
        // A pending alarm or a real fault uses up the press for recovery. An error found by the
        // setting checks does not, so RESET can still shift the digit in the edit that has to be
        // corrected.
        if (drive.AlarmPending || (drive.FaultActive && drive.ErrorKind != kCheckedOperatorError)) {
            ResetKeyRecovery(keypad.Drive, keypad.Timers);
            return false;
        }
        return true;
    }
    // For the keys other than RESET, the first press with an alarm pending only acknowledges it;
    // the mode's action needs another press.
    if (drive.AlarmPending) {
        AcknowledgeAlarm(keypad.Drive, keypad.Timers);
        return false;
    }
    return true;
}

// Runs the key's action of the current mode, if it has one there.
template <typename Action, typename... Args>
void RunInMode(const Keypad& keypad, Action ModeKeys::*action, Args... args) {
    if (const ModeKeys* keys = KeysOf(keypad.Operator.Mode)) {
        if (const Action run = keys->*action) {
            run(keypad, args...);
        }
    }
}

void StepKey(const Keypad& keypad, Key key) {
    OperatorState& op = keypad.Operator;
    if (op.KeypadBusy) {
        return;
    }
    // Created after the busy check, so a dropped press leaves the timers alone, and kept to the
    // end of the function, so the darkening below is covered too.
    HeldTimers held(keypad);
    if (!PassesPreamble(keypad, key)) {
        return;
    }
    const StepDirection direction = key == Key::Up ? StepDirection::Next : StepDirection::Previous;
    RunInMode(keypad, &ModeKeys::Step, direction);
    // The action may have changed the mode, and op refers to the live state, so this tests the
    // mode just entered.
    if (IsInTopRing(op.Mode)) {
        DarkenAllCharacters(keypad.Indications);  // the new menu's blink starts dark
    }
}

}  // namespace

void PressUpKey(const Keypad& keypad) {
    StepKey(keypad, Key::Up);
}

void PressDownKey(const Keypad& keypad) {
    StepKey(keypad, Key::Down);
}

void PressEnterKey(const Keypad& keypad) {
    if (keypad.Operator.KeypadBusy) {
        return;
    }
    HeldTimers held(keypad);
    if (PassesPreamble(keypad, Key::Enter)) {
        RunInMode(keypad, &ModeKeys::Enter);
    }
}

void PressEscKey(const Keypad& keypad) {
    if (!keypad.Operator.KeypadBusy && PassesPreamble(keypad, Key::Esc)) {
        RunInMode(keypad, &ModeKeys::Esc);
    }
}

void PressResetKey(const Keypad& keypad) {
    if (!keypad.Operator.KeypadBusy && PassesPreamble(keypad, Key::Reset)) {
        RunInMode(keypad, &ModeKeys::Reset);
    }
}

void PressLocalRemoteKey(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    if (op.KeypadBusy || !PassesPreamble(keypad, Key::LocalRemote)) {
        return;
    }
    DriveState& drive = keypad.Drive;
    const ModeKeys* keys = KeysOf(op.Mode);
    // A run in either direction blocks the switch, and the press then ends without a message.
    if (!drive.ForwardRun && !drive.ReverseRun && keys != nullptr && keys->LocalRemote) {
        drive.LocalMode = !drive.LocalMode;
    }
}

}  // namespace t4200
