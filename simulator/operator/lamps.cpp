/*
 * Derives the panel lamps from the drive state and the operator mode. Both lamp functions write
 * the alarm lamp: the per-tick one sets it only for a steady fault or for no trouble at all, and
 * leaves it untouched in the cases where the blink step makes it flash.
 */
#include "operator/lamps.h"
#include "drive/setting_checks.h"

#include <algorithm>

#include "operator/operator_state.h"
#include "parameters/drive_state.h"
#include "state/panel_indications.h"

namespace t4200 {

namespace {

bool IsDriveMode(OperatorMode mode) {
    return (mode >= OperatorMode::kFrequencyReference && mode <= OperatorMode::kMonitorMenu) ||
           mode == OperatorMode::kMonitorList || mode == OperatorMode::kMonitorValue;
}

bool AnyAlarm(const DriveState& drive) {
    return drive.AlarmCondition || drive.AlarmButtonHeld || drive.ExternalFaultAlarm;
}

}  // namespace

bool IsAlarmShown(const DriveState& drive) {
    return drive.AlarmPending || drive.AlarmButtonShowing || drive.ExternalFaultAlarm;
}

void SwitchOperatorLamps(OperatorMode mode, const DriveState& drive, PanelIndications& shown) {
    if (mode != OperatorMode::kOutputFrequency) {
        shown.Lamps.OutputFrequency = false;
    }
    shown.Lamps.Drive = IsDriveMode(mode);
    shown.Lamps.LocalRemote = drive.LocalMode || drive.ReferenceFromOperator;
    if (drive.FaultActive && drive.ErrorKind != kCheckedOperatorError) {
        shown.Lamps.Alarm = true;
    } else if (!drive.FaultActive && !AnyAlarm(drive)) {
        shown.Lamps.Alarm = false;
    }
}

void AlarmLampBlinkStep(const DriveState& drive, PanelIndications& shown) {
    bool& lamp = shown.Lamps.Alarm;
    if (drive.FaultActive) {
        lamp = drive.ErrorKind != kCheckedOperatorError || !lamp;
    } else if (AnyAlarm(drive)) {
        if (IsAlarmShown(drive)) {
            // One powered-off cell is enough to put the lamp out, which keeps it in step with the
            // blinking text.
            lamp = std::none_of(shown.Cells.begin(), shown.Cells.end(),
                                [](const DisplayCell& cell) { return cell.PowerOff; });
        } else {
            // The alarm still holds but its text is not on the display, so there are no cells to
            // follow and the lamp toggles by itself.
            lamp = !lamp;
        }
    } else {
        lamp = false;
    }
}

}  // namespace t4200
