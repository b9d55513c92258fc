/*
 * Turns the RUN and STOP keys into run commands and shows the resulting drive state on the RUN
 * lamp. Both keys share the power and alarm checks, but STOP sets its latches before them while
 * RUN does nothing until they pass. The latch also decides who drives the lamp: RunLampTick hands
 * it to the faster stop pattern and takes it back once the latch is gone.
 */
#include "operator/run_keys.h"

#include <string>

#include "drive/error_recovery.h"
#include "drive/input_functions.h"
#include "operator/keypad.h"
#include "operator/operator_keys.h"

namespace t4200 {

namespace {

constexpr std::int32_t kRunLedLastStep = 5;

// The checks RUN and STOP share; true when the key goes on.
bool KeypadAcceptsRunKey(const Keypad& keypad) {
    if (!keypad.Controls.MainPower) {
        keypad.Messages.push_back(std::string(kOperatorNeedsPower));
        return false;
    }
    // The key press that acknowledges an alarm is used up by it: RUN has to be pressed again to
    // start. With the power off the alarm stays pending, since that check returns first.
    if (keypad.Drive.AlarmPending) {
        AcknowledgeAlarm(keypad.Drive, keypad.Timers);
        return false;
    }
    return true;
}

}  // namespace

void PressRunKey(const Keypad& keypad) {
    if (keypad.Operator.KeypadBusy || !KeypadAcceptsRunKey(keypad)) {
        return;
    }
    DriveState& drive = keypad.Drive;
    if (drive.LocalMode || drive.RunFromOperator) {
        drive.ForwardRun = true;
    }
}

// STOP is never dead, not even while a refused value blinks: a stop key must stop the motor.
void PressStopKey(const Keypad& keypad) {
    DriveState& drive = keypad.Drive;
    drive.StopLatched = true;
    drive.StopKeyLatched = true;
    if (!KeypadAcceptsRunKey(keypad)) {
        return;
    }
    drive.ForwardRun = false;
    drive.ReverseRun = false;
}

void RunLampTick(const DriveState& drive, PanelIndications& shown, TimerScheduler& timers) {
    bool& lamp = shown.Lamps.Run;
    if (drive.StopLatched) {
        timers.SetEnabled(TimerId::RunLampStopPattern, true);
        return;
    }
    timers.SetEnabled(TimerId::RunLampStopPattern, false);
    // With this alarm the lamp blinks while no stop is in progress and is dark during one.
    if ((drive.ErrorFlags & kForwardReverseAlarmBit) != 0) {
        lamp = !drive.StopInProgress && !lamp;
    } else if (drive.StopInProgress) {
        lamp = !lamp;
    } else {
        lamp = drive.ForwardRun || drive.ReverseRun;
    }
}

void RunLampStopPatternStep(OperatorState& op, PanelIndications& shown) {
    // Steps 0 to 5 show dark, lit, dark, lit, dark, dark. The step is drawn before it advances,
    // and 5 goes back to 0.
    shown.Lamps.Run = op.RunLedStep == 1 || op.RunLedStep == 3;
    op.RunLedStep = op.RunLedStep >= kRunLedLastStep ? 0 : op.RunLedStep + 1;
}

}  // namespace t4200
