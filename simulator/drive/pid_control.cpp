/*
 * Computes the PID output in percent, limited to 0 to 100, from a setpoint and a feedback in
 * percent. ReadPidSettings brings mode, gain and times into DriveState, and PidControlStep works
 * from those copies. PidIntegral is the part that carries over from one step to the next.
 */
#include "drive/pid_control.h"

#include <algorithm>

#include "drive/input_functions.h"
#include "drive/parameter_reads.h"
#include "parameters/drive_state.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {
constexpr float kFeedbackFunction = 11.0F;  // H3-02 / H3-10: PID feedback
constexpr float kSetpointFunction = 12.0F;  // H3-02 / H3-10: PID setpoint
}  // namespace

void PidControlStep(DriveState& drive) {
    if (drive.PidMode <= 0) {
        drive.PidSetpoint = 0.0F;
        drive.PidOutput = 0.0F;
        drive.PidFeedback = 0.0F;
        drive.PidInput = 0.0F;
        return;
    }
    // A reference of 30 with a maximum of 60 is a setpoint of 50 %. An analog input set to the
    // setpoint function replaces it, and A2 wins if both are; for the feedback below, A1 wins.
    drive.PidSetpoint =
        drive.MaxFrequency != 0.0F ? drive.FrequencyReference / drive.MaxFrequency * 100.0F : 0.0F;
    if (drive.A1Function == kSetpointFunction) {
        drive.PidSetpoint = drive.AnalogA1 / 10.0F;
    }
    if (drive.A2Function == kSetpointFunction) {
        drive.PidSetpoint = drive.AnalogA2 / 10.0F;
    }
    if (drive.A1Function == kFeedbackFunction) {
        drive.PidFeedback = drive.AnalogA1 / 10.0F;
    } else if (drive.A2Function == kFeedbackFunction) {
        drive.PidFeedback = drive.AnalogA2 / 10.0F;
    } else {
        drive.PidFeedback = 0.0F;
    }
    drive.PidInput = drive.PidSetpoint - drive.PidFeedback;

    // A time this short switches the integral off and keeps the division below away from 0.
    if (drive.PidIntegralTime < 0.01F) {
        drive.PidIntegral = 0.0F;
    } else if (!InForce(drive, InputFlag::PidIntegralHold)) {
        // With an integral time of 1.0 and an input of 10, each step adds 10 / 75, about 0.13. The
        // clamp stops the sum from growing without end while the error persists.
        drive.PidIntegral = std::clamp(
            drive.PidIntegral + drive.PidInput / (drive.PidIntegralTime * 75.0F), -100.0F, 100.0F);
    }
    // Coming after the hold test, the reset wins when both inputs are in force.
    if (InForce(drive, InputFlag::PidIntegralReset)) {
        drive.PidIntegral = 0.0F;
    }
    const float derivative = drive.PidInput * drive.PidDerivativeTime / 200.0F;
    drive.PidOutput = std::clamp(
        drive.PidInput * drive.PidGain + drive.PidIntegral + derivative * 100.0F, 0.0F, 100.0F);
}

bool PidActive(const DriveState& drive, std::optional<float> b5_01) {
    return b5_01 && *b5_01 > 0.0F && !InForce(drive, InputFlag::PidDisable);
}

// If B5-01 cannot be read, PidMode keeps its value while the other settings go to the neutral ones
// below.
void ReadPidSettings(DriveState& drive) {
    const auto mode = GetParameterValue(drive, Tp("B5-01"));
    if (mode) {
        drive.PidMode = InForce(drive, InputFlag::PidDisable) ? std::int16_t{0}
                                                              : TruncatedTo<std::int16_t>(*mode);
    }
    if (PidActive(drive, mode)) {
        // A setting that cannot be read keeps its last value.
        drive.PidGain = GetParameterValue(drive, Tp("B5-02")).value_or(drive.PidGain);
        drive.PidIntegralTime =
            GetParameterValue(drive, Tp("B5-03")).value_or(drive.PidIntegralTime);
        drive.PidDerivativeTime =
            GetParameterValue(drive, Tp("B5-05")).value_or(drive.PidDerivativeTime);
        drive.PidOutputLevel = GetParameterValue(drive, Tp("B5-09")).value_or(drive.PidOutputLevel);
    } else {
        drive.PidGain = 1.0F;
        drive.PidIntegralTime = 1.0F;
        drive.PidDerivativeTime = 0.0F;
        drive.PidOutputLevel = 0.0F;
    }
}

}  // namespace t4200
