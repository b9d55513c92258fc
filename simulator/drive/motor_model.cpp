/*
 * Turns the drive's output frequency and the panel's knobs into what the motor does: frequency,
 * current, voltage, torque, speed and the heat that leads to oL1. MotorModelBaseblock decides
 * MotorFrequency and MotorModelOutputs derives the rest from it, so the baseblock step comes first
 * in a tick. OverloadCheck turns the resulting current into a rise or a fall, OverloadTick adds it
 * to the accumulator, and a later OverloadCheck compares the sum with the trip level. All of this
 * state lives in DriveState.
 */
#include "drive/motor_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "drive/input_functions.h"
#include "drive/parameter_reads.h"
#include "drive/terminal_inputs.h"
#include "parameters/drive_state.h"
#include "parameters/monitor_table.h"
#include "state/panel_controls.h"
#include "state/panel_indications.h"
#include "state/timer_scheduler.h"
#include "text/saturating_cast.h"

namespace t4200 {

namespace {
constexpr float kOverloadTrip = 100000.0F;
// A full accumulator empties in 100000 / 10000 = 10 steps at this rate.
constexpr float kFallWithoutCurrent = 100.0F * 100.0F;  // the fall at 0 % of rated current
constexpr std::uint16_t kHardwireBaseblockAlarm = 18;   // "  Hbb" of the alarm list
}  // namespace

void MotorModelBaseblock(DriveState& drive, const PanelControls& controls) {
    const bool hardwire = HardwireBaseblockOpen(controls);
    if (BaseblockInputInForce(drive) || hardwire) {
        // AlarmPending is set only when AlarmCondition goes from off to on, so a baseblock that
        // lasts many ticks announces its alarm once.
        if (!drive.AlarmCondition) {
            drive.AlarmPending = true;
        }
        if (hardwire) {
            // Its alarm names the hardwire baseblock; "bb" is for the baseblock inputs.
            drive.AlarmCode = kHardwireBaseblockAlarm;
        }
        drive.AlarmCondition = true;
        // Only the motor's frequency drops. OutputFrequency is left alone, and the motor takes it
        // up again in the first tick after the baseblock ends.
        drive.MotorFrequency = 0.0F;
    } else {
        drive.MotorFrequency = drive.OutputFrequency;
    }
}

void MotorModelOutputs(DriveState& drive, const PanelControls& controls, PanelIndications& shown) {
    const float rated = drive.MotorRatedCurrent;

    if (drive.MotorFrequency == 0.0F) {
        drive.OutputCurrent = 0.0F;
        shown.OutputCurrentText = "0.0 A";
    } else {
        // The torque term uses the torque of the previous tick.
        const auto knob_current = static_cast<float>(controls.MotorCurrentPercent);
        // With 10 A rated, the knob at 80 % and a last torque of 50 %, this gives 8 + 2.5 = 10.5
        // A; the cap is twice the rated current, here 20 A.
        ShowOutputCurrent(
            drive, shown,
            std::min(knob_current * rated / 100.0F + drive.OutputTorque * rated / 200.0F,
                     2.0F * rated));
    }

    // A straight line through 230 V at 60 Hz: 30 Hz gives 115 V, in either direction.
    drive.OutputVoltage = std::fabs(drive.MotorFrequency) / 60.0F * 230.0F;

    const bool driving = drive.MotorFrequency > 0.0F && controls.MotorCurrentPercent > 0.0 &&
                         drive.OutputVoltage > 0.0F;
    drive.OutputTorque = driving ? static_cast<float>(controls.MotorTorquePercent) : 0.0F;

    // 60 Hz with 4 poles gives 1800; the sign follows the direction. The test keeps a pole count
    // of 0 out of the division.
    shown.MotorRpm = drive.MotorPoles > 0.0F
                         ? static_cast<double>(drive.MotorFrequency * 120.0F / drive.MotorPoles)
                         : 0.0;

    ShowDirection(drive, shown);
}

// A current of 0 is formatted even if unchanged, because OutputCurrent can be 0 before the label
// has shown anything.
void ShowOutputCurrent(DriveState& drive, PanelIndications& shown, float current) {
    // The label already shows an unchanged current; formatting it every tick is wasted.
    if (current != drive.OutputCurrent || current == 0.0F) {
        drive.OutputCurrent = current;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f A", static_cast<double>(current));
        shown.OutputCurrentText = text;
    }
}

void ShowDirection(const DriveState& drive, PanelIndications& shown) {
    // The blades take last tick's direction, as the picture always has.
    shown.Motor.Blades = shown.Lamps.Reverse ? BladeColours::BlackBlue : BladeColours::RedBlack;
    // The small threshold keeps the lamp from lighting on a rounding remainder around 0.
    // OutputFrequency is used, so the lamp keeps its direction during a baseblock.
    shown.Lamps.Reverse = drive.OutputFrequency < -0.001F;
}

// A motor value that cannot be fetched keeps its last reading.
bool OverloadCheck(DriveState& drive, const PanelIndications& shown, TimerScheduler& timers) {
    if (const auto rated = FetchValue(drive, Tp("E2-01"))) {
        drive.MotorRatedCurrent = *rated;
    }
    if (const auto poles = FetchValue(drive, Tp("E2-04"))) {
        drive.MotorPoles = *poles;
    }
    if (const auto minutes = FetchValue(drive, Tp("L1-02"))) {
        // L1-02 in minutes; 1.0 gives 100 ms per integration step.
        timers.SetInterval(TimerId::Overload, TruncatedTo<std::int64_t>(*minutes * 100.0));
    }
    const auto protection = FetchValue(drive, Tp("L1-01"));
    const bool protecting = protection && std::trunc(*protection) > 0.0F;
    const float rated = drive.MotorRatedCurrent;
    if (protecting && rated > 0.0F) {
        if (drive.OutputCurrent > rated) {
            const float excess = (drive.OutputCurrent - rated) / rated * 100.0F;
            // Heating grows with the square of the excess: at 150 % of rated current the rise is
            // 50 * 50 = 2500 per step, so an empty accumulator trips after 40 steps, or 4 s at 100
            // ms per step.
            drive.OverloadRise = excess * excess;
            drive.OverloadFall = 0.0F;
        } else {
            const float margin = (rated - drive.OutputCurrent) / rated * 100.0F;
            drive.OverloadFall = margin * margin;
            drive.OverloadRise = 0.0F;
        }
    } else {
        // With the protection off the accumulator holds and oL1 never trips.
        drive.OverloadRise = 0.0F;
        drive.OverloadFall = 0.0F;
    }
    // OverloadTick clamps the accumulator to exactly the trip level, so this comparison has to
    // include equality.
    return protecting && shown.Motor.FanOn && drive.OverloadAccumulator >= kOverloadTrip;
}

void OverloadTick(DriveState& drive, const PanelControls& controls) {
    if (!controls.MainPower) {
        // Switched off, the motor cools as it does without current; it never heats.
        drive.OverloadRise = 0.0F;
        drive.OverloadFall = kFallWithoutCurrent;
    }
    // At most one of the two rates is above 0. At exactly the rated current both are 0 and the
    // accumulator holds.
    if (drive.OverloadRise > 0.0F) {
        drive.OverloadAccumulator += drive.OverloadRise;
    } else {
        drive.OverloadAccumulator -= drive.OverloadFall;
    }
    drive.OverloadAccumulator = std::clamp(drive.OverloadAccumulator, 0.0F, kOverloadTrip);
}

float DcBusVoltage(const DriveState& drive, std::mt19937& random) {
    std::uniform_int_distribution<int> ripple(0, 2);
    return static_cast<float>(ripple(random)) + 0.85F * drive.DriveRatings.DcBusTargetMax;
}

// The random figure is drawn only when the model is not the realistic one.
void DcBusMonitorTick(DriveState& drive, const PanelControls& controls, std::mt19937& random) {
    SetMonitorValue(drive, Tm("U1-07"),
                    controls.Model == DriveModel::kRealistic
                        ? static_cast<float>(drive.Realistic.BusVolts)
                        : DcBusVoltage(drive, random));
}

}  // namespace t4200
