#include "drive/realistic_drive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drive/error_raising.h"
#include "drive/induction_motor.h"
#include "drive/motor_model.h"
#include "drive/parameter_reads.h"
#include "drive/ramp_steps.h"
#include "drive/realistic_constants.h"
#include "drive/vf_pattern.h"
#include "parameters/drive_state.h"
#include "state/panel_controls.h"
#include "state/panel_indications.h"

namespace t4200 {

namespace {

using namespace realistic;

constexpr double kTickSeconds = 0.010;  // the display tick's interval
constexpr std::int64_t kTickMs = 10;
constexpr int kOvercurrentFault = 7;     // oC
constexpr int kOvervoltageFault = 8;     // ov
constexpr int kDriveOverloadFault = 12;  // oL2
const double kRectifiedVolts = kSupplyVolts * std::numbers::sqrt2;

// L3-01, L3-04, L3-05: 0 is off. L3-04 = 3 is stall prevention with a braking resistor.
constexpr int kStallWithResistor = 3;
constexpr int kRunStallDecelTime2 = 2;
constexpr double kStallStepBackShare = 1.1;  // of the L3-02 level

double Setting(const DriveState& drive, TickParameter parameter, float otherwise) {
    return FetchValue(drive, parameter).value_or(otherwise);
}

double Sign(double value) {
    return value < 0.0 ? -1.0 : 1.0;
}

double BusEnergy(double volts) {
    return 0.5 * kBusFarads * volts * volts;
}

// The torque share of the measured current as the drive works it out from E2: what exceeds the
// no-load current E2-03, signed like the power flow.
double EstimatedTorqueCurrent(const DriveState& drive) {
    const RealisticDriveState& r = drive.Realistic;
    const double no_load = Setting(drive, Tp("E2-03"), 1.2F);
    const double share = std::sqrt(std::max(0.0, r.CurrentA * r.CurrentA - no_load * no_load));
    return r.TorqueCurrentA < 0.0 ? -share : share;
}

// First-order delay over one tick with a time constant in ms.
double Delayed(double value, double target, double delay_ms) {
    const double share = kTickSeconds / (std::max(0.0, delay_ms) / 1000.0 + kTickSeconds);
    return value + (target - value) * share;
}

// C3: the slip the drive expects at the measured load, from E2-01 ... E2-03, times the gain.
void UpdateSlipCompensation(DriveState& drive) {
    const double gain = Setting(drive, Tp("C3-01"), 0.0F);
    const double rated_current = Setting(drive, Tp("E2-01"), 1.9F);
    const double rated_slip = Setting(drive, Tp("E2-02"), 2.9F);
    const double no_load = Setting(drive, Tp("E2-03"), 1.2F);
    const double rated_share =
        std::sqrt(std::max(0.0, rated_current * rated_current - no_load * no_load));
    double target = 0.0;
    const double torque_current = EstimatedTorqueCurrent(drive);
    const bool braking = torque_current < 0.0;
    if (rated_share > 0.0 && (!braking || Setting(drive, Tp("C3-04"), 0.0F) != 0.0)) {
        const double limit = Setting(drive, Tp("C3-03"), 200.0F) / 100.0 * rated_slip;
        target = std::clamp(gain * rated_slip * torque_current / rated_share, -limit, limit);
    }
    RealisticDriveState& r = drive.Realistic;
    r.SlipCompensationHz =
        Delayed(r.SlipCompensationHz, target, Setting(drive, Tp("C3-02"), 2000.0F));
}

// C4: the voltage the stator resistance E2-05 takes at the measured torque current, times the
// gain; only while driving.
void UpdateTorqueCompensation(DriveState& drive) {
    const double gain = Setting(drive, Tp("C4-01"), 1.0F);
    const double ohms_per_phase = Setting(drive, Tp("E2-05"), 9.842F) / 2.0;
    const double target =
        gain * std::numbers::sqrt3 * ohms_per_phase * std::max(0.0, EstimatedTorqueCurrent(drive));
    RealisticDriveState& r = drive.Realistic;
    r.TorqueCompensationVolts =
        Delayed(r.TorqueCompensationVolts, target, Setting(drive, Tp("C4-02"), 200.0F));
}

// L3: the ramp's output held during accel while the current is above L3-02, kept at the
// rotor's speed during decel while the bus is above the stall level (so the motor stops
// braking), and lowered at the decel rate during run while the current is above L3-06.
void PreventStall(DriveState& drive) {
    const RealisticDriveState& r = drive.Realistic;
    const double out = drive.OutputFrequency;
    const double last = r.LastOutputHz;
    const bool same_way = out * last >= 0.0;
    const bool accelerating = same_way && std::fabs(out) > std::fabs(last);
    const bool decelerating = std::fabs(out) < std::fabs(last);
    const double rated = kDriveRatedCurrentA / 100.0;

    if (accelerating) {
        const double level = Setting(drive, Tp("L3-02"), 120.0F) * rated;
        if (Setting(drive, Tp("L3-01"), 1.0F) != 0.0 && r.CurrentA > level) {
            // Well above the level the load is more than the motor follows: the output steps
            // back toward the rotor, so that the slip and with it the current fall.
            const double back =
                r.CurrentA > kStallStepBackShare * level
                    ? std::max(std::fabs(r.RotorHz), std::fabs(last) - drive.AccelStep)
                    : std::fabs(last);
            drive.OutputFrequency =
                static_cast<float>(Sign(last) * std::min(back, std::fabs(last)));
        }
        return;
    }
    if (decelerating) {
        const double selection = Setting(drive, Tp("L3-04"), 1.0F);
        const double level = selection == kStallWithResistor ? kResistorStallVolts
                                                             : Setting(drive, Tp("L3-17"), 370.0F);
        if (selection != 0.0 && r.BusVolts > level) {
            const double held = std::max(std::fabs(out), std::fabs(r.RotorHz));
            drive.OutputFrequency = static_cast<float>(Sign(last) * held);
        }
        return;
    }
    const double run_stall = Setting(drive, Tp("L3-05"), 1.0F);
    if (out != 0.0 && run_stall != 0.0 &&
        r.CurrentA > Setting(drive, Tp("L3-06"), 120.0F) * rated) {
        const TickParameter decel = run_stall == kRunStallDecelTime2 ? Tp("C1-04") : Tp("C1-02");
        const double step = RampStep(drive.MaxFrequency, FetchValue(drive, decel), kTickMs);
        drive.OutputFrequency =
            static_cast<float>(Sign(out) * std::max(0.0, std::fabs(out) - step));
    }
}

// Braking energy raises the bus; the drive's own use and a fitted resistor above its
// transistor's level take it away; the rectifier keeps it up to the supply's peak.
void UpdateBus(RealisticDriveState& r, double input_w, bool resistor) {
    double energy = BusEnergy(r.BusVolts) - kTickSeconds * (input_w + kDriveOwnPowerW);
    const double switched_on = BusEnergy(kBrakingTransistorVolts);
    if (resistor && energy > switched_on) {
        // The transistor switches within the tick: the resistor takes what it can at the level
        // it holds the bus to.
        const double most =
            kTickSeconds * kBrakingTransistorVolts * kBrakingTransistorVolts / kBrakingResistorOhms;
        energy -= std::min(most, energy - switched_on);
    }
    r.BusVolts = std::max(kRectifiedVolts, std::sqrt(2.0 * std::max(0.0, energy) / kBusFarads));
}

// oL2: heats above the drive's rated current and trips after 60 s at 150 %.
void UpdateDriveOverload(RealisticDriveState& r) {
    const double load = r.CurrentA / kDriveRatedCurrentA;
    const double full = (kOverloadShare * kOverloadShare - 1.0) * kOverloadSeconds;
    r.DriveOverload =
        std::clamp(r.DriveOverload + kTickSeconds * (load * load - 1.0) / full, 0.0, 1.0);
}

int TripFound(const RealisticDriveState& r) {
    if (r.CurrentA > kOvercurrentShare * kDriveRatedCurrentA) {
        return kOvercurrentFault;
    }
    if (r.BusVolts > kOvervoltageVolts) {
        return kOvervoltageFault;
    }
    return r.DriveOverload >= 1.0 ? kDriveOverloadFault : 0;
}

}  // namespace

bool RealisticDriveTick(DriveState& drive, const PanelControls& controls, PanelIndications& shown) {
    RealisticDriveState& r = drive.Realistic;
    r.BusVolts = std::max(r.BusVolts, kRectifiedVolts);
    // A fault stops the output at once; the motor coasts.
    const bool tripped = drive.FaultActive && drive.ErrorKind == 0;
    if (tripped) {
        drive.OutputFrequency = 0.0F;
    }
    PreventStall(drive);
    r.LastOutputHz = drive.OutputFrequency;
    // The baseblock has already taken the output away from the motor.
    const bool powered = !tripped && drive.MotorFrequency != 0.0F && drive.OutputFrequency != 0.0F;

    UpdateSlipCompensation(drive);
    UpdateTorqueCompensation(drive);
    const double out = drive.OutputFrequency;
    const double hz = powered ? out + Sign(out) * r.SlipCompensationHz : 0.0;
    const double volts =
        powered ? std::min(PatternVolts(SelectedVfPattern(drive), hz) + r.TorqueCompensationVolts,
                           r.BusVolts / std::numbers::sqrt2)
                : 0.0;

    const ShaftLoad load{controls.MotorTorquePercent, controls.Load, controls.LoadInertiaRatio};
    r.RotorHz = StepRotor(r.RotorHz, volts, hz, powered, load, kTickSeconds);
    const MotorPoint point = powered ? MotorAt(volts, hz, r.RotorHz) : MotorPoint{};
    r.CurrentA = point.CurrentA;
    r.TorqueCurrentA = point.TorqueCurrentA;
    r.InputPowerKw = point.InputPowerW / 1000.0;
    UpdateBus(r, point.InputPowerW, controls.BrakingResistorFitted);
    UpdateDriveOverload(r);

    drive.MotorFrequency = static_cast<float>(hz);
    ShowOutputCurrent(drive, shown, static_cast<float>(point.CurrentA));
    drive.OutputVoltage = static_cast<float>(volts);
    drive.OutputTorque = static_cast<float>(point.TorqueNm / RatedTorqueNm() * 100.0);
    // The speed display works from E2-04, as the drive believes the motor to be.
    shown.MotorRpm = drive.MotorPoles > 0.0F ? r.RotorHz * 120.0 / drive.MotorPoles : 0.0;
    ShowDirection(drive, shown);

    const int trip = drive.FaultActive ? 0 : TripFound(r);
    if (trip == 0) {
        return false;
    }
    // The trip takes the output away at once.
    drive.OutputFrequency = 0.0F;
    drive.MotorFrequency = 0.0F;
    return RaiseFault(drive, 0, trip);
}

}  // namespace t4200
