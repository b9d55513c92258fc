/*
 * Decides whether a multi-function output is on for a given H2 setting, from frequencies, run
 * state, lamps, faults and input flags. Most functions are plain comparisons, but torque detection
 * and the timer function need time to pass. For these an evaluation starts or clears a counter in
 * DriveState, OutputDelayTick counts it and marks it expired, and a later evaluation sees the
 * mark. Outputs set to the same timed function therefore share one counter.
 */
#include "drive/output_functions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "drive/input_functions.h"
#include "drive/parameter_reads.h"
#include "parameters/drive_state.h"
#include "state/panel_indications.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {

constexpr int kOverloadFault = 11;  // oL1

// Both ends belong to the band.
struct Band {
    float Low = 0.0F;
    float High = 0.0F;
    bool Contains(float x) const { return Low <= x && x <= High; }
};

// A band centre ± width, its lower end not below 0.
Band BandAround(float centre, float width) {
    // 40 with width 2 gives 38 to 42; 1 with width 2 gives 0 to 3, as the callers compare
    // magnitudes.
    return {std::max(centre - width, 0.0F), centre + width};
}

DelayCounter& CounterOf(DriveState& drive, DelayCounterId id) {
    return drive.DelayCounters[static_cast<std::size_t>(id)];
}

void Clear(DelayCounter& counter) {
    counter = DelayCounter{};
}

// Runs the counter; its delay follows the parameter until a second has gone by.
void Run(DelayCounter& counter, float delay_s) {
    // Calling this on every tick does not restart the count. A setting changed after the first ten
    // tenths no longer affects the delay in progress.
    counter.Running = true;
    if (counter.ElapsedTenths < 10) {
        counter.DelayS = delay_s;
    }
}

// Torque detection: the condition has held for the delay. Off, with its counter cleared, when
// a setting cannot be read.
bool TorqueDetected(DriveState& drive, DelayCounterId id, TickParameter level, TickParameter time) {
    DelayCounter& counter = CounterOf(drive, id);
    const auto level_value = GetParameterValue(drive, level);
    const auto time_value = GetParameterValue(drive, time);
    // A torque equal to the level counts as detected. One evaluation below it clears the counter,
    // so the condition must hold without a break for the whole delay.
    if (!level_value || !time_value || drive.OutputTorque < *level_value) {
        Clear(counter);
        return false;
    }
    Run(counter, *time_value);
    // Expired is set only by OutputDelayTick, so even a delay of 0 needs one delay tick before
    // detection.
    return counter.Expired;
}

// The timer function: on after B4-01 of input 18, off again B4-02 after the input drops.
bool TimerOutput(DriveState& drive) {
    DelayCounter& on_delay = CounterOf(drive, DelayCounterId::TimerOnDelay);
    DelayCounter& off_delay = CounterOf(drive, DelayCounterId::TimerOffDelay);
    const auto on_time = GetParameterValue(drive, Tp("B4-01"));
    const auto off_time = GetParameterValue(drive, Tp("B4-02"));
    if (!on_time || !off_time) {
        Clear(on_delay);
        Clear(off_delay);
        return false;
    }
    if (InForce(drive, InputFlag::TimerFunction)) {
        // An input that returns during the off-delay cancels it, and the output stays on without a
        // new on-delay.
        Clear(off_delay);
        Run(on_delay, *on_time);
        return on_delay.Expired;
    }
    // The input dropped before B4-01 had passed: the output never came on, and the next try starts
    // from zero.
    if (!on_delay.Expired) {
        Clear(on_delay);
        return false;
    }
    Run(off_delay, *off_time);
    if (off_delay.Expired) {
        // Clearing both makes the next input wait the full B4-01 again.
        Clear(on_delay);
        Clear(off_delay);
        return false;
    }
    return true;
}

}  // namespace

