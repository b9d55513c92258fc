#include "operator/operator_keys.h"

#include <array>

#include "core/simulator.h"
#include "drive/error_recovery.h"
#include "operator/display_text.h"
#include "operator/keypad_transitions.h"

namespace t4200 {

namespace {

enum class Key { Up, Down, Enter, Esc, Reset, LocalRemote };

constexpr int kCheckedOperatorError = 2;  // ErrorKind of an error the setting checks hold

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
    static constexpr std::array kHeld = {TimerId::DisplayCycle, TimerId::ControlLoop};
    TimerScheduler& timers_;
    std::array<bool, kHeld.size()> was_enabled_{};
};

// What every key does first; true when the key goes on to its move.
bool PassesPreamble(Simulator& simulator, Key key) {
    DriveState& drive = simulator.Drive();
    OperatorState& op = simulator.Operator();
    const bool step_key = key == Key::Up || key == Key::Down;
    if (!simulator.Controls().MainPower) {
        if (step_key) {
            simulator.ShowMessage(std::string(kOperatorNeedsPower));
        }
        return false;
    }
    if (step_key && op.Mode == OperatorMode::kFrequencyReference) {
        drive.ShowError = false;  // the menus take the display from the error
    }
    if (key == Key::Enter) {
        LightAllCharacters(simulator);
    }
    if (key == Key::Reset) {
        if (drive.AlarmPending || (drive.FaultActive && drive.ErrorKind != kCheckedOperatorError)) {
            ResetKeyRecovery(simulator.Drive(), simulator.Timers());
            return false;
        }
        return true;
    }
    if (drive.AlarmPending) {
        AcknowledgeAlarm(simulator.Drive(), simulator.Timers());
        return false;
    }
    return true;
}

// Runs the key's action of the current mode, if it has one there.
template <typename Action, typename... Args>
void RunInMode(Simulator& simulator, Action ModeKeys::*action, Args... args) {
    if (const ModeKeys* keys = KeysOf(simulator.Operator().Mode)) {
        if (const Action run = keys->*action) {
            run(simulator, args...);
        }
    }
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
    RunInMode(simulator, &ModeKeys::Step, direction);
    if (IsInTopRing(op.Mode)) {
        DarkenAllCharacters(simulator);  // the new menu's blink starts dark
    }
}

}  // namespace

void PressUpKey(Simulator& simulator) {
    StepKey(simulator, Key::Up);
}

void PressDownKey(Simulator& simulator) {
    StepKey(simulator, Key::Down);
}

void PressEnterKey(Simulator& simulator) {
    if (simulator.Operator().KeypadBusy) {
        return;
    }
    HeldTimers held(simulator);
    if (PassesPreamble(simulator, Key::Enter)) {
        RunInMode(simulator, &ModeKeys::Enter);
    }
}

void PressEscKey(Simulator& simulator) {
    if (!simulator.Operator().KeypadBusy && PassesPreamble(simulator, Key::Esc)) {
        RunInMode(simulator, &ModeKeys::Esc);
    }
}

void PressResetKey(Simulator& simulator) {
    if (!simulator.Operator().KeypadBusy && PassesPreamble(simulator, Key::Reset)) {
        RunInMode(simulator, &ModeKeys::Reset);
    }
}

void PressLocalRemoteKey(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (op.KeypadBusy || !PassesPreamble(simulator, Key::LocalRemote)) {
        return;
    }
    DriveState& drive = simulator.Drive();
    const ModeKeys* keys = KeysOf(op.Mode);
    if (!drive.ForwardRun && !drive.ReverseRun && keys != nullptr && keys->LocalRemote) {
        drive.LocalMode = !drive.LocalMode;
    }
}

}  // namespace t4200
