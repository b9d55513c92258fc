#pragma once

#include <cstdint>
#include <string>

#include "parameters/selection_list.h"
#include "parameters/table_record.h"

namespace t4200 {

// How a parameter's value is entered on the keypad.
namespace edit_type {
inline constexpr std::uint8_t kNumber = 0;
inline constexpr std::uint8_t kSelection = 1;         // chosen from the entry's selection items
inline constexpr std::uint8_t kParameterAddress = 2;  // A2-01 ... A2-32
inline constexpr std::uint8_t kInitialize = 3;        // A1-03
inline constexpr std::uint8_t kControlMethod = 4;     // A1-02
inline constexpr std::uint8_t kHighest = 4;
}  // namespace edit_type

struct ParameterEntry : TableRecord {
    SelectionList SelItems;  // in use only when EditType is kSelection
    float DefaultValue = 0.0F;  // default of the column active at the last build or reinitialization
    std::uint8_t RunEdit = 0;   // 1 = may be changed while the drive runs
    std::uint8_t Hidden = 0;    // 1 = never listed in a menu
    std::int32_t HexDisplay = 0;
    std::int32_t AppPreset = 0;  // 1 = storing a new value re-selects the application preset

    int SelCount() const { return static_cast<int>(SelItems.size()); }
};

}  // namespace t4200
