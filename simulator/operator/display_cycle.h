#pragma once

namespace t4200 {

class Simulator;

// The 10 ms display tick: runs the display-side steps of the drive simulation (motor model,
// overload check, raising of faults and alarms), then redraws the whole operator from the
// state: cells, points, lamps, labels and the blinking.
void DisplayTick(Simulator& simulator);

}  // namespace t4200
