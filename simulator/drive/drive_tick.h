#pragma once

namespace t4200 {

struct DriveState;
struct PanelControls;
struct PanelIndications;
class TimerScheduler;

// The drive's part of the 10 ms display tick with the main power on, before the keypad draws:
// the outputs powered, the run commands dropped on a fault, the PID held while stopped, the
// motor model, and the run direction the keypad chose while the keypad gives the run command.
// True when the realistic drive tripped with a new error.
bool PoweredDriveTick(DriveState& drive, const PanelControls& controls, PanelIndications& shown,
                      bool keypad_reverse);

// Then, once the keypad's lamps are set: the overload check and the simulated errors. True when
// an error is new, so that the keypad shows it at once.
bool DriveProtectionTick(DriveState& drive, const PanelControls& controls, PanelIndications& shown,
                         TimerScheduler& timers);

// The display tick with the main power off: no run command, motor, output LEDs and outputs dark.
void UnpoweredDriveTick(DriveState& drive, PanelIndications& shown);

}  // namespace t4200
