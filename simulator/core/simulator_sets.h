#pragma once

#include <string_view>

#include "operator/operator_state.h"
#include "parameter_sets/set_load.h"
#include "parameters/drive_state.h"

namespace t4200 {

class Simulator;

// Loads the text of a set file into the drive when the whole file is right, rebuilds the keypad's
// modified list, and reports what it changed. Simulator::Apply's part of a ParameterSetLoad.
LoadResult LoadParameterSet(DriveState& drive, OperatorState& keypad, std::string_view text);

// The set that reloads into a fresh simulator as this one's drive (ModifiedSet of the drive
// against a simulator started as this one was); the whole set when those tables fail to start.
ParameterSet ModifiedSet(const Simulator& simulator);

}  // namespace t4200
