#include "drive/speed_ramp.h"

#include <cmath>

#include "drive/input_functions.h"
#include "drive/terminal_inputs.h"
#include "parameters/drive_state.h"
#include "state/panel_indications.h"

namespace t4200 {

namespace {

constexpr int kHardwireBaseblockCode = 10;  // Hbb, and oH1 in the fault list
// Float steps summed over a long ramp drift a little; within this of the target it is reached.
constexpr double kLanding = 0.005;

bool RunCommand(const DriveState& drive) {
    return drive.ForwardRun || drive.ReverseRun;
}

// Moves toward 0 by the decel step (or at once for a coast) and stops there.
void DecelerateToZero(DriveState& drive) {
    if (drive.CoastStop) {
        drive.OutputFrequency = 0.0F;
        return;
    }
    drive.OutputFrequency += drive.OutputFrequency < 0.0F ? drive.DecelStep : -drive.DecelStep;
    if (std::fabs(drive.OutputFrequency) <= drive.DecelStep) {
        drive.OutputFrequency = 0.0F;
    }
}

// One step from the output toward the target; lands on the target within a step (or within
// the drift of a long ramp).
float StepToward(float output, double from, double target, double step) {
    const double next = output + (target > from ? step : -step);
    const bool arrives = std::fabs(target - from) <= step ||
                         (target > from ? next >= target - kLanding : next <= target + kLanding);
    return static_cast<float>(arrives ? target : next);
}

// A growing magnitude takes the accel step and a shrinking one the decel step, in either
// direction; a change of direction first decelerates to 0 Hz, then accelerates.
void MoveOutput(DriveState& drive, double target) {
    const double r = drive.RoundedOutputFrequency;
    if (std::fabs(target - r) < drive.DecelStep && std::fabs(target - r) < drive.AccelStep &&
        std::fabs(target) < 0.001 && std::fabs(r) < 0.001) {
        drive.OutputFrequency = 0.0F;
        return;
    }
    if (!RunCommand(drive)) {
        if (drive.StopInProgress) {
            DecelerateToZero(drive);
        } else {
            drive.OutputFrequency = 0.0F;
        }
        return;
    }
    if (target == r) {
        return;
    }
    const bool reversing = (target < 0.0 && r > 0.0) || (target > 0.0 && r < 0.0);
    if (!reversing && std::fabs(target) > std::fabs(r)) {
        if (drive.PidMode == 0 && std::fabs(target) < drive.MinOutputFrequency &&
            std::fabs(drive.OutputFrequency) < drive.MinOutputFrequency) {
            // A reference below E1-09 keeps the output at 0, whichever 10 ms tick runs first.
            drive.OutputFrequency = 0.0F;
            return;
        }
        drive.OutputFrequency = StepToward(drive.OutputFrequency, r, target, drive.AccelStep);
        return;
    }
    if (drive.StopInProgress && drive.CoastStop) {
        drive.OutputFrequency = 0.0F;
        return;
    }
    drive.OutputFrequency =
        StepToward(drive.OutputFrequency, r, reversing ? 0.0 : target, drive.DecelStep);
    if (std::fabs(drive.OutputFrequency) <= drive.DecelStep) {
        drive.OutputFrequency = 0.0F;
    }
}

}  // namespace

void RampTick(DriveState& drive, const PanelControls& controls) {
    if (!controls.MainPower) {
        drive.OutputFrequency = 0.0F;
        drive.RoundedOutputFrequency = 0.0;
        return;
    }

    double target = drive.RoundedReference;
    if (drive.PidMode > 0) {
        target = drive.PidOutput * drive.MaxFrequency / 100.0F;
        if (std::trunc(drive.PidOutput) == 0.0F && drive.RoundedOutputFrequency < 1.0) {
            target = 0.0;
            drive.RoundedReference = 0.0;
        }
    }
    if (drive.FaultActive) {
        target = 0.0;
        drive.RoundedReference = 0.0;
    } else if (InForce(drive, InputFlag::RampHold)) {
        return;
    }
    if (drive.FaultActive && drive.ErrorCode == kHardwireBaseblockCode) {
        // The hardwire baseblock (and oH1, which shares its code) cuts the output at once.
        drive.StopLatched = false;
        target = 0.0;
        drive.RoundedReference = 0.0;
        drive.RoundedOutputFrequency = 0.0;
    }
    if (drive.StopLatched) {
        target = 0.0;
        drive.RoundedReference = 0.0;
    }
    if (BaseblockInputInForce(drive) || HardwireBaseblockOpen(controls)) {
        // No output during a baseblock; the minimum-frequency jump must not restart the ramp.
        drive.OutputFrequency = 0.0F;
        drive.RoundedOutputFrequency = 0.0;
        return;
    }

    MoveOutput(drive, target);

    if (drive.StopLatched && std::fabs(drive.OutputFrequency) < 2.0F) {
        drive.OutputFrequency = 0.0F;
        drive.RoundedOutputFrequency = 0.0;
    }
}

}  // namespace t4200
