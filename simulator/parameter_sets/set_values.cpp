/*
 * Reads a drive's settings into a set and writes single values as text. DriveSet collects the
 * available parameters, and DefaultSet does the same on an initialized copy, so the drive passed
 * in stays as it is.
 */
#include "parameter_sets/set_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "operator/application_presets.h"
#include "operator/number_text.h"
#include "parameters/parameter_model.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

constexpr ParameterNumber kApplicationSelection{'A', '1', 6};

std::string ShortestText(float value) {
    // Without a precision, to_chars writes the fewest digits that read back exactly; 64 characters
    // hold any finite float in fixed form.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

}  // namespace

std::string SetValueText(const ParameterEntry& entry, float value) {
    if (entry.HexDisplay == 1 && value >= 0.0F && value == std::nearbyint(value)) {
        return "0x" + HexText(value, value >= 256.0F ? 4 : 2);
    }
    std::string text = FixedText(value, DecimalsOfStep(entry.RangeStep));
    // With two decimals 0.178 would become 0.18 and read back as another float, so the exact text
    // replaces it.
    if (std::strtof(text.c_str(), nullptr) != value) {
        text = ShortestText(value);
    }
    return text;
}

ParameterSet DriveSet(const DriveState& drive) {
    ParameterSet set;
    for (const ParameterEntry& entry : drive.ParameterTable) {
        if (IsParameterAvailable(drive, entry)) {
            set[entry.ListNo] = entry.Number() == kInitializeParameters
                                    ? static_cast<float>(drive.InitializationMode)
                                    : ActiveValue(drive, entry);
        }
    }
    return set;
}

ParameterSet DefaultSet(const DriveState& drive) {
    DriveState defaults = drive;
    InitializeParameters(defaults, initialization::kTwoWire);
    if (const auto preset = FetchParameter(defaults, kApplicationSelection)) {
        ApplyApplicationPreset(defaults, RoundedTo<int>(preset->Value));
    }
    return DriveSet(defaults);
}

const ParameterEntry& EntryOfListNo(const DriveState& drive, std::uint16_t list_no) {
    // List numbers start at 1, so number 1 is index 0; a 0 would wrap to a huge index.
    return drive.ParameterTable[static_cast<std::size_t>(list_no - 1U)];
}

}  // namespace t4200
