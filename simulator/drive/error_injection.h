#pragma once

namespace t4200 {

class Simulator;

// The four "Simulate" controls of the fault page. Each refuses with a message box while the
// main power is off.
void FaultButtonClick(Simulator& simulator);
void AutotuneButtonClick(Simulator& simulator);
void AlarmButtonMouseDown(Simulator& simulator);
void AlarmButtonMouseUp(Simulator& simulator);
void OprAlarmButtonMouseDown(Simulator& simulator);
void OprAlarmButtonMouseUp(Simulator& simulator);

}  // namespace t4200
