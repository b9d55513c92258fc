#pragma once

namespace t4200 {

class Simulator;

// While an error is active and the hardwire baseblock is closed, the run commands are dropped
// every display tick.
void DropRunCommandsOnFault(Simulator& simulator);

// The faults and alarms the simulation raises by itself, once per display tick while the power
// is on: the oL1 trip when overload_trip, the oH2 alarm, the external faults and their alarms.
void RaiseSimulatedErrors(Simulator& simulator, bool overload_trip);

// Makes the error the active one; a new error switches the display to it.
void RaiseFault(Simulator& simulator, int error_kind, int code);

}  // namespace t4200
