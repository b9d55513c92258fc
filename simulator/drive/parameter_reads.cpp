#include "drive/parameter_reads.h"

namespace t4200 {

void ResolveTickParameters(const DriveState& drive) {
    drive.ParameterTable.Resolve(kTickParameterNumbers, drive.TickParameterPositions);
}

void ResolveTickMonitors(const DriveState& drive) {
    drive.MonitorTable.Resolve(kTickMonitorNumbers, drive.TickMonitorPositions);
}

}  // namespace t4200
