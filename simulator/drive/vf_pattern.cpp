#include "drive/vf_pattern.h"

#include <cmath>
#include <cstddef>

#include "drive/parameter_reads.h"
#include "parameters/drive_state.h"

namespace t4200 {

namespace {

constexpr int kCustomPattern = 0xF;

// The presets of E1-03 in the order minimum, mid, base, mid 2, maximum. Constant torque keeps a
// low-speed boost, variable torque (fans and pumps) a low mid voltage, high starting torque a
// larger boost; C, D and E run above the 60 Hz base at full voltage.
// clang-format off
constexpr std::array<VfPattern, kCustomPattern> kPresets = {{
    {{{{1.3, 12.0}, {2.5, 18.4}, {50.0, 230.0}, {0.0, 0.0}, {50.0, 230.0}}}},    // 0: 50 Hz
    {{{{1.5, 12.0}, {3.0, 18.4}, {60.0, 230.0}, {0.0, 0.0}, {60.0, 230.0}}}},    // 1: 60 Hz
    {{{{1.5, 12.0}, {3.0, 18.4}, {50.0, 230.0}, {0.0, 0.0}, {60.0, 230.0}}}},    // 2: 60 Hz, 50 Hz base
    {{{{1.5, 12.0}, {3.0, 18.4}, {60.0, 230.0}, {0.0, 0.0}, {72.0, 230.0}}}},    // 3: 72 Hz, 60 Hz base
    {{{{1.3, 9.0}, {25.0, 57.5}, {50.0, 230.0}, {0.0, 0.0}, {50.0, 230.0}}}},    // 4: 50 Hz variable torque 1
    {{{{1.3, 9.0}, {25.0, 80.0}, {50.0, 230.0}, {0.0, 0.0}, {50.0, 230.0}}}},    // 5: 50 Hz variable torque 2
    {{{{1.5, 9.0}, {30.0, 57.5}, {60.0, 230.0}, {0.0, 0.0}, {60.0, 230.0}}}},    // 6: 60 Hz variable torque 1
    {{{{1.5, 9.0}, {30.0, 80.0}, {60.0, 230.0}, {0.0, 0.0}, {60.0, 230.0}}}},    // 7: 60 Hz variable torque 2
    {{{{1.3, 15.0}, {2.5, 24.0}, {50.0, 230.0}, {0.0, 0.0}, {50.0, 230.0}}}},    // 8: 50 Hz high starting torque 1
    {{{{1.3, 18.0}, {2.5, 30.0}, {50.0, 230.0}, {0.0, 0.0}, {50.0, 230.0}}}},    // 9: 50 Hz high starting torque 2
    {{{{1.5, 15.0}, {3.0, 24.0}, {60.0, 230.0}, {0.0, 0.0}, {60.0, 230.0}}}},    // A: 60 Hz high starting torque 1
    {{{{1.5, 18.0}, {3.0, 30.0}, {60.0, 230.0}, {0.0, 0.0}, {60.0, 230.0}}}},    // B: 60 Hz high starting torque 2
    {{{{1.5, 12.0}, {3.0, 18.4}, {60.0, 230.0}, {0.0, 0.0}, {90.0, 230.0}}}},    // C: 90 Hz, 60 Hz base
    {{{{1.5, 12.0}, {3.0, 18.4}, {60.0, 230.0}, {0.0, 0.0}, {120.0, 230.0}}}},   // D: 120 Hz, 60 Hz base
    {{{{1.5, 12.0}, {3.0, 18.4}, {60.0, 230.0}, {0.0, 0.0}, {180.0, 230.0}}}},   // E: 180 Hz, 60 Hz base
}};
// clang-format on

double Read(const DriveState& drive, TickParameter parameter, float otherwise) {
    return FetchValue(drive, parameter).value_or(otherwise);
}

VfPattern CustomPattern(const DriveState& drive) {
    const double max_volts = Read(drive, Tp("E1-05"), 230.0F);
    const double base_volts = Read(drive, Tp("E1-13"), 0.0F);
    return {{{{Read(drive, Tp("E1-09"), 1.5F), Read(drive, Tp("E1-10"), 12.0F)},
              {Read(drive, Tp("E1-07"), 3.0F), Read(drive, Tp("E1-08"), 18.4F)},
              {Read(drive, Tp("E1-06"), 60.0F), base_volts > 0.0 ? base_volts : max_volts},
              {Read(drive, Tp("E1-11"), 0.0F), Read(drive, Tp("E1-12"), 0.0F)},
              {Read(drive, Tp("E1-04"), 60.0F), max_volts}}}};
}

}  // namespace

VfPattern SelectedVfPattern(const DriveState& drive) {
    const double selection = Read(drive, Tp("E1-03"), kCustomPattern);
    if (selection >= 0.0 && selection < kCustomPattern) {
        return kPresets[static_cast<std::size_t>(selection)];
    }
    return CustomPattern(drive);
}

double PatternVolts(const VfPattern& pattern, double hz) {
    hz = std::fabs(hz);
    VfPoint below{};
    for (const VfPoint& corner : pattern.Points) {
        // An unused mid 2 (0 Hz) and a corner out of order are passed over.
        if (corner.Hz <= below.Hz) {
            continue;
        }
        if (hz <= corner.Hz) {
            const double share = (hz - below.Hz) / (corner.Hz - below.Hz);
            return below.Volts + share * (corner.Volts - below.Volts);
        }
        below = corner;
    }
    return below.Volts;
}

}  // namespace t4200
