#include "drive/error_recovery.h"

#include "core/simulator.h"

namespace t4200 {

namespace {
constexpr int kCheckedOperatorError = 2;
}  // namespace

void AcknowledgeAlarm(Simulator& simulator) {
    simulator.Drive().AlarmPending = false;
    simulator.Timers().SetEnabled(TimerId::AlarmRedisplay, false);
}

void ClearError(Simulator& simulator) {
    DriveState& drive = simulator.Drive();
    drive.ErrorKind = 0;
    drive.ShowError = false;
    drive.FaultActive = false;
}

void ResetKeyRecovery(Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    if (drive.AlarmPending) {
        AcknowledgeAlarm(simulator);
    } else if (drive.FaultActive && drive.ErrorKind != kCheckedOperatorError) {
        ClearError(simulator);
    }
}

void AlarmRedisplayTick(Simulator& simulator) {
    simulator.Timers().SetEnabled(TimerId::AlarmRedisplay, false);
    simulator.Drive().AlarmPending = true;
}

}  // namespace t4200
