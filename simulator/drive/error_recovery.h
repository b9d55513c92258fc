#pragma once

namespace t4200 {

class Simulator;

// A key of the operator acknowledges a pending alarm: the alarm leaves the display and comes
// back 15 s later while its cause lasts.
void AcknowledgeAlarm(Simulator& simulator);

// What the RESET key does to the error state while the power is on: acknowledge a pending
// alarm, else reset an active error unless it is an operator error the setting checks hold.
void ResetKeyRecovery(Simulator& simulator);

// Clears the active error, whatever its kind (RESET, fault-reset input).
void ClearError(Simulator& simulator);

// The alarm re-display timer: shows a lasting alarm again.
void AlarmRedisplayTick(Simulator& simulator);

}  // namespace t4200
