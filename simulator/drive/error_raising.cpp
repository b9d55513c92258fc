/*
 * Turns the overload trip and the terminal inputs into the drive's active error and alarm state.
 * RaiseFault is the common way to make a fault active, and its result tells whether none was
 * active before. RaiseSimulatedErrors runs the sources in turn, so a later fault replaces the code
 * of an earlier one in the same tick.
 */
#include "drive/error_raising.h"

#include <array>

#include "drive/input_functions.h"
#include "drive/terminal_inputs.h"
#include "parameters/drive_state.h"
#include "state/panel_indications.h"
#include "state/timer_scheduler.h"

namespace t4200 {

namespace {

constexpr int kOverloadFault = 11;  // oL1
// Indexed by terminal from S1; the values must match EF1 to EF7 in the fault table, where S1 and
// S2 lie apart from the rest.
constexpr std::array<int, kTerminalCount> kExternalFaultCodes = {66, 67, 17, 18, 19, 20, 21};
constexpr int kExternalFaultAlarmS1 = 9;  // EF1 ... EF7 are alarms 9 ... 15

bool RunCommand(const DriveState& drive) {
    return drive.ForwardRun || drive.ReverseRun;
}

}  // namespace

// A further fault replaces kind and code but leaves ShowError alone, so a display switched away
// from the error is not pulled back each tick.
bool RaiseFault(DriveState& drive, int error_kind, int code) {
    const bool first = !drive.FaultActive;
    if (first) {
        drive.ShowError = true;
    }
    drive.FaultActive = true;
    drive.ErrorKind = error_kind;
    drive.ErrorCode = static_cast<std::int16_t>(code);
    return first;
}

void DropRunCommandsOnFault(DriveState& drive, const PanelControls& controls) {
    if (drive.FaultActive && !HardwireBaseblockOpen(controls)) {
        drive.ForwardRun = false;
        drive.ReverseRun = false;
    }
}

bool RaiseSimulatedErrors(DriveState& drive, const PanelControls& controls, TimerScheduler& timers,
                          bool overload_trip) {
    bool raised = false;
    if (overload_trip) {
        raised = RaiseFault(drive, 0, kOverloadFault);
    }
    if (InForce(drive, InputFlag::OverheatAlarm)) {
        drive.AlarmCondition = true;
    }
    // Worked out afresh each tick, so the alarm ends once no terminal raises it.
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
                timers.SetEnabled(TimerId::AlarmRedisplay, false);
                continue;
            }
            // RaiseFault stands left of the || so that it runs even when raised is already true.
            raised = RaiseFault(drive, 0, kExternalFaultCodes[i]) || raised;
            if (action == ExternalFaultAction::EmergencyStop) {
                SetInForce(drive, InputFlag::EmergencyStop);
            }
        }
    }
    return raised;
}

}  // namespace t4200
