#pragma once

namespace t4200 {

struct DriveState;
struct PanelControls;

// One speed-ramp tick: moves OutputFrequency toward the target the control loop left.
void RampTick(DriveState& drive, const PanelControls& controls);

}  // namespace t4200
