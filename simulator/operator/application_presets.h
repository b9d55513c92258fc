#pragma once

namespace t4200 {

struct DriveState;

// Fills A2-01 ... A2-32 with the addresses of the parameters of an application preset (the
// value of A1-06); the slots the preset does not use, and all of them for an unknown preset,
// get 65535 (no parameter).
void ApplyApplicationPreset(DriveState& drive, int preset);

}  // namespace t4200
