/*
 * Empties both tables and resets the parameter model's counters and selections, leaving the drive
 * simulation's fields untouched.
 */
#include "parameters/drive_state.h"

#include <filesystem>

namespace t4200 {

void InitializeDriveState(DriveState& state, std::string_view program_path) {
    state.ParameterTable = ParameterTable(kMaxParameters);
    state.MonitorTable = MonitorTable(kMaxMonitors);
    state.CurrentListNo = 0;
    state.ControlMethodColumn = 0;
    state.ActiveVariant = 0;
    state.DriveCapacityCode = 97;
    state.AccessLevel = 4;
    state.FrequencyUnitText = "Hz";
    std::string folder = std::filesystem::path(program_path).parent_path().string();
    // A program at the root, such as /sim, has the parent "/", which becomes an empty folder.
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    state.ProgramFolder = folder;
}

}  // namespace t4200
