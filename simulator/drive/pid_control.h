#pragma once

#include <optional>

#include "parameters/drive_state.h"

namespace t4200 {

// One PID step while PidMode > 0; otherwise the PID values rest at 0.
void PidControlStep(DriveState& drive);

// PidMode and the PID settings from B5-01 ... B5-09; PID disable (19) switches it off.
void ReadPidSettings(DriveState& drive);

// B5-01 > 0 and PID disable not in force; false when B5-01 cannot be read.
bool PidActive(const DriveState& drive, std::optional<float> b5_01);

}  // namespace t4200
