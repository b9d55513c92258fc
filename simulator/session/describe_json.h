#pragma once

#include <string>

#include "parameters/monitor_entry.h"
#include "parameters/parameter_entry.h"

namespace t4200 {

// One line of JSON with the whole definition of a parameter or a monitor.
std::string DescribeParameter(const ParameterEntry& entry);
std::string DescribeMonitor(const MonitorEntry& entry);

}  // namespace t4200
