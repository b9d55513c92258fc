#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parameters/drive_state.h"

namespace t4200 {

// The register map as the file an HMI tool imports: the header
// "address,number,name,access,unit,scale", then one row per register in address order. `address`
// is the 0-based address of a request, `number` the parameter's or monitor's number or "status",
// `access` "read" or "read/write", `scale` what the value is multiplied by in the register. The
// two registers of a wide value are two rows, its name followed by "(high word)" and "(low word)".
std::string RegisterMapCsv(const DriveState& drive);

// The same rows, for the help page that lists them.
struct RegisterRow {
    std::uint16_t Address = 0;
    std::string Number;
    std::string Name;
    std::string Access;
    std::string Unit;
    std::int32_t Scale = 1;
};
std::vector<RegisterRow> RegisterRows(const DriveState& drive);

}  // namespace t4200
