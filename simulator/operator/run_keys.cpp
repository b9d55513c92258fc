#include "operator/run_keys.h"

#include <string>

#include "core/simulator.h"
#include "drive/error_recovery.h"
#include "drive/input_functions.h"
#include "operator/operator_keys.h"

namespace t4200 {

namespace {

constexpr std::int32_t kRunLedLastStep = 5;

// The checks RUN and STOP share; true when the key goes on.
bool KeypadAcceptsRunKey(Simulator& simulator) {
    if (!simulator.Controls().MainPower) {
        simulator.ShowMessage(std::string(kOperatorNeedsPower));
        return false;
    }
    if (simulator.Drive().AlarmPending) {
        AcknowledgeAlarm(simulator.Drive(), simulator.Timers());
        return false;
    }
    return true;
}

}  // namespace

void PressRunKey(Simulator& simulator) {
    if (simulator.Operator().KeypadBusy || !KeypadAcceptsRunKey(simulator)) {
        return;
    }
    DriveState& drive = simulator.Drive();
    if (drive.LocalMode || drive.RunFromOperator) {
        drive.ForwardRun = true;
    }
}

// STOP is never dead, not even while a refused value blinks: a stop key must stop the motor.
void PressStopKey(Simulator& simulator) {
    DriveState& drive = simulator.Drive();
    drive.StopLatched = true;
    drive.StopKeyLatched = true;
    if (!KeypadAcceptsRunKey(simulator)) {
        return;
    }
    drive.ForwardRun = false;
    drive.ReverseRun = false;
}

void RunLampTick(Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    TimerScheduler& timers = simulator.Timers();
    bool& lamp = simulator.Indications().Lamps.Run;
    if (drive.StopLatched) {
        timers.SetEnabled(TimerId::RunLampStopPattern, true);
        return;
    }
    timers.SetEnabled(TimerId::RunLampStopPattern, false);
    if ((drive.ErrorFlags & kForwardReverseAlarmBit) != 0) {
        lamp = !drive.StopInProgress && !lamp;
    } else if (drive.StopInProgress) {
        lamp = !lamp;
    } else {
        lamp = drive.ForwardRun || drive.ReverseRun;
    }
}

void RunLampStopPatternStep(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    simulator.Indications().Lamps.Run = op.RunLedStep == 1 || op.RunLedStep == 3;
    op.RunLedStep = op.RunLedStep >= kRunLedLastStep ? 0 : op.RunLedStep + 1;
}

}  // namespace t4200
