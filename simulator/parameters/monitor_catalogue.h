#pragma once

#include <span>
#include <vector>

#include "parameters/monitor_table.h"

namespace t4200 {

// The definitions of every U-monitor, list number 1 (U1-00) to 102 (U8-10).
std::vector<MonitorDefinition> BuiltInMonitorCatalogue();

// Sets CurrentListNo to 0 and defines the monitors in order.
void MonitorCatalogue(DriveState& state, BuildMode mode,
                      std::span<const MonitorDefinition> definitions);

}  // namespace t4200
