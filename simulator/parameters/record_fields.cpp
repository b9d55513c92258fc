#include "parameters/record_fields.h"

namespace t4200 {

std::string CutToCharacters(std::string_view text, std::size_t max_characters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0U) == 0x80U;
        if (!continuation && characters++ == max_characters) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

float ActiveValue(const DriveState& state, const TableRecord& record) {
    return record.Values[static_cast<std::size_t>(state.ControlMethodColumn)];
}

float& ActiveValue(const DriveState& state, TableRecord& record) {
    return record.Values[static_cast<std::size_t>(state.ControlMethodColumn)];
}

bool IsRecordAvailable(const DriveState& state, const TableRecord& record) {
    const std::uint8_t level = record.Levels[static_cast<std::size_t>(state.ControlMethodColumn)];
    // A variant outside 0 ... 255 is never a member.
    const auto variant = static_cast<std::size_t>(state.ActiveVariant);
    return level != 0 && level <= state.AccessLevel && state.ActiveVariant >= 0 &&
           variant < record.Variants.size() && record.Variants.test(variant);
}

}  // namespace t4200
