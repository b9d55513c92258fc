#include "core/error_simulation.h"

#include <string_view>

#include "core/simulator.h"
#include "drive/error_lists.h"

namespace t4200 {

namespace {

constexpr int kFaultKind = 0;
constexpr int kAutoTuningKind = 1;
constexpr int kHeldOperatorErrorKind = 3;

// The buttons only work with the drive powered; otherwise they explain why.
bool PoweredOrExplain(Simulator& simulator, std::string_view what) {
    if (simulator.Controls().MainPower) {
        return true;
    }
    simulator.ShowMessage("To use the " + std::string(what) +
                          " simulation the Main Power Switch has to be in the ON position");
    return false;
}

void Inject(Simulator& simulator, int kind, int picked, ErrorList list) {
    const ErrorRecord* selected = SelectedError(picked, list);
    if (selected == nullptr) {
        return;
    }
    DriveState& drive = simulator.Drive();
    drive.ErrorCode = selected->Code;
    drive.ErrorKind = kind;
    drive.FaultActive = true;
    drive.ShowError = true;
    simulator.Operator().Mode = OperatorMode::kFrequencyReference;
}

}  // namespace

void SimulateFault(Simulator& simulator) {
    if (PoweredOrExplain(simulator, "fault")) {
        Inject(simulator, kFaultKind, simulator.Controls().PickedFault, ErrorList::Fault);
    }
}

void SimulateAutoTuningError(Simulator& simulator) {
    if (PoweredOrExplain(simulator, "auto-tuning error")) {
        Inject(simulator, kAutoTuningKind, simulator.Controls().PickedAutoTuningError,
               ErrorList::AutoTuning);
    }
}

void HoldAlarm(Simulator& simulator) {
    if (!PoweredOrExplain(simulator, "alarm")) {
        return;
    }
    const ErrorRecord* selected = SelectedError(simulator.Controls().PickedAlarm, ErrorList::Alarm);
    if (selected == nullptr) {
        return;
    }
    DriveState& drive = simulator.Drive();
    drive.AlarmCode = static_cast<std::uint16_t>(selected->Code);
    drive.AlarmButtonHeld = true;
    drive.AlarmButtonShowing = true;
    simulator.Timers().SetEnabled(TimerId::AlarmRedisplay, false);
}

void ReleaseAlarm(Simulator& simulator) {
    DriveState& drive = simulator.Drive();
    if (drive.AlarmButtonHeld) {
        drive.AlarmButtonHeld = false;
        drive.AlarmButtonShowing = false;
    }
}

void HoldOperatorError(Simulator& simulator) {
    if (!PoweredOrExplain(simulator, "operator error")) {
        return;
    }
    const ErrorRecord* selected =
        SelectedError(simulator.Controls().PickedOperatorError, ErrorList::OperatorError);
    if (selected == nullptr) {
        return;
    }
    DriveState& drive = simulator.Drive();
    drive.ErrorCode = selected->Code;
    drive.FaultActive = true;
    drive.ErrorKind = kHeldOperatorErrorKind;
}

void ReleaseOperatorError(Simulator& simulator) {
    DriveState& drive = simulator.Drive();
    if (drive.ErrorKind == kHeldOperatorErrorKind) {
        drive.FaultActive = false;
        drive.ShowError = false;
        drive.ErrorKind = 0;
    }
}

}  // namespace t4200