// A setting that cannot be read, or a code not listed, mostly gives off; the normally closed
// detections 017 and 019 give on, because they invert a detection that is then false.
bool EvaluateOutputFunction(DriveState& drive, const PanelIndications& shown, int function) {
    const float f = std::fabs(drive.OutputFrequency);
    const float ref = std::fabs(drive.FrequencyReference);
    const bool run = drive.ForwardRun || drive.ReverseRun;
    const auto read = [&drive](TickParameter number) { return GetParameterValue(drive, number); };

    switch (function) {
        case 0x000:
            return run;
        case 0x001: {
            const auto min = read(Tp("E1-09"));
            return min && *min > f;
        }
        case 0x002:
            return run && BandAround(f, drive.SpeedAgreeWidth).Contains(ref);
        case 0x003:
        case 0x004:
        case 0x005: {
            const auto level = read(Tp("L4-01"));
            const auto width = read(Tp("L4-02"));
            if (!level || !width) {
                return false;
            }
            if (function == 0x003) {
                const Band band = BandAround(*level, *width);
                return band.Contains(ref) && band.Contains(f);
            }
            // With L4-01 at 40 and L4-02 at 2, 004 is on up to 38 and 005 from 42; between them
            // neither is on.
            return function == 0x004 ? f <= std::max(*level - *width, 0.0F) : f >= *level + *width;
        }
        case 0x006:
            return shown.Lamps.Drive;
        case 0x00A:
            return shown.Lamps.LocalRemote;
        case 0x00B:
            return TorqueDetected(drive, DelayCounterId::TorqueDetection1NO, Tp("L6-02"),
                                  Tp("L6-03"));
        case 0x00E:
            return drive.FaultActive;
        case 0x010:
            return drive.AlarmCondition;
        case 0x012:
            return TimerOutput(drive);
        case 0x013:
        case 0x014:
        case 0x015:
        case 0x016: {
            const auto level = read(Tp("L4-03"));
            const auto width = read(Tp("L4-04"));
            if (!level || !width) {
                return false;
            }
            switch (function) {
                case 0x013:
                    return BandAround(ref, *width).Contains(f);
                case 0x014: {
                    const Band band = BandAround(*level, *width);
                    return band.Contains(ref) && band.Contains(f);
                }
                case 0x015:
                    // Here half the width counts, and on the other side of the level: with 40 and
                    // 2, 015 is on up to 41 and 016 from 39, so both are on in between.
                    return f <= *level + *width / 2.0F;
                default:
                    return f >= std::max(*level - *width / 2.0F, 0.0F);
            }
        }
        case 0x017:
            // The normally closed form has a counter of its own, so evaluating it never disturbs
            // the normally open one.
            return !TorqueDetected(drive, DelayCounterId::TorqueDetection1NC, Tp("L6-02"),
                                   Tp("L6-03"));
        case 0x018:
            return TorqueDetected(drive, DelayCounterId::TorqueDetection2NO, Tp("L6-05"),
                                  Tp("L6-06"));
        case 0x019:
            return !TorqueDetected(drive, DelayCounterId::TorqueDetection2NC, Tp("L6-05"),
                                   Tp("L6-06"));
        case 0x01A:
            return shown.Lamps.Reverse;
        case 0x01F:
            return drive.FaultActive && drive.ErrorKind == 0 && drive.ErrorCode == kOverloadFault;
        case 0x037: {
            const auto min = read(Tp("E1-09"));
            return min && run && drive.OutputFrequency >= *min;
        }
        case 0x038:
            return InForce(drive, InputFlag::DriveEnable);
        case 0x03C:
            return !shown.Lamps.LocalRemote;
        default:
            return false;
    }
}

void OutputDelayTick(DriveState& drive) {
    for (DelayCounter& counter : drive.DelayCounters) {
        if (counter.Running) {
            ++counter.ElapsedTenths;
            // The delay in whole tenths, as the counter counts; a hair of float error is no tenth.
            const auto delay_tenths =
                TruncatedTo<std::int32_t>(std::ceil(counter.DelayS * 10.0 - 1e-4));
            // Once expired, a counter stays so until it is cleared, even if its delay is
            // lengthened.
            counter.Expired = counter.Expired || counter.ElapsedTenths >= delay_tenths;
        }
    }
}

// Elapsed time and expiry are kept, so a counter that is run again without being cleared goes on
// from where it stopped.
void StopDelayCounters(DriveState& drive) {
    for (DelayCounter& counter : drive.DelayCounters) {
        counter.Running = false;
    }
}

}  // namespace t4200
