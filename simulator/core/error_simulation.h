#pragma once

namespace t4200 {

class Simulator;

// The four "Simulate" controls of the fault page. Each refuses with a message box while the
// main power is off.
void SimulateFault(Simulator& simulator);
void SimulateAutoTuningError(Simulator& simulator);
void HoldAlarm(Simulator& simulator);
void ReleaseAlarm(Simulator& simulator);
void HoldOperatorError(Simulator& simulator);
void ReleaseOperatorError(Simulator& simulator);

}  // namespace t4200
