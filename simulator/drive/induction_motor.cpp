#include "drive/induction_motor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drive/realistic_constants.h"

namespace t4200 {

namespace {

using namespace realistic;

// Shaft rad/s per electrical Hz: 2 pi over the pole pairs.
constexpr double kShaftPerHz = 2.0 * std::numbers::pi / (kPoles / 2.0);

// The figures the motor's data give, worked out once: the rated torque, the torque per Hz of
// slip at rated flux, the torque share of the rated current, the stator drop it causes, and the
// flux with no load at rated voltage (the air gap then gets the whole voltage).
struct MotorFigures {
    double RatedTorqueNm;
    double TorquePerSlipHz;
    double RatedTorqueCurrentA;
    double RatedDropVolts;
    double AirGapVolts;  // at rated load, base frequency and rated flux
    double NoLoadFlux;
};

MotorFigures WorkOutFigures() {
    MotorFigures f{};
    f.RatedTorqueNm = kRatedPowerW / ((kBaseHz - kRatedSlipHz) * kShaftPerHz);
    f.TorquePerSlipHz = f.RatedTorqueNm / kRatedSlipHz;
    // The magnetizing share at rated load is the no-load current scaled down by the flux, which
    // in turn depends on the drop: a few rounds settle it.
    f.NoLoadFlux = 1.0;
    for (int round = 0; round < 8; ++round) {
        const double magnetizing = kNoLoadCurrentA / f.NoLoadFlux;
        f.RatedTorqueCurrentA =
            std::sqrt(kRatedCurrentA * kRatedCurrentA - magnetizing * magnetizing);
        f.RatedDropVolts = std::numbers::sqrt3 * kStatorOhmsPerPhase * f.RatedTorqueCurrentA;
        f.AirGapVolts = kBaseVolts - f.RatedDropVolts;
        f.NoLoadFlux = kBaseVolts / f.AirGapVolts;
    }
    return f;
}

const MotorFigures& Figures() {
    static const MotorFigures figures = WorkOutFigures();
    return figures;
}

double Sign(double value) {
    return value < 0.0 ? -1.0 : 1.0;
}

// The flux for volts at hz and a slip: the voltage over what rated flux would need there.
double FluxAt(double volts, double hz, double slip_hz) {
    if (volts <= 0.0) {
        return 0.0;
    }
    const MotorFigures& f = Figures();
    const double needed = f.AirGapVolts * std::fabs(hz) / kBaseHz +
                          f.RatedDropVolts * slip_hz * Sign(hz) / kRatedSlipHz;
    return needed > volts / kMostFlux ? volts / needed : kMostFlux;
}

double BreakdownTorque(double flux) {
    return kBreakdownTorqueShare * Figures().RatedTorqueNm * flux * flux;
}

}  // namespace

double RatedTorqueNm() {
    return Figures().RatedTorqueNm;
}

MotorPoint MotorAt(double volts, double hz, double rotor_hz) {
    const MotorFigures& f = Figures();
    const double slip = hz - rotor_hz;
    MotorPoint point;
    point.Flux = FluxAt(volts, hz, slip);
    const double limit = BreakdownTorque(point.Flux);
    point.TorqueNm = std::clamp(f.TorquePerSlipHz * point.Flux * point.Flux * slip, -limit, limit);
    point.TorqueCurrentA = f.RatedTorqueCurrentA * point.Flux * slip * Sign(hz) / kRatedSlipHz;
    const double magnetizing = kNoLoadCurrentA * point.Flux / f.NoLoadFlux;
    point.CurrentA = std::hypot(magnetizing, point.TorqueCurrentA);
    const double air_gap_w = point.TorqueNm * hz * kShaftPerHz;
    const double copper_w = 3.0 * kStatorOhmsPerPhase * point.CurrentA * point.CurrentA;
    const double iron_w = kIronLossW * point.Flux * point.Flux * std::fabs(hz) / kBaseHz;
    point.InputPowerW = air_gap_w + copper_w + iron_w;
    return point;
}

double StepRotor(double rotor_hz, double volts, double hz, bool powered, const ShaftLoad& load,
                 double dt) {
    const MotorFigures& f = Figures();
    const double inertia = kMotorInertiaKgM2 * (1.0 + load.InertiaRatio) * kShaftPerHz;
    const double load_nm = load.TorquePercent / 100.0 * f.RatedTorqueNm;
    // A hoist's weight pulls toward reverse whatever the motor does; its brake holds it while
    // the drive gives no output, so that it then only opposes the motion as the others do.
    const bool hanging = powered && load.Type == LoadType::kHoist;
    const double pulling = hanging ? load_nm : 0.0;
    double opposing = kFrictionTorqueShare * f.RatedTorqueNm;
    if (load.Type == LoadType::kFan) {
        opposing += load_nm * (rotor_hz / kBaseHz) * (rotor_hz / kBaseHz);
    } else if (!hanging) {
        opposing += load_nm;
    }

    // The flux of this step; it moves slowly beside the slip.
    const double flux = powered ? FluxAt(volts, hz, hz - rotor_hz) : 0.0;
    const double stiffness = f.TorquePerSlipHz * flux * flux;  // Nm per Hz of slip
    const double limit = BreakdownTorque(flux);
    const auto motor_torque = [&](double at_hz) {
        return std::clamp(stiffness * (hz - at_hz), -limit, limit);
    };

    double direction = Sign(rotor_hz);
    if (rotor_hz == 0.0) {
        // At standstill what opposes holds until the rest of the torque overcomes it.
        const double moving = motor_torque(0.0) - pulling;
        if (std::fabs(moving) <= opposing) {
            return 0.0;
        }
        direction = Sign(moving);
    }
    const double others = pulling + direction * opposing;
    const double gain = dt / inertia;  // Hz per Nm over the step
    double next = (rotor_hz + gain * (stiffness * hz - others)) / (1.0 + gain * stiffness);
    if (std::fabs(stiffness * (hz - next)) > limit) {
        // Past breakdown the torque stays at its limit, and the step is exact.
        next = rotor_hz + gain * (motor_torque(next) - others);
    }
    // The rotor passes standstill only by stopping there first.
    return next * direction < 0.0 ? 0.0 : next;
}

}  // namespace t4200
