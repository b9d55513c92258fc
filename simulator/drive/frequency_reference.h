#pragma once

#include <optional>

namespace t4200 {

struct DriveState;

// The reference from the keypad (D1-01) or from the source B1-01 names.
void SelectBaseReference(DriveState& drive, std::optional<float> b1_01);

// Multi-step speeds D1-02 ... D1-16 and the jog reference D1-17 with its jog run commands.
void ApplyMultiStepAndJog(DriveState& drive);

// A2 as gain or bias of the reference, A1 as a non-reference input.
void ApplyAnalogCombinations(DriveState& drive, std::optional<float> b1_01);

// A drive never puts out more than its maximum output frequency, whatever the reference's
// source: the reference is held within +-MaxFrequency.
void LimitToMaxFrequency(DriveState& drive);

}  // namespace t4200
