#pragma once

#include <string_view>

#include "parameters/monitor_table.h"
#include "parameters/parameter_table.h"

namespace t4200::testing {

// A plain, valid parameter definition: 0 ... 10, default 1, level 4 in every column.
inline ParameterDefinition Parameter(std::string_view number, std::uint16_t address = 100) {
    return {.Number = number,
            .Address = address,
            .Name = "Test Parameter",
            .Units = "Hz",
            .Defaults = {1.0F, 1.0F, 1.0F, 1.0F},
            .MinValue = 0.0F,
            .MaxValue = 10.0F,
            .RangeStep = 1.0F,
            .Levels = {4, 4, 4, 4},
            .Variants = AllVariants()};
}

// A plain, valid monitor definition: 0 ... 100, default 0.
inline MonitorDefinition Monitor(std::string_view number) {
    return {.Number = ParseParameterNumber(number).value(),
            .Address = 65,
            .Name = "Test Monitor",
            .MaxValue = 100.0F};
}

}  // namespace t4200::testing
