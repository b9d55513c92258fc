#pragma once

#include "core/simulator.h"
#include "exercises/exercise.h"

namespace t4200 {

// Puts a started simulator into an exercise's start state, in the order a trainer would at the
// real drive: parameters, terminal board, knobs, main power, a while of running, then the fault.
void ApplyStartState(Simulator& simulator, const StartState& start);

}  // namespace t4200
