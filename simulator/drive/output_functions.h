#pragma once

#include "parameters/drive_state.h"

namespace t4200 {

struct PanelIndications;

// Whether the multi-function output with this H2 setting is on in this control tick. Timed
// functions (torque detection, timer function) move their delay counters here.
bool EvaluateOutputFunction(DriveState& drive, const PanelIndications& shown, int function);

// Counts the running delay counters on by 0.1 s and marks those whose delay has passed.
void OutputDelayTick(DriveState& drive);

// The torque-detection and timer-function counters stop when the power goes off.
void StopDelayCounters(DriveState& drive);

}  // namespace t4200
