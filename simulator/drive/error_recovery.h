#pragma once

namespace t4200 {

struct DriveState;
class TimerScheduler;

// A key of the operator acknowledges a pending alarm: the alarm leaves the display and comes
// back 15 s later while its cause lasts.
void AcknowledgeAlarm(DriveState& drive, TimerScheduler& timers);

// What the RESET key does to the error state while the power is on: acknowledge a pending
// alarm, else reset an active error unless it is an operator error the setting checks hold.
void ResetKeyRecovery(DriveState& drive, TimerScheduler& timers);

// Clears the active error, whatever its kind (RESET, fault-reset input).
void ClearError(DriveState& drive);

// The alarm re-display timer: shows a lasting alarm again.
void AlarmRedisplayTick(DriveState& drive, TimerScheduler& timers);

}  // namespace t4200
