/*
 * Puts simulated faults, auto-tuning errors, alarms and operator errors into the drive's state.
 * Starting one needs main power and a picked entry that has a record; otherwise the drive is left
 * alone. Faults and auto-tuning errors stay set after the click, while alarms and operator errors
 * have a release that takes back their flags. ErrorKind records who set an error, so a release can
 * recognise its own.
 */
#include "core/error_simulation.h"

#include <string>
#include <string_view>

#include "drive/error_lists.h"

namespace t4200 {

namespace {

constexpr int kFaultKind = 0;
constexpr int kAutoTuningKind = 1;
constexpr int kHeldOperatorErrorKind = 3;

// The buttons only work with the drive powered; otherwise they explain why.
bool PoweredOrExplain(const Keypad& keypad, std::string_view what) {
    if (keypad.Controls.MainPower) {
        return true;
    }
    keypad.Messages.push_back("To use the " + std::string(what) +
                              " simulation the Main Power Switch has to be in the ON position");
    return false;
}

void Inject(const Keypad& keypad, int kind, int picked, ErrorList list) {
    const ErrorRecord* selected = SelectedError(picked, list);
    // No record for the pick means nothing to inject, and no message is given.
    if (selected == nullptr) {
        return;
    }
    DriveState& drive = keypad.Drive;
    drive.ErrorCode = selected->Code;
    drive.ErrorKind = kind;
    drive.FaultActive = true;
    drive.ShowError = true;
    // The operator goes back to the frequency reference mode, whichever mode it was in.
    keypad.Operator.Mode = OperatorMode::kFrequencyReference;
}

}  // namespace

void SimulateFault(const Keypad& keypad) {
    if (PoweredOrExplain(keypad, "fault")) {
        Inject(keypad, kFaultKind, keypad.Controls.PickedFault, ErrorList::Fault);
    }
}

void SimulateAutoTuningError(const Keypad& keypad) {
    if (PoweredOrExplain(keypad, "auto-tuning error")) {
        Inject(keypad, kAutoTuningKind, keypad.Controls.PickedAutoTuningError,
               ErrorList::AutoTuning);
    }
}

void HoldAlarm(const Keypad& keypad) {
    if (!PoweredOrExplain(keypad, "alarm")) {
        return;
    }
    const ErrorRecord* selected = SelectedError(keypad.Controls.PickedAlarm, ErrorList::Alarm);
    if (selected == nullptr) {
        return;
    }
    DriveState& drive = keypad.Drive;
    drive.AlarmCode = static_cast<std::uint16_t>(selected->Code);
    drive.AlarmButtonHeld = true;
    drive.AlarmButtonShowing = true;
    // Stops the redisplay timer for the alarm now being held.
    keypad.Timers.SetEnabled(TimerId::AlarmRedisplay, false);
}

void ReleaseAlarm(const Keypad& keypad) {
    DriveState& drive = keypad.Drive;
    // A release without a hold does nothing, so it cannot clear AlarmButtonShowing by accident.
    // Power is not checked, which lets a hold end even if the power was switched off meanwhile.
    if (drive.AlarmButtonHeld) {
        drive.AlarmButtonHeld = false;
        drive.AlarmButtonShowing = false;
    }
}

void HoldOperatorError(const Keypad& keypad) {
    if (!PoweredOrExplain(keypad, "operator error")) {
        return;
    }
    const ErrorRecord* selected =
        SelectedError(keypad.Controls.PickedOperatorError, ErrorList::OperatorError);
    if (selected == nullptr) {
        return;
    }
    DriveState& drive = keypad.Drive;
    drive.ErrorCode = selected->Code;
    drive.FaultActive = true;
    drive.ErrorKind = kHeldOperatorErrorKind;
}

void ReleaseOperatorError(const Keypad& keypad) {
    DriveState& drive = keypad.Drive;
    // Only an error of kind 3 is cleared; a fault (0) or auto-tuning error (1) injected during the
    // hold survives the release. Resetting the kind to 0 makes a second release do nothing.
    if (drive.ErrorKind == kHeldOperatorErrorKind) {
        drive.FaultActive = false;
        drive.ShowError = false;
        drive.ErrorKind = 0;
    }
}

}  // namespace t4200
