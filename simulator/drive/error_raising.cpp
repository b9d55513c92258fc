#include "drive/error_raising.h"

#include <array>

#include "core/simulator.h"
#include "drive/input_functions.h"
#include "drive/terminal_inputs.h"

namespace t4200 {

namespace {

constexpr int kOverloadFault = 11;  // oL1
constexpr std::array<int, kTerminalCount> kExternalFaultCodes = {66, 67, 17, 18, 19, 20, 21};
constexpr int kExternalFaultAlarmS1 = 9;  // EF1 ... EF7 are alarms 9 ... 15

bool RunCommand(const DriveState& drive) {
    return drive.ForwardRun || drive.ReverseRun;
}

}  // namespace

void RaiseFault(Simulator& simulator, int error_kind, int code) {
    DriveState& drive = simulator.Drive();
    if (!drive.FaultActive) {
        simulator.Operator().Mode = OperatorMode::kFrequencyReference;
        drive.ShowError = true;
    }
    drive.FaultActive = true;
    drive.ErrorKind = error_kind;
    drive.ErrorCode = static_cast<std::int16_t>(code);
}

void DropRunCommandsOnFault(Simulator& simulator) {
    DriveState& drive = simulator.Drive();
    if (drive.FaultActive && !HardwireBaseblockOpen(simulator.Controls())) {
        drive.ForwardRun = false;
        drive.ReverseRun = false;
    }
}

void RaiseSimulatedErrors(Simulator& simulator, bool overload_trip) {
    DriveState& drive = simulator.Drive();
    const PanelControls& controls = simulator.Controls();
    if (overload_trip) {
        RaiseFault(simulator, 0, kOverloadFault);
    }
    if (InForce(drive, InputFlag::OverheatAlarm)) {
        drive.AlarmCondition = true;
    }
    drive.ExternalFaultAlarm = false;

    // Normally-open terminals first, then normally-closed ones; the last one raised wins.
    for (const bool normally_closed : {false, true}) {
        for (std::size_t i = 0; i < kTerminalCount; ++i) {
            const int function = drive.TerminalFunction[i];
            if (!IsMultiFunctionTerminal(controls, i) || !IsExternalFaultFunction(function) ||
                ExternalFaultNormallyClosed(function) != normally_closed ||
                controls.Terminals[i] == normally_closed ||
                (ExternalFaultOnlyWhileRunning(function) && !RunCommand(drive))) {
                continue;
            }
            const ExternalFaultAction action = ExternalFaultActionOf(function);
            if (action == ExternalFaultAction::AlarmOnly) {
                drive.AlarmCode = static_cast<std::uint16_t>(kExternalFaultAlarmS1 + i);
                drive.ExternalFaultAlarm = true;
                simulator.Timers().SetEnabled(TimerId::AlarmRedisplay, false);
                continue;
            }
            RaiseFault(simulator, 0, kExternalFaultCodes[i]);
            if (action == ExternalFaultAction::EmergencyStop) {
                SetInForce(drive, InputFlag::EmergencyStop);
            }
        }
    }
}

}  // namespace t4200
