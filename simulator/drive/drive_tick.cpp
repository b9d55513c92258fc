/*
 * Advances the motor side of the simulation, with one function for a powered drive, one for its
 * protections and one for a drive without power. They share DriveState and the panel indications;
 * the power-off marks that the unpowered tick sets are taken back by the powered one.
 */
#include "drive/drive_tick.h"

#include "drive/error_raising.h"
#include "drive/motor_model.h"
#include "drive/realistic_drive.h"
#include "parameters/drive_state.h"
#include "state/panel_controls.h"
#include "state/panel_indications.h"
#include "state/timer_scheduler.h"

namespace t4200 {

namespace {

bool RunCommandActive(const DriveState& drive) {
    return drive.ForwardRun || drive.ReverseRun;
}

}  // namespace

bool PoweredDriveTick(DriveState& drive, const PanelControls& controls, PanelIndications& shown,
                      bool keypad_reverse) {
    shown.AnalogOutput.PowerOff = false;
    shown.PulseOutput.PowerOff = false;
    // Comes first, so that the PID reset and the motor model below already see the run flags as a
    // fault leaves them.
    DropRunCommandsOnFault(drive, controls);
    // Clearing the integral keeps the next start from beginning with the sum of the previous run.
    if (drive.PidMode != 0 && (!RunCommandActive(drive) || drive.StopLatched)) {
        drive.PidOutput = 0.0F;
        drive.PidIntegral = 0.0F;
    }
    MotorModelBaseblock(drive, controls);
    // Only the realistic model can report a trip; with the other one the result stays false.
    bool tripped = false;
    if (controls.Model == DriveModel::kRealistic) {
        tripped = RealisticDriveTick(drive, controls, shown);
    } else {
        MotorModelOutputs(drive, controls, shown);
    }
    // An active run command from the keypad ends up with exactly one direction set. The model has
    // already run, so a new direction reaches it on the next tick.
    if ((drive.LocalMode || drive.RunFromOperator) && RunCommandActive(drive)) {
        drive.ReverseRun = keypad_reverse;
        drive.ForwardRun = !keypad_reverse;
    }
    return tripped;
}

bool DriveProtectionTick(DriveState& drive, const PanelControls& controls, PanelIndications& shown,
                         TimerScheduler& timers) {
    // Must run first, as its result is handed to RaiseSimulatedErrors.
    const bool overload_trip = OverloadCheck(drive, shown, timers);
    return RaiseSimulatedErrors(drive, controls, timers, overload_trip);
}

void UnpoweredDriveTick(DriveState& drive, PanelIndications& shown) {
    drive.ForwardRun = false;
    drive.ReverseRun = false;
    shown.MotorRpm = 0.0;
    for (OutputTerminalLed* led : {&shown.MA, &shown.MB, &shown.P1, &shown.P2}) {
        led->Lit = false;
    }
    for (NumberDisplay* output : {&shown.AnalogOutput, &shown.PulseOutput}) {
        output->Value = 0.0;
        output->PowerOff = true;
    }
    drive.OutputCurrent = 0.0F;
    shown.OutputCurrentText = "0.0 A";
    // Without power the bus is empty and the realistic drive starts afresh.
    drive.Realistic = RealisticDriveState{};
}

}  // namespace t4200
