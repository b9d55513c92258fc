#pragma once

namespace t4200 {

class Simulator;

// One speed-ramp tick: moves OutputFrequency toward the target the control loop left.
void RampTick(Simulator& simulator);

}  // namespace t4200
