/*
 * Carries out one control tick on DriveState, which holds everything that the steps pass to each
 * other. With the power on, the reference is chosen and then changed in turn by terminals,
 * multi-step and jog, analog inputs, the frequency limit and PID; after that the stopping state
 * and alarms are settled, and outputs and monitors are written. Several late steps force the
 * output frequency to 0, so moving a step can change what the monitors show or delay an effect by
 * a tick. With the power off the run command is dropped instead. Both ways end in the same
 * handling of the latches and timers.
 */
#include "drive/control_loop.h"

#include <cmath>

#include "drive/drive_monitors.h"
#include "drive/error_recovery.h"
#include "drive/frequency_reference.h"
#include "drive/input_functions.h"
#include "drive/output_functions.h"
#include "drive/parameter_reads.h"
#include "drive/pid_control.h"
#include "drive/ramp_steps.h"
#include "drive/run_command.h"
#include "drive/setting_checks.h"
#include "drive/terminal_board.h"
#include "drive/terminal_inputs.h"
#include "parameters/drive_state.h"
#include "state/panel_indications.h"
#include "state/timer_scheduler.h"

namespace t4200 {

namespace {

// Both flags can be set together; that still counts as a run command here, and
// UpdateAlarmConditions turns it into an alarm.
bool RunCommand(const DriveState& drive) {
    return drive.ForwardRun || drive.ReverseRun;
}

// Halves round away from zero and the sign is kept: 59.996 becomes 60.0.
double RoundTo2(double value) {
    return std::round(value * 100.0) / 100.0;
}

void RefreshMaxFrequency(DriveState& drive) {
    // E1-04 only changes the ramp while the motor stands.
    if (!RunCommand(drive) && std::fabs(drive.OutputFrequency) < 0.01F) {
        // If E1-04 cannot be read, 60 is used.
        drive.MaxFrequency = GetParameterValue(drive, Tp("E1-04")).value_or(60.0F);
    }
}

// A setting of 0 selects the operator as the source. When a parameter has no value, the flag keeps
// what it held before.
void ReadSources(DriveState& drive, std::optional<float> b1_01, std::optional<float> b1_02) {
    if (b1_01) {
        drive.ReferenceFromOperator = *b1_01 == 0.0F;
    }
    if (b1_02) {
        drive.RunFromOperator = *b1_02 == 0.0F;
    }
}

void RoundForRamp(DriveState& drive) {
    drive.RoundedReference = RoundTo2(drive.FrequencyReference);
    drive.RoundedOutputFrequency = RoundTo2(drive.OutputFrequency);
    // In reverse the target turns negative only when B1-04 is 0: a reference of 30.004 gives
    // -30.0. A missing B1-04 counts as 1 and leaves the sign alone.
    if (drive.ReverseRun && GetParameterValue(drive, Tp("B1-04")).value_or(1.0F) == 0.0F) {
        drive.RoundedReference = -drive.RoundedReference;
    }
    // Comes last so that without a run command the target is 0, whatever the reference and
    // direction gave.
    if (!RunCommand(drive)) {
        drive.RoundedReference = 0.0;
    }
}

bool ExternalFaultCoasts(std::uint32_t type) {
    const auto function = static_cast<int>(type);
    // The first test guards the second: the action is only asked for when the number really is an
    // external fault function. The 0 that UpdateStoppingState stores is a plain "no external
    // fault".
    return IsExternalFaultFunction(function) &&
           ExternalFaultActionOf(function) == ExternalFaultAction::CoastStop;
}

void UpdateStoppingState(DriveState& drive) {
    // During a fault the function ends here, so ExternalFaultType survives until the fault is gone
    // and MinOutputFrequency keeps its last value.
    if (drive.FaultActive) {
        drive.StopInProgress = true;
        drive.CoastStop = ExternalFaultCoasts(drive.ExternalFaultType);
        return;
    }
    drive.ExternalFaultType = 0;
    drive.CoastStop = false;
    const auto min = GetParameterValue(drive, Tp("E1-09"));
    if (!min) {
        drive.StopInProgress = false;
        return;
    }
    drive.MinOutputFrequency = *min;
    const float f = std::fabs(drive.OutputFrequency);
    // With a run command the drive counts as stopping while the output is below E1-09, without one
    // while the output is still above 0.01. With E1-09 at 1.5, a running drive at 1.0 gives true
    // and at 30 false; without a run command 30 gives true.
    drive.StopInProgress = RunCommand(drive) ? drive.MinOutputFrequency > f : f > 0.01F;
}

// Forward and reverse together, or a baseblock, is an alarm; it ends when no cause remains.
void UpdateAlarmConditions(DriveState& drive, const PanelControls& controls,
                           TimerScheduler& timers) {
    // AlarmPending is set only when an alarm begins. A cause that lasts over many ticks does not
    // set it again.
    const auto raise = [&drive] {
        if (!drive.AlarmCondition) {
            drive.AlarmPending = true;
        }
        drive.AlarmCondition = true;
    };
    // Worked out afresh each tick, so the bit disappears as soon as one of the two directions is
    // released.
    drive.ErrorFlags &= ~kForwardReverseAlarmBit;
    if (drive.ForwardRun && drive.ReverseRun) {
        drive.ErrorFlags |= kForwardReverseAlarmBit;
        raise();
    } else if (BaseblockInputInForce(drive) || HardwireBaseblockOpen(controls)) {
        // The display tick raises the hardwire baseblock alarm too; counting it here keeps the
        // alarm from ending and beginning again every tick.
        raise();
        drive.OutputFrequency = 0.0F;
    } else if (!InForce(drive, InputFlag::OverheatAlarm) && drive.AlarmCondition) {
        drive.AlarmCondition = false;
        drive.AlarmPending = false;
        timers.SetEnabled(TimerId::AlarmRedisplay, false);
    }
}

// A reference above E1-09 starts the output at E1-09 at once; one below keeps it at 0.
void ApplyMinimumOutputFrequency(DriveState& drive) {
    // Leaves the output alone under PID control, without a run command, or once the output has
    // reached the minimum in either direction.
    if (drive.PidMode != 0 || !RunCommand(drive) ||
        std::fabs(drive.OutputFrequency) >= drive.MinOutputFrequency) {
        return;
    }
    // The size comes from FrequencyReference and the direction from the sign that RoundForRamp
    // gave RoundedReference. With a minimum of 1.5 and a reference of 30 the output starts at 1.5,
    // or at -1.5 when the rounded reference is negative. A reference equal to the minimum changes
    // nothing.
    if (drive.FrequencyReference > drive.MinOutputFrequency) {
        if (drive.RoundedReference < 0.0) {
            drive.OutputFrequency = -drive.MinOutputFrequency;
        } else {
            drive.OutputFrequency =
                InForce(drive, InputFlag::EmergencyStop) ? 0.0F : drive.MinOutputFrequency;
        }
    } else if (drive.FrequencyReference < drive.MinOutputFrequency) {
        drive.OutputFrequency = 0.0F;
    }
}

void ReadAnalogSettings(DriveState& drive) {
    if (const auto h6_02 = GetParameterValue(drive, Tp("H6-02"))) {
        drive.PulseInputScaling = *h6_02;
    } else {
        drive.PulseInputScaling = 1000.0F;
    }
    const auto read_input = [&drive](TickParameter function, TickParameter gain, TickParameter bias,
                                     float& function_value, float& gain_value, float& bias_value) {
        const auto f = GetParameterValue(drive, function);
        // Without the function parameter all three values of the input stay as they were.
        if (!f) {
            return;
        }
        function_value = *f;
        const auto g = GetParameterValue(drive, gain);
        const auto b = GetParameterValue(drive, bias);
        // Gain and bias are taken as a pair: if either is missing, both fall back to 100 and 0.
        gain_value = g && b ? *g : 100.0F;
        bias_value = g && b ? *b : 0.0F;
    };
    read_input(Tp("H3-02"), Tp("H3-03"), Tp("H3-04"), drive.A1Function, drive.A1Gain, drive.A1Bias);
    read_input(Tp("H3-10"), Tp("H3-11"), Tp("H3-12"), drive.A2Function, drive.A2Gain, drive.A2Bias);
}

void CountRunStarts(DriveState& drive) {
    const bool run = RunCommand(drive);
    // Counts only the change from no run command to one. A held command counts once, and switching
    // from forward to reverse without a gap adds nothing.
    if (run && !drive.RunCommandLastTick) {
        ++drive.RunCommandCount;
    }
    drive.RunCommandLastTick = run;
}

// The steps of a tick with the power on, in their fixed order.
void PoweredTick(DriveState& drive, const PanelControls& controls, PanelIndications& shown,
                 TimerScheduler& timers, std::mt19937& random) {
    RefreshMaxFrequency(drive);
    UpdateRampSteps(drive, timers);
    // Read once and handed on, so that all the steps that depend on the sources see the same
    // values within a tick.
    const auto b1_01 = GetParameterValue(drive, Tp("B1-01"));
    const auto b1_02 = GetParameterValue(drive, Tp("B1-02"));
    ReadSources(drive, b1_01, b1_02);
    SelectBaseReference(drive, b1_01);
    ReadTerminalSettings(drive, controls, shown);
    RunCommandFromTerminals(drive, controls, b1_02);
    ApplyMultiStepAndJog(drive);
    ApplyAnalogCombinations(drive, b1_01);
    LimitToMaxFrequency(drive);
    PidControlStep(drive);

    // UpdateAlarmConditions sets this bit further down, so the reference falls to 0 on the tick
    // after both directions came on.
    if ((drive.ErrorFlags & kForwardReverseAlarmBit) != 0) {
        drive.FrequencyReference = 0.0F;
    }
    // An emergency stop drops the run command before the stopping state is worked out, so
    // that the ramp decelerates at C1-09 (or coasts) and no run input restarts the motor.
    if (InForce(drive, InputFlag::EmergencyStop)) {
        drive.ForwardRun = false;
        drive.ReverseRun = false;
    }
    // Done before RoundForRamp, so that the rounded output frequency becomes 0 as well.
    if (drive.StopLatched && std::fabs(drive.OutputFrequency) < 1.0F) {
        drive.OutputFrequency = 0.0F;
    }
    RoundForRamp(drive);
    // Must follow the emergency stop above, which clears the run flags it reads, and precede
    // ApplyMinimumOutputFrequency, which needs the E1-09 value stored here.
    UpdateStoppingState(drive);
    RebuildInputFunctions(drive, controls);
    UpdateAlarmConditions(drive, controls, timers);
    ApplyMinimumOutputFrequency(drive);

    if (InForce(drive, InputFlag::FaultReset) && drive.FaultActive) {
        ClearError(drive);
    }
    // Output and motor frequency drop to 0 at once instead of ramping down. A missing B1-03 counts
    // as 0, which is no coast.
    if (!RunCommand(drive) && GetParameterValue(drive, Tp("B1-03")).value_or(0.0F) == 1.0F) {
        // Coast to stop.
        drive.OutputFrequency = 0.0F;
        drive.MotorFrequency = 0.0F;
    }
    UpdateInputTerminalStatus(drive, controls);

    if (const auto width = GetParameterValue(drive, Tp("L4-02"))) {
        drive.SpeedAgreeWidth = *width;
    }
    UpdateOutputTerminals(drive, shown);
    UpdateAnalogOutputs(drive, shown);
    ReadAnalogInputs(drive, controls);

    // The fan shows on from the minimum frequency upwards in either direction: with 1.5 it is on
    // at -1.5 and off at 1.4.
    shown.Motor.FanOn = !(drive.MinOutputFrequency > std::fabs(drive.MotorFrequency));
    if (drive.MaxFrequency > 0.0F) {
        shown.Motor.FanInterval = 50;
    }
    if ((drive.FaultActive || drive.StopLatched) && std::fabs(drive.OutputFrequency) < 2.0F) {
        drive.OutputFrequency = 0.0F;
    }
    // Truncation makes a PID output strictly between -1 and 1 count as zero: 0.9 does, 1.0 does
    // not. The rounded frequency is the one stored earlier in this tick.
    if (drive.PidMode > 0 && std::trunc(drive.PidOutput) == 0.0F &&
        drive.RoundedOutputFrequency < 2.0) {
        drive.OutputFrequency = 0.0F;
    }

    // Placed after the last change to the output frequency, so U1-16 shows the final value. The
    // run counter and the pulse scaling are updated below, so U4-02 and U1-24 follow a tick later.
    WriteDriveMonitors(drive, controls, shown, random);
    ReadPidSettings(drive);
    ReadAnalogSettings(drive);
    CountRunStarts(drive);
    SettingChecks(drive, controls);
}

}  // namespace

void ControlTick(DriveState& drive, const PanelControls& controls, PanelIndications& shown,
                 TimerScheduler& timers, std::mt19937& random) {
    // Switched on again in the last line; an early return in between would leave the control
    // loop's timer off.
    timers.SetEnabled(TimerId::ControlLoop, false);

    if (controls.MainPower) {
        PoweredTick(drive, controls, shown, timers, random);
    } else {
        // Clearing the run flags here also makes the code below release both latches.
        drive.StopInProgress = false;
        drive.CoastStop = false;
        drive.ForwardRun = false;
        drive.ReverseRun = false;
        StopDelayCounters(drive);
        shown.Motor.FanOn = false;
    }

    timers.SetEnabled(TimerId::AlarmRedisplay, drive.AlarmCondition);
    const bool run = RunCommand(drive);
    // Once set, the latch outlives the fault: it is released only by a tick that finds no run
    // command.
    if (run && drive.FaultActive) {
        drive.StopLatched = true;
    } else if (!run) {
        drive.StopLatched = false;
        drive.StopKeyLatched = false;
    }
    timers.SetEnabled(TimerId::ControlLoop, true);
}

}  // namespace t4200
