#pragma once

namespace t4200 {

struct DriveState;
struct PanelControls;
class TimerScheduler;

// While an error is active and the hardwire baseblock is closed, the run commands are dropped
// every display tick.
void DropRunCommandsOnFault(DriveState& drive, const PanelControls& controls);

// The faults and alarms the simulation raises by itself, once per display tick while the power
// is on: the oL1 trip when overload_trip, the oH2 alarm, the external faults and their alarms.
bool RaiseSimulatedErrors(DriveState& drive, const PanelControls& controls, TimerScheduler& timers,
                          bool overload_trip);

// Makes the error the active one; a new error switches the display to it.
bool RaiseFault(DriveState& drive, int error_kind, int code);

}  // namespace t4200
