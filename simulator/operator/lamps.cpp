#include "operator/lamps.h"

#include <algorithm>

#include "core/simulator.h"

namespace t4200 {

namespace {

constexpr int kCheckedOperatorError = 2;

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

void SwitchOperatorLamps(Simulator& simulator) {
    Panel& panel = simulator.Panel();
    const DriveState& drive = simulator.Drive();
    panel.DRVLED.Active = IsDriveMode(simulator.Operator().Mode);
    panel.LOCAL_REMOTE_LED.Active = drive.LocalMode || drive.ReferenceFromOperator;
    if (drive.FaultActive && drive.ErrorKind != kCheckedOperatorError) {
        panel.ALMLED.Active = true;
    } else if (!drive.FaultActive && !AnyAlarm(drive)) {
        panel.ALMLED.Active = false;
    }
}

void AlarmLampBlinkStep(Simulator& simulator) {
    Panel& panel = simulator.Panel();
    const DriveState& drive = simulator.Drive();
    Lamp& lamp = panel.ALMLED;
    if (drive.FaultActive) {
        lamp.Active = drive.ErrorKind != kCheckedOperatorError || !lamp.Active;
    } else if (AnyAlarm(drive)) {
        if (IsAlarmShown(drive)) {
            lamp.Active = std::none_of(panel.DIS.begin(), panel.DIS.end(),
                                       [](const DisplayCell& cell) { return cell.PowerOff; });
        } else {
            lamp.Active = !lamp.Active;
        }
    } else {
        lamp.Active = false;
    }
}

}  // namespace t4200
