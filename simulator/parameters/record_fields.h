#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "parameters/drive_state.h"

namespace t4200 {

// Names and units are held to a fixed number of characters (not bytes) of UTF-8 text.
std::string CutToCharacters(std::string_view text, std::size_t max_characters);

// Stores what parameter and monitor records both take from their definition.
template <class Definition>
void StoreRecordFields(TableRecord& record, std::uint16_t list_no, const Definition& definition) {
    constexpr std::size_t kNameLength = 50;
    constexpr std::size_t kUnitsLength = 10;
    record.ListNo = list_no;
    record.Address = definition.Address;
    record.Name = CutToCharacters(definition.Name, kNameLength);
    record.Units = CutToCharacters(definition.Units, kUnitsLength);
    record.Values = definition.Defaults;
    record.MinValue = definition.MinValue;
    record.MaxValue = definition.MaxValue;
    record.RangeStep = definition.RangeStep;
    record.Levels = definition.Levels;
    record.EditType = definition.EditType;
}

// The value of the column in force.
inline float ActiveValue(const DriveState& state, const TableRecord& record) {
    return record.Values[static_cast<std::size_t>(state.ControlMethodColumn)];
}
inline float& ActiveValue(const DriveState& state, TableRecord& record) {
    return record.Values[static_cast<std::size_t>(state.ControlMethodColumn)];
}

// Present in the column at the current access level, and in the active variant.
inline bool IsRecordAvailableIn(const DriveState& state, const TableRecord& record, int column) {
    const std::uint8_t level = record.Levels[static_cast<std::size_t>(column)];
    // A variant outside 0 ... 255 is never a member.
    const auto variant = static_cast<std::size_t>(state.ActiveVariant);
    return level != 0 && level <= state.AccessLevel && state.ActiveVariant >= 0 &&
           variant < record.Variants.size() && record.Variants.test(variant);
}

// Present in the active column at the current access level, and in the active variant.
inline bool IsRecordAvailable(const DriveState& state, const TableRecord& record) {
    return IsRecordAvailableIn(state, record, state.ControlMethodColumn);
}

}  // namespace t4200
