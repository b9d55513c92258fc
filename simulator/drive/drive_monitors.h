#pragma once

#include <random>

namespace t4200 {

struct DriveState;
struct PanelControls;
struct PanelIndications;

// The U1, U4 and U5 monitors the control loop writes each tick.
void WriteDriveMonitors(DriveState& drive, const PanelControls& controls,
                        const PanelIndications& shown, std::mt19937& random);

}  // namespace t4200
