/*
 * Turns a preset number into a list of parameter numbers and writes their addresses into the 32
 * slots of group A2, in list order. Slots past the end of the list are cleared, so entries of an
 * earlier, longer preset do not linger.
 */
#include "operator/application_presets.h"

#include <array>
#include <string_view>
#include <vector>

#include "parameters/drive_state.h"
#include "parameters/parameter_model.h"
#include "text/letter_case.h"

namespace t4200 {

namespace {

using Preset = std::vector<std::string_view>;

// The position in the outer array is the preset number, 0 to 7, and the position in a list decides
// the slot, so reordering either changes what the operator gets. The longest list has 26 entries;
// those past the 32nd would not be used.
const std::array<Preset, 8>& Presets() {
    static const std::array<Preset, 8> presets = {{
        {"A1-02", "b1-01", "b1-02", "b1-03", "C1-01", "C1-02", "C6-01", "C6-02", "D1-01",
         "D1-02", "D1-03", "D1-04", "D1-17", "E1-01", "E1-03", "E1-04", "E1-05", "E1-06",
         "E1-09", "E1-13", "E2-01", "E2-04", "E2-11", "H4-02", "L1-01", "L3-04"},
        {"b1-01", "b1-02", "b1-04", "C1-01", "C1-02", "E1-03", "E1-07", "E1-08", "E2-01", "H1-05",
         "H1-06", "H1-07", "L5-01"},
        {"A1-02", "b1-01", "b1-02", "C1-01", "C1-02", "E2-01", "L3-04"},
        {"b1-01", "b1-02", "b1-04", "b3-01", "C1-01", "C1-02", "E1-03", "E1-07", "E1-08", "E2-01",
         "H1-05", "H1-06", "H1-07", "L5-01"},
        {"b1-01", "b1-02", "b1-04", "C1-01", "C1-02", "C6-02", "D2-01", "D2-02", "E1-03", "E1-04",
         "E2-01", "H3-11", "H3-12", "L2-01", "L8-03", "O4-12"},
        {"b1-01", "b1-02", "b1-04", "C1-01", "C1-02", "E1-03", "E1-07", "E1-08", "E2-01"},
        {"A1-02", "B1-01", "B6-01", "B6-02", "C1-01", "C1-02", "C6-02", "D1-01", "D1-02", "D1-03",
         "E1-08", "H2-01", "L1-01", "L4-01", "L6-02", "L6-03"},
        {"B1-01", "C1-01", "C1-02", "C6-02", "D1-01", "D1-02", "D1-03", "E2-01", "H1-05", "H1-06",
         "H2-01", "L1-01"},
    }};
    return presets;
}

constexpr int kAddressSlots = 32;

}  // namespace

void ApplyApplicationPreset(DriveState& drive, int preset) {
    static const Preset kNone;
    // Both branches are const objects that outlive the call, so the reference binds without
    // copying a list. A number outside 0 to 7 takes the empty list, which clears every slot.
    const Preset& numbers = preset >= 0 && preset < static_cast<int>(Presets().size())
                                ? Presets()[static_cast<std::size_t>(preset)]
                                : kNone;
    for (int j = 1; j <= kAddressSlots; ++j) {
        const ParameterNumber slot{'A', '2', static_cast<std::uint16_t>(j)};
        // Slots count from 1: preset 2 has 7 entries, so slots 1 to 7 are looked up and slots 8 to
        // 32 get kNoAddress.
        if (static_cast<std::size_t>(j) > numbers.size()) {
            SetParameterValue(drive, slot, kNoAddress);
            continue;
        }
        // Texts in the table have to parse, since the result is used directly. They mix cases, and
        // upper-casing makes b1-01 and B1-01 look up the same parameter.
        auto number = ParseParameterNumber(numbers[static_cast<std::size_t>(j - 1)]);
        number->Letter = UpperCase(number->Letter);
        number->Digit = UpperCase(number->Digit);
        if (const auto address = AddressOfNumber(drive, *number)) {
            SetParameterValue(drive, slot, *address);
        }
    }
}

}  // namespace t4200
