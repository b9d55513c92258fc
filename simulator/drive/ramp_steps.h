#pragma once

#include <cstdint>
#include <optional>

namespace t4200 {

struct DriveState;
class TimerScheduler;

// The accel and decel steps of the speed ramp from the selected time set (emergency stop: C1-01
// and C1-09). A ramp from 0 to MaxFrequency takes exactly the set time at the ramp timer's
// interval; a time of 0 reaches any target within one tick.
void UpdateRampSteps(DriveState& drive, const TimerScheduler& timers);

// The step per ramp tick for a ramp time in seconds, or 1.0 when the time cannot be read.
float RampStep(float max_frequency, std::optional<float> time_s, std::int64_t ramp_interval_ms);

}  // namespace t4200
