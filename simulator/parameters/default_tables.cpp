#include "parameters/default_tables.h"

#include <array>
#include <cstddef>

#include "parameters/drive_state.h"

namespace t4200 {

namespace {

constexpr DriveRatings kRatings = {
    .RatedInputVoltageMax = 255.0F,
    .RatedInputVoltageMin = 155.0F,
    .DriveRatedCurrent = 3.2F,
    .CurrentRangeStep = 100.0F,
    .UndervoltageLevelMin = 150.0F,
    .UndervoltageLevelMax = 210.0F,
    .DcBusTargetMin = 150.0F,
    .DcBusTargetMax = 400.0F,
};

struct SlotDefaults {
    std::size_t Slot;
    std::array<double, kColumnCount> Values;  // columns 0, 1, 2, 3
};


constexpr std::size_t kTerminalS1Slot = 78;  // default of H1-01
constexpr std::size_t kTerminalS2Slot = 79;  // default of H1-02

// The defaults of the 0.2 kW, 200 V drive. H1-01 and H1-02 follow the initialization mode.
// clang-format off
constexpr SlotDefaults kSlots[] = {
    {0, {0.5, 0.5, 0.5, 0.5}},  // B2-04
    {1, {0, 0, 0, 0}},  // B3-01
    {2, {120, 100, 100, 0}},  // B3-02
    {4, {1, 1, 1, 1}},  // B3-06
    {7, {10000, 10000, 10000, 10000}},  // B5-38
    {8, {2, 2, 0, 2}},  // B5-39
    {9, {0, 7, 7, 0}},  // B8-02
    {10, {0, 0, 0, 0}},  // B8-03
    {11, {288.2, 288.2, 288.2, 288.2}},  // B8-04
    {12, {0.2, 0.2, 0.2, 1}},  // C2-01
    {13, {0, 1, 1, 0}},  // C3-01
    {14, {2000, 200, 200, 0}},  // C3-02
    {15, {0, 0, 0, 0}},  // C3-05
    {16, {1, 1, 1, 0}},  // C4-01
    {17, {200, 20, 20, 100}},  // C4-02
    {18, {0, 0, 0, 0}},  // C5-01
    {19, {0, 0, 0, 0}},  // C5-02
    {20, {0, 0, 0, 0}},  // C5-03
    {21, {0, 0, 0, 0}},  // C5-04
    {23, {1, 0, 0, 0}},  // C6-01
    {24, {7, 7, 7, 7}},  // C6-02
    {25, {2, 2, 2, 2}},  // C6-03
    {26, {2, 2, 2, 2}},  // C6-04
    {27, {0, 0, 0, 0}},  // C6-05
    {32, {230, 230, 230, 230}},  // E1-01
    {33, {15, 15, 15, 15}},  // E1-03
    {34, {60, 60, 60, 60}},  // E1-04
    {35, {230, 230, 230, 230}},  // E1-05
    {36, {60, 60, 60, 60}},  // E1-06
    {37, {3, 3, 3, 3}},  // E1-07
    {38, {18.4, 18.4, 18.4, 18.4}},  // E1-08
    {39, {1.5, 1.5, 1.5, 1.5}},  // E1-09
    {40, {12, 12, 12, 12}},  // E1-10
    {41, {0, 0, 0, 0}},  // E1-11
    {42, {0, 0, 0, 0}},  // E1-12
    {43, {0, 0, 0, 0}},  // E1-13
    {44, {1.9, 1.9, 1.9, 1.9}},  // E2-01
    {45, {2.9, 2.9, 2.9, 2.9}},  // E2-02
    {46, {1.2, 1.2, 1.2, 1.2}},  // E2-03
    {47, {9.842, 9.842, 9.842, 9.842}},  // E2-05
    {48, {18.2, 18.2, 18.2, 18.2}},  // E2-06
    {49, {14, 14, 14, 14}},  // E2-10
    {50, {0.4, 0.4, 0.4, 0.4}},  // E2-11
    {51, {60, 60, 60, 60}},  // E3-04
    {52, {230, 230, 230, 230}},  // E3-05
    {53, {60, 60, 60, 60}},  // E3-06
    {54, {3, 3, 3, 3}},  // E3-07
    {55, {18.4, 18.4, 18.4, 18.4}},  // E3-08
    {56, {1.5, 1.5, 1.5, 1.5}},  // E3-09
    {57, {12, 12, 12, 12}},  // E3-10
    {58, {0, 0, 0, 0}},  // E3-11
    {59, {0, 0, 0, 0}},  // E3-12
    {60, {0, 0, 0, 0}},  // E3-13
    {61, {1.9, 1.9, 1.9, 1.9}},  // E4-01
    {62, {2.9, 2.9, 2.9, 2.9}},  // E4-02
    {63, {1.2, 1.2, 1.2, 1.2}},  // E4-03
    {64, {9.842, 9.842, 9.842, 9.842}},  // E4-05
    {65, {18.2, 18.2, 18.2, 18.2}},  // E4-06
    {66, {14, 14, 14, 14}},  // E4-10
    {67, {0.4, 0.4, 0.4, 0.4}},  // E4-11
    {68, {0, 1, 0, 0}},  // E4-14
    {69, {0, 0, 0, 0}},  // E5-01
    {70, {0.1, 0.1, 0.1, 0.4}},  // E5-02
    {71, {0.6, 0.6, 0.6, 0.4}},  // E5-03
    {72, {4, 4, 4, 2}},  // E5-04
    {73, {0, 0, 0, 0}},  // E5-05
    {74, {0, 0, 0, 0}},  // E5-06
    {75, {0, 0, 0, 0}},  // E5-07
    {76, {0, 0, 0, 0}},  // E5-09
    {77, {0, 0, 0, 0}},  // E5-24
    {80, {3, 3, 3, 3}},  // H1-05
    {81, {4, 4, 4, 4}},  // H1-06
    {82, {6, 6, 6, 6}},  // H1-07
    {83, {1, 1, 1, 4}},  // L1-01
    {84, {0.1, 0.1, 0.1, 0.1}},  // L2-02
    {85, {0.2, 0.2, 0.2, 0.2}},  // L2-03
    {86, {0.3, 0.3, 0.3, 0.3}},  // L2-04
    {87, {190, 190, 190, 190}},  // L2-05
    {88, {240, 240, 240, 240}},  // L2-11
    {89, {1, 1, 1, 1}},  // L3-01
    {90, {120, 120, 120, 120}},  // L3-02
    {91, {1, 1, 1, 1}},  // L3-04
    {92, {120, 120, 120, 120}},  // L3-06
    {93, {370, 370, 370, 370}},  // L3-17
    {95, {1, 0.3, 0.3, 0.65}},  // L3-20
    {96, {1, 1, 1, 2.5}},  // L3-21
    {97, {0.178, 0.178, 0.178, 0.178}},  // L3-24
    {98, {115, 115, 115, 115}},  // L8-02
    {101, {0, 0, 0, 0}},  // L8-07
    {102, {0, 0, 0, 0}},  // L8-09
    {103, {1, 1, 1, 1}},  // L8-18
    {107, {10, 10, 10, 10}},  // N1-03
    {119, {6000, 6000, 6000, 6000}},  // O1-10
    {120, {2, 2, 2, 2}},  // O1-11
    {121, {97, 97, 97, 97}},  // O2-04
    {122, {0, 0, 0, 0}},  // O2-06
};
// clang-format on

// Input functions: 40/41 forward and reverse run, 0F not used.
constexpr float kForwardRunFunction = 0x40;
constexpr float kReverseRunFunction = 0x41;
constexpr float kUnusedFunction = 0x0F;

void SetSlot(DefaultTable& table, std::size_t slot, float value) {
    for (auto& column : table) {
        column[slot] = value;
    }
}

}  // namespace

void LoadDefaultTables(DriveState& state) {
    state.DriveRatings = kRatings;
    for (const SlotDefaults& slot : kSlots) {
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            state.DefaultTable[column][slot.Slot] = static_cast<float>(slot.Values[column]);
        }
    }
    // Two-wire control puts the run commands on S1 and S2; three-wire (and 4440) frees them.
    switch (state.InitializationMode) {
        case initialization::kTwoWire:
            SetSlot(state.DefaultTable, kTerminalS1Slot, kForwardRunFunction);
            SetSlot(state.DefaultTable, kTerminalS2Slot, kReverseRunFunction);
            break;
        case initialization::kThreeWire:
        case 4440:
            SetSlot(state.DefaultTable, kTerminalS1Slot, kUnusedFunction);
            SetSlot(state.DefaultTable, kTerminalS2Slot, kUnusedFunction);
            break;
        default:
            break;
    }
}

}  // namespace t4200
