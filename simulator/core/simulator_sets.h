#pragma once

#include <string_view>

#include "parameter_sets/set_load.h"

namespace t4200 {

class Simulator;

// Loads the text of a set file into the simulator's drive when the whole file is right, rebuilds
// the keypad's modified list, and reports what it changed.
LoadResult LoadParameterSet(Simulator& simulator, std::string_view text);

// The set that reloads into a fresh simulator as this one's drive (ModifiedSet of the drive
// against a simulator started as this one was); the whole set when those tables fail to start.
ParameterSet ModifiedSet(const Simulator& simulator);

}  // namespace t4200
