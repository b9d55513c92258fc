#pragma once

namespace t4200 {

class Simulator;

// The 10 ms control tick: run command, reference, ramp steps, PID, terminal functions, outputs,
// monitors and setting checks.
void ControlTick(Simulator& simulator);

}  // namespace t4200
