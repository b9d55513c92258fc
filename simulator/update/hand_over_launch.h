#pragma once

#include <QString>

#include "update/hand_over.h"
#include "update/update_status.h"

namespace t4200::update {

struct LaunchResult {
    UpdateStatus status = UpdateStatus::Ok;
    QString error;
};

// Unpacks the updater carried in the resource ":/UPD" into the run's download folder (through
// "wusetup.cab"), writes "WUPDATE.INI" into the Documents folder, and starts the updater with the
// hand-over command line, in the program's folder and a session of its own. The caller ends the
// program when this succeeds.
LaunchResult LaunchUpdater(const HandOverRequest& request);

}  // namespace t4200::update
