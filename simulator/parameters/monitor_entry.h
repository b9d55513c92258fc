#pragma once

#include <cstdint>

#include "parameters/table_record.h"

namespace t4200 {

// How the display draws a monitor value.
namespace display_format {
inline constexpr std::int32_t kPlain = 0;
inline constexpr std::int32_t kOutputCurrent = 8;
inline constexpr std::int32_t kOutputVoltage = 9;
inline constexpr std::int32_t kDcBusVoltage = 10;
inline constexpr std::int32_t kInputTerminals = 11;
inline constexpr std::int32_t kOutputTerminals = 12;
inline constexpr std::int32_t kDriveStatus = 13;
inline constexpr std::int32_t kSoftwareNumber = 14;
inline constexpr std::int32_t kOperatorErrorParameter = 20;
inline constexpr std::int32_t kFaultCode = 21;
inline constexpr std::int32_t kLedCheck = 22;
inline constexpr std::int32_t kReferenceSource = 25;
inline constexpr std::int32_t kRunCommandSource = 26;
}  // namespace display_format

// A read-only U-monitor. The simulation writes the value of the active column; readers read it.
struct MonitorEntry : TableRecord {
    std::int32_t DisplayFormat = display_format::kPlain;
};

}  // namespace t4200
