#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "parameters/drive_state.h"
#include "parameters/record_fields.h"

namespace t4200 {

// The arguments of one parameter definition, as a catalogue row supplies them.
struct ParameterDefinition {
    std::string_view Number;  // "A1-01"
    std::uint16_t Address = 0;
    std::string_view Name;
    std::string_view Units;
    ColumnValues Defaults{};
    float MinValue = 0.0F;
    float MaxValue = 0.0F;
    float RangeStep = 1.0F;
    ColumnLevels Levels{};
    std::uint8_t EditType = edit_type::kNumber;
    std::uint8_t RunEdit = 0;
    VariantSet Variants;
    std::uint8_t Hidden = 0;
    std::int32_t HexDisplay = 0;
    std::int32_t AppPreset = 0;
};

// What the operator needs to open a parameter for display and editing.
struct FetchedParameter {
    float Value = 0.0F;
    const ParameterEntry* Entry = nullptr;
};

inline constexpr std::uint16_t kNoAddress = 65535;

// Defines the next entry (build mode) or refreshes it in place (reinitialize mode).
// Throws TableDefinitionError with the box text when the definition is inconsistent.
void DefineParameter(DriveState& state, BuildMode mode, const ParameterDefinition& definition);

// Visible in the column at the current access level, not hidden, in the active variant;
// IsParameterAvailable asks for the active column. Inline: the control tick asks on every read.
inline bool IsParameterAvailableIn(const DriveState& state, const ParameterEntry& entry,
                                   int column) {
    return entry.Hidden == 0 && IsRecordAvailableIn(state, entry, column);
}
inline bool IsParameterAvailable(const DriveState& state, const ParameterEntry& entry) {
    return IsParameterAvailableIn(state, entry, state.ControlMethodColumn);
}

// The active value differs from the default of the last build or reinitialization.
bool IsModified(const DriveState& state, const ParameterEntry& entry);

// The lookups: the first entry with the number, in list order.
ParameterEntry* FindByNumber(DriveState& state, ParameterNumber number);
const ParameterEntry* FindByNumber(const DriveState& state, ParameterNumber number);

// The active value of an available entry. For a selection parameter it also leaves the text
// of the item with that code in CurrentSelectionText (empty when none matches or not found).
std::optional<float> GetParameterValue(DriveState& state, ParameterNumber number);

// The text of the selection item with the value's code; empty when there is none.
std::string_view SelectionTextOf(const ParameterEntry& entry, float value);

// The active value and definition, whether available or not.
std::optional<FetchedParameter> FetchParameter(const DriveState& state, ParameterNumber number);

// Writes the active value without availability or limit test; false when not found or when the
// value is an infinity or NaN, which no parameter may hold.
bool SetParameterValue(DriveState& state, ParameterNumber number, float value);

std::optional<std::uint16_t> AddressOfNumber(const DriveState& state, ParameterNumber number);

// " B1.01" for the address of B1-01; " ----" for 0 or an address no entry has.
std::string LabelOfAddress(const DriveState& state, std::uint16_t address);

void ClearSelectionCounts(DriveState& state);

}  // namespace t4200
