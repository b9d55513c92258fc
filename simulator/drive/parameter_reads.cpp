/*
 * Refills the position and value caches behind the inline tick readers, which call in here when a
 * table's numbering or the settings stamp no longer matches.
 */
#include "drive/parameter_reads.h"

namespace t4200 {

void ResolveTickParameters(const DriveState& drive) {
    drive.ParameterTable.Resolve(kTickParameterNumbers, drive.TickParameterPositions);
}

void ReadTickParameterValues(const DriveState& drive) {
    SettingsValues& read = drive.TickParameterValues;
    read.Values.resize(kTickParameterNumbers.size());
    for (std::size_t slot = 0; slot < kTickParameterNumbers.size(); ++slot) {
        const ParameterEntry* entry =
            TickEntry(drive, TickParameter{static_cast<std::uint8_t>(slot)});
        // A missing number still fills its slot, so slots stay aligned with the number list.
        read.Values[slot] = entry == nullptr ? SettingsValue{}
                                             : SettingsValue{ActiveValue(drive, *entry), true,
                                                             IsParameterAvailable(drive, *entry)};
    }
    // Without the new stamp every TickValue call would read the whole list again.
    read.Stamp = StampOf(drive);
}

void ResolveTickMonitors(const DriveState& drive) {
    drive.MonitorTable.Resolve(kTickMonitorNumbers, drive.TickMonitorPositions);
}

}  // namespace t4200
