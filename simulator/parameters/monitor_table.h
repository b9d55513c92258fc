#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "parameters/drive_state.h"
#include "parameters/record_fields.h"

namespace t4200 {

// The arguments of one monitor definition.
struct MonitorDefinition {
    ParameterNumber Number;
    std::uint16_t Address = 0;  // informative only; several monitors share one
    std::string_view Name;
    std::string_view Units;
    ColumnValues Defaults{};
    float MinValue = 0.0F;
    float MaxValue = 0.0F;
    float RangeStep = 1.0F;
    ColumnLevels Levels{4, 4, 4, 4};
    std::uint8_t EditType = 0;
    VariantSet Variants = AllVariants();
    std::int32_t DisplayFormat = display_format::kPlain;
};

// Defines the next monitor (build mode) or refreshes it in place (reinitialize mode), which
// returns its values to the defaults. Throws TableDefinitionError for an inconsistent definition.
void DefineMonitor(DriveState& state, BuildMode mode, const MonitorDefinition& definition);

// The lookups: the first monitor with the number, in list order, whether available or not.
// FetchMonitor and GetMonitorValue both answer with the entry; its active value comes with it.
struct FetchedMonitor {
    float Value = 0.0F;
    const MonitorEntry* Entry = nullptr;
};
std::optional<FetchedMonitor> FetchMonitor(const DriveState& state, ParameterNumber number);
std::optional<float> GetMonitorValue(const DriveState& state, ParameterNumber number);

// Writes the value of the active column; false when no monitor has the number.
bool SetMonitorValue(DriveState& state, ParameterNumber number, float value);

}  // namespace t4200
