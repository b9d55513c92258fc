#pragma once

#include <array>
#include <cstddef>

#include "parameters/table_record.h"

namespace t4200 {

struct DriveState;

inline constexpr std::size_t kDefaultSlotCount = 128;

// Defaults that depend on the control-method column, the drive capacity or the terminal
// initialization; catalogue rows name a slot instead of a value.
using DefaultTable = std::array<std::array<float, kDefaultSlotCount>, kColumnCount>;

// Rating values of the simulated drive that the catalogue uses as limits.
struct DriveRatings {
    float RatedInputVoltageMax = 0.0F;
    float RatedInputVoltageMin = 0.0F;
    float DriveRatedCurrent = 0.0F;
    float CurrentRangeStep = 0.0F;
    float UndervoltageLevelMin = 0.0F;
    float UndervoltageLevelMax = 0.0F;
    float DcBusTargetMin = 0.0F;
    float DcBusTargetMax = 0.0F;
};

// A1-03 initialization codes that rebuild the parameters: two-wire and three-wire sequence.
namespace initialization {
inline constexpr int kTwoWire = 2220;
inline constexpr int kThreeWire = 3330;
}  // namespace initialization

// Fills DriveRatings and every DefaultTable slot the catalogue refers to.
void LoadDefaultTables(DriveState& state);

}  // namespace t4200
