#pragma once

namespace t4200 {

class Simulator;

// The U1, U4 and U5 monitors the control loop writes each tick.
void WriteDriveMonitors(Simulator& simulator);

}  // namespace t4200
