#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "parameters/parameter_number.h"

namespace t4200 {

// Control-method columns: 0 V/f, 1 V/f with speed feedback, 2 open-loop vector, 3 PM motor.
inline constexpr int kColumnCount = 4;
using ColumnValues = std::array<float, kColumnCount>;
using ColumnLevels = std::array<std::uint8_t, kColumnCount>;

// Member n is the drive variant n; an entry exists only while the active variant is a member.
using VariantSet = std::bitset<256>;

inline VariantSet AllVariants() { return VariantSet{}.set(); }

enum class BuildMode : std::uint8_t { Build = 0, Reinitialize = 1 };

// The fields that parameter and monitor records share.
struct TableRecord {
    std::uint16_t ListNo = 0;  // 1-based position in its table
    char GroupLetter = '-';
    char GroupDigit = '-';
    std::uint16_t ParamNo = 0;
    std::uint16_t Address = 0;
    std::string Name;   // at most 50 characters
    std::string Units;  // at most 10 characters, empty when the value has no unit
    ColumnValues Values{};
    float MinValue = 0.0F;
    float MaxValue = 0.0F;
    float RangeStep = 1.0F;  // display steps per unit: 1, 10, 100 or 1000
    ColumnLevels Levels{};   // access level per column; 0 = absent in that column
    std::uint8_t EditType = 0;
    VariantSet Variants;

    ParameterNumber Number() const { return {GroupLetter, GroupDigit, ParamNo}; }
};

}  // namespace t4200
