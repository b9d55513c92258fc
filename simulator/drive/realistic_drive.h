#pragma once

namespace t4200 {

struct DriveState;
struct PanelControls;
struct PanelIndications;

// The realistic drive's part of the display tick with the main power on, in place of the
// original's motor outputs: stall prevention on the ramp's output, slip and torque
// compensation, the V/f pattern, the motor and its load over one tick, the DC bus, the outputs,
// and the trips they call for (oC, ov, oL2), raised through the common fault path. True when
// it raised a new error.
bool RealisticDriveTick(DriveState& drive, const PanelControls& controls, PanelIndications& shown);

}  // namespace t4200
