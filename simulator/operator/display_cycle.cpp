#include "operator/display_cycle.h"

#include <algorithm>

#include "core/simulator.h"
#include "drive/error_lists.h"
#include "drive/error_raising.h"
#include "drive/input_functions.h"
#include "drive/motor_model.h"
#include "operator/display_text.h"
#include "operator/lamps.h"
#include "operator/mode_display.h"

namespace t4200 {

namespace {

constexpr int kBlinkStepTicks = 36;  // a blinking cell changes every 37th tick
constexpr std::uint16_t kBaseblockAlarm = 1;
constexpr std::uint16_t kOverheatAlarm = 25;
constexpr std::uint16_t kForwardReverseAlarm = 7;

bool RunCommandActive(const DriveState& drive) {
    return drive.ForwardRun || drive.ReverseRun;
}

void ShowActiveError(Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    ErrorList list = ErrorList::Fault;
    switch (drive.ErrorKind) {
        case 0:
            list = ErrorList::Fault;
            break;
        case 1:
            list = ErrorList::AutoTuning;
            break;
        case 2:
        case 3:
            list = ErrorList::OperatorError;
            break;
        default:
            return;
    }
    const ErrorText error = LookUpError(list, drive.ErrorCode);
    simulator.Operator().ErrorDescription = error.Description;
    ShowDisplayText(simulator, error.Display, kNoOverrides, kNoBlink,
                    simulator.Operator().EditDigits);
}

void ShowAlarm(Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    std::uint16_t code = drive.AlarmCode;
    if (BaseblockInputInForce(drive)) {
        code = kBaseblockAlarm;
    } else if (InForce(drive, InputFlag::OverheatAlarm)) {
        code = kOverheatAlarm;
    } else if ((drive.ErrorFlags & kForwardReverseAlarmBit) != 0) {
        code = kForwardReverseAlarm;
    }
    const ErrorText alarm = LookUpError(ErrorList::Alarm, code);
    simulator.Operator().AlarmDescription = alarm.Description;
    ShowDisplayText(simulator, alarm.Display, kNoOverrides, kBlinkAll);
}

void DrawContent(Simulator& simulator) {
    DriveState& drive = simulator.Drive();
    if (drive.ShowError) {
        ShowActiveError(simulator);
    } else if (IsAlarmShown(drive)) {
        ShowAlarm(simulator);
    } else {
        if (drive.AlarmCondition) {
            simulator.Timers().SetEnabled(TimerId::AlarmRedisplay, true);
        }
        if (simulator.Operator().Mode == OperatorMode::kFrequencyReference && drive.FaultActive) {
            drive.ShowError = true;  // back in mode 0 the active error returns from the next tick
        } else {
            DrawMode(simulator);
            if (simulator.Operator().Mode == OperatorMode::kOutputFrequency) {
                simulator.Indications().Lamps.OutputFrequency = true;
            }
        }
    }
}

void PoweredTick(Simulator& simulator) {
    DriveState& drive = simulator.Drive();
    PanelIndications& shown = simulator.Indications();
    OperatorState& op = simulator.Operator();
    shown.AnalogOutput.PowerOff = false;
    shown.PulseOutput.PowerOff = false;
    DropRunCommandsOnFault(simulator.Drive(), simulator.Controls());
    if (drive.PidMode != 0 && (!RunCommandActive(drive) || drive.StopLatched)) {
        drive.PidOutput = 0.0F;
        drive.PidIntegral = 0.0F;
    }
    MotorModelBaseblock(simulator.Drive(), simulator.Controls());
    MotorModelOutputs(simulator.Drive(), simulator.Controls(), simulator.Indications());
    if (op.Mode != OperatorMode::kOutputFrequency) {
        shown.Lamps.OutputFrequency = false;
    }
    if ((drive.LocalMode || drive.RunFromOperator) && RunCommandActive(drive)) {
        drive.ReverseRun = op.OperatorReverse;
        drive.ForwardRun = !op.OperatorReverse;
    }
    SwitchOperatorLamps(simulator);
    const bool overload_trip = OverloadCheck(drive, simulator.Indications(), simulator.Timers());
    if (RaiseSimulatedErrors(drive, simulator.Controls(), simulator.Timers(), overload_trip)) {
        op.Mode = OperatorMode::kFrequencyReference;  // a new error shows at once
    }
    DrawContent(simulator);
}

void UnpoweredTick(Simulator& simulator) {
    DriveState& drive = simulator.Drive();
    PanelIndications& shown = simulator.Indications();
    ShowDisplayText(simulator, "      ");
    simulator.Operator().Mode = OperatorMode::kFrequencyReference;
    drive.ForwardRun = false;
    drive.ReverseRun = false;
    KeypadLamps& lamps = shown.Lamps;
    for (bool* lamp :
         {&lamps.OutputFrequency, &lamps.Drive, &lamps.Alarm, &lamps.Reverse, &lamps.LocalRemote}) {
        *lamp = false;
    }
    shown.MotorRpm = 0.0;
    for (OutputTerminalLed* led : {&shown.MA, &shown.MB, &shown.P1, &shown.P2}) {
        led->Lit = false;
    }
    for (NumberDisplay* output : {&shown.AnalogOutput, &shown.PulseOutput}) {
        output->Value = 0.0;
        output->PowerOff = true;
    }
}

void BlinkStep(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    const TimerScheduler& timers = simulator.Timers();
    if (timers.Enabled(TimerId::EndConfirmationBlink) || timers.Enabled(TimerId::AboveMaximumBlink) ||
        timers.Enabled(TimerId::BelowMinimumBlink)) {
        op.BlinkTickCounter = 0;  // those timers blink the whole display themselves
        return;
    }
    if (op.BlinkTickCounter < kBlinkStepTicks) {
        ++op.BlinkTickCounter;
        return;
    }
    auto& cells = simulator.Indications().Cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].PowerOff = op.BlinkFlags[i] && !cells[i].PowerOff;
    }
    AlarmLampBlinkStep(simulator);
    op.BlinkTickCounter = 0;
}

void WriteLabels(Simulator& simulator) {
    const DriveState& drive = simulator.Drive();
    const OperatorState& op = simulator.Operator();
    PanelIndications& shown = simulator.Indications();
    if (drive.FaultActive) {
        shown.StatusText = "Drive Fault";
        shown.InformationText = op.ErrorDescription;
    } else if (IsAlarmShown(drive)) {
        shown.StatusText = "Drive Alarm";
        shown.InformationText = op.AlarmDescription;
    } else {
        shown.StatusText = StatusText(op.Mode);
        WriteInfoText(op, shown.InformationText);
    }
}

}  // namespace

void DisplayTick(Simulator& simulator) {
    TimerScheduler& timers = simulator.Timers();
    timers.SetEnabled(TimerId::DisplayCycle, false);
    PanelControls& controls = simulator.Controls();
    PanelIndications& shown = simulator.Indications();
    if (controls.MainPower) {
        PoweredTick(simulator);
        BlinkStep(simulator);
        WriteLabels(simulator);
    } else {
        UnpoweredTick(simulator);
        simulator.Drive().OutputCurrent = 0.0F;
        shown.OutputCurrentText = "0.0 A";
        shown.StatusText =
            "Drive is currently turned Off, to turn the drive On click on the Main Power button.";
        shown.InformationText.clear();
    }
    shown.InformationHeadingShown = !shown.InformationText.empty();
    timers.SetEnabled(TimerId::DisplayCycle, true);
}

}  // namespace t4200
