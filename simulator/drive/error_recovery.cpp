/*
 * Takes errors and alarms off the display and brings alarms back, by changing flags in DriveState
 * and stopping the re-display timer.
 */
#include "drive/error_recovery.h"
#include "drive/setting_checks.h"

#include "parameters/drive_state.h"
#include "state/timer_scheduler.h"

namespace t4200 {

void AcknowledgeAlarm(DriveState& drive, TimerScheduler& timers) {
    drive.AlarmPending = false;
    timers.SetEnabled(TimerId::AlarmRedisplay, false);
}

void ClearError(DriveState& drive) {
    drive.ErrorKind = 0;
    drive.ShowError = false;
    drive.FaultActive = false;
}

// One press does one step: with an alarm pending, an active fault stays and needs another press.
void ResetKeyRecovery(DriveState& drive, TimerScheduler& timers) {
    if (drive.AlarmPending) {
        AcknowledgeAlarm(drive, timers);
    } else if (drive.FaultActive && drive.ErrorKind != kCheckedOperatorError) {
        ClearError(drive);
    }
}

void AlarmRedisplayTick(DriveState& drive, TimerScheduler& timers) {
    timers.SetEnabled(TimerId::AlarmRedisplay, false);
    drive.AlarmPending = true;
}

}  // namespace t4200
