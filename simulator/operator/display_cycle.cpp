/*
 * Redraws the keypad once per tick: first the characters, then one step of the blinking, then the
 * text labels. An error to be shown comes before an alarm, and an alarm before the display of the
 * current mode. Drawing looks up the error and alarm descriptions and leaves them in the operator
 * state, where the labels pick them up in the same tick. Without power a separate tick blanks the
 * panel and resets the mode.
 */
#include "operator/display_cycle.h"

#include "drive/error_lists.h"
#include "drive/input_functions.h"
#include "operator/display_text.h"
#include "operator/keypad.h"
#include "operator/lamps.h"
#include "operator/mode_display.h"

namespace t4200 {

namespace {

constexpr int kBlinkStepTicks = 36;  // a blinking cell changes every 37th tick
constexpr std::uint16_t kBaseblockAlarm = 1;
constexpr std::uint16_t kOverheatAlarm = 25;
constexpr std::uint16_t kForwardReverseAlarm = 7;

// The error kind chooses the list in which the code is looked up, so one code can mean different
// errors. An unknown kind returns early and leaves the characters and the description as they
// were.
void ShowActiveError(const Keypad& keypad) {
    const DriveState& drive = keypad.Drive;
    ErrorList list = ErrorList::Fault;
    switch (drive.ErrorKind) {
        case 0:
            list = ErrorList::Fault;
            break;
        case 1:
            list = ErrorList::AutoTuning;
            break;
        case 2:
        case 3:
            list = ErrorList::OperatorError;
            break;
        default:
            return;
    }
    const ErrorText error = LookUpError(list, drive.ErrorCode);
    keypad.Operator.ErrorDescription = error.Description;
    ShowDisplayText(keypad.Operator, keypad.Indications, error.Display, kNoOverrides, kNoBlink,
                    keypad.Operator.EditDigits);
}

void ShowAlarm(const Keypad& keypad) {
    const DriveState& drive = keypad.Drive;
    std::uint16_t code = drive.AlarmCode;
    // Conditions in force now override the stored alarm code, the first match winning: with the
    // baseblock and overheat inputs both in force, code 1 is shown and not 25.
    if (BaseblockInputInForce(drive)) {
        code = kBaseblockAlarm;
    } else if (InForce(drive, InputFlag::OverheatAlarm)) {
        code = kOverheatAlarm;
    } else if ((drive.ErrorFlags & kForwardReverseAlarmBit) != 0) {
        code = kForwardReverseAlarm;
    }
    const ErrorText alarm = LookUpError(ErrorList::Alarm, code);
    keypad.Operator.AlarmDescription = alarm.Description;
    ShowDisplayText(keypad.Operator, keypad.Indications, alarm.Display, kNoOverrides, kBlinkAll);
}

void DrawContent(const Keypad& keypad) {
    DriveState& drive = keypad.Drive;
    if (drive.ShowError) {
        ShowActiveError(keypad);
    } else if (IsAlarmShown(drive)) {
        ShowAlarm(keypad);
    } else {
        // An alarm that exists but is not shown at present starts the timer for showing it again,
        // while the mode is drawn meanwhile.
        if (drive.AlarmCondition) {
            keypad.Timers.SetEnabled(TimerId::AlarmRedisplay, true);
        }
        if (keypad.Operator.Mode == OperatorMode::kFrequencyReference && drive.FaultActive) {
            drive.ShowError = true;  // back in mode 0 the active error returns from the next tick
        } else {
            DrawMode(keypad);
            // The lamp is only switched on here; leaving this mode does not clear it in this
            // function.
            if (keypad.Operator.Mode == OperatorMode::kOutputFrequency) {
                keypad.Indications.Lamps.OutputFrequency = true;
            }
        }
    }
}

void BlinkStep(const Keypad& keypad) {
    OperatorState& op = keypad.Operator;
    const TimerScheduler& timers = keypad.Timers;
    if (timers.Enabled(TimerId::EndConfirmationBlink) ||
        timers.Enabled(TimerId::AboveMaximumBlink) || timers.Enabled(TimerId::BelowMinimumBlink)) {
        op.BlinkTickCounter = 0;  // those timers blink the whole display themselves
        return;
    }
    // The counter runs from 0 to 36 in 36 ticks, and the next tick does the step and starts again
    // from 0.
    if (op.BlinkTickCounter < kBlinkStepTicks) {
        ++op.BlinkTickCounter;
        return;
    }
    auto& cells = keypad.Indications.Cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A flagged cell toggles, and a cell without the flag is lit, so one that was dark when
        // its blinking ended comes back at the next step.
        cells[i].PowerOff = op.BlinkFlags[i] && !cells[i].PowerOff;
    }
    AlarmLampBlinkStep(keypad.Drive, keypad.Indications);
    op.BlinkTickCounter = 0;
}

// Tests FaultActive and not ShowError, so the labels keep naming the fault while the characters
// show something else.
void WriteLabels(const Keypad& keypad) {
    const DriveState& drive = keypad.Drive;
    const OperatorState& op = keypad.Operator;
    PanelIndications& shown = keypad.Indications;
    if (drive.FaultActive) {
        shown.StatusText = "Drive Fault";
        shown.InformationText = op.ErrorDescription;
    } else if (IsAlarmShown(drive)) {
        shown.StatusText = "Drive Alarm";
        shown.InformationText = op.AlarmDescription;
    } else {
        shown.StatusText = StatusText(op.Mode);
        WriteInfoText(op, shown.InformationText);
    }
}

}  // namespace

// WriteLabels has to follow DrawContent, or a new error or alarm would be labelled with the
// previous description for one tick.
void KeypadPoweredTick(const Keypad& keypad) {
    DrawContent(keypad);
    BlinkStep(keypad);
    WriteLabels(keypad);
}

// Resets the mode as well as the panel, so the keypad starts in the frequency reference mode when
// power returns.
void KeypadUnpoweredTick(OperatorState& op, PanelIndications& shown) {
    ShowDisplayText(op, shown, "      ");
    op.Mode = OperatorMode::kFrequencyReference;
    KeypadLamps& lamps = shown.Lamps;
    // Goes through pointers so that the lamps themselves are cleared; a list of bool values would
    // clear copies.
    for (bool* lamp :
         {&lamps.OutputFrequency, &lamps.Drive, &lamps.Alarm, &lamps.Reverse, &lamps.LocalRemote}) {
        *lamp = false;
    }
    shown.StatusText =
        "Drive is currently turned Off, to turn the drive On click on the Main Power button.";
    shown.InformationText.clear();
}

}  // namespace t4200
