/*
 * Works out how far the speed ramp moves per tick when accelerating and decelerating.
 * UpdateRampSteps picks a pair of times from the input flags and the fault state, and RampStep
 * converts each with MaxFrequency and the ramp timer's present interval.
 */
#include "drive/ramp_steps.h"

#include <array>

#include "drive/input_functions.h"
#include "drive/parameter_reads.h"
#include "parameters/drive_state.h"
#include "state/timer_scheduler.h"

namespace t4200 {

float RampStep(float max_frequency, std::optional<float> time_s, std::int64_t ramp_interval_ms) {
    if (!time_s) {
        return 1.0F;
    }
    if (*time_s <= 0.0F) {
        // Twice the maximum covers even a full reversal, from -max to +max, in one tick.
        return max_frequency * 2.0F;
    }
    // A maximum of 60, 10 s and a 10 ms interval give 0.06 per tick, so 1000 ticks for the full
    // range.
    return max_frequency * static_cast<float>(ramp_interval_ms) / (*time_s * 1000.0F);
}

void UpdateRampSteps(DriveState& drive, const TimerScheduler& timers) {
    static constexpr std::array<std::array<TickParameter, 2>, 4> kTimeSets = {{
        {Tp("C1-01"), Tp("C1-02")},
        {Tp("C1-03"), Tp("C1-04")},
        {Tp("C1-05"), Tp("C1-06")},
        {Tp("C1-07"), Tp("C1-08")},
    }};
    // The two inputs form a number from 0 to 3, which matches the table's four rows: the second
    // input alone selects C1-05 and C1-06.
    drive.AccelTimeSet =
        static_cast<std::int16_t>((InForce(drive, InputFlag::AccelTimeSet1) ? 1 : 0) +
                                  (InForce(drive, InputFlag::AccelTimeSet2) ? 2 : 0));
    std::array<TickParameter, 2> times = kTimeSets[static_cast<std::size_t>(drive.AccelTimeSet)];
    // An emergency-stop external fault keeps its decel time after the fault has dropped the
    // run command that a run-only fault needs for detection.
    const auto fault_function = static_cast<int>(drive.ExternalFaultType);
    const bool emergency_fault =
        drive.FaultActive && IsExternalFaultFunction(fault_function) &&
        ExternalFaultActionOf(fault_function) == ExternalFaultAction::EmergencyStop;
    if (InForce(drive, InputFlag::EmergencyStop) || emergency_fault) {
        // The emergency stop overrides the selected times, but AccelTimeSet still holds the
        // inputs' selection.
        times = {Tp("C1-01"), Tp("C1-09")};
    }
    const auto accel = GetParameterValue(drive, times[0]);
    const auto decel = GetParameterValue(drive, times[1]);
    const std::int64_t interval_ms = timers.Interval(TimerId::Ramp);
    drive.AccelStep = RampStep(drive.MaxFrequency, accel, interval_ms);
    drive.DecelStep = RampStep(drive.MaxFrequency, decel, interval_ms);
}

}  // namespace t4200
