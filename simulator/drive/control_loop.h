#pragma once

#include <random>

namespace t4200 {

struct DriveState;
struct PanelControls;
struct PanelIndications;
class TimerScheduler;

// The 10 ms control tick: run command, reference, ramp steps, PID, terminal functions, outputs,
// monitors and setting checks.
void ControlTick(DriveState& drive, const PanelControls& controls, PanelIndications& shown,
                 TimerScheduler& timers, std::mt19937& random);

}  // namespace t4200
