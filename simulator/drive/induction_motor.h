#pragma once

#include "state/panel_controls.h"

namespace t4200 {

// The motor's state at one output voltage and frequency and one rotor speed. Frequencies are
// signed electrical Hz (negative in reverse); torque is signed in the forward sense.
struct MotorPoint {
    double Flux = 0.0;            // over rated
    double TorqueNm = 0.0;        // on the shaft from the air gap
    double TorqueCurrentA = 0.0;  // the in-phase share, signed like the torque's work
    double CurrentA = 0.0;        // the output current's magnitude
    double InputPowerW = 0.0;     // drawn from the drive, negative while it brakes
};

// The load on the shaft: the load torque knob (% of the motor's rated torque), its type and
// its inertia as a ratio of the motor's.
struct ShaftLoad {
    double TorquePercent = 0.0;
    LoadType Type = LoadType::kConstant;
    double InertiaRatio = 0.0;
};

// The motor's rated torque at its rated speed.
double RatedTorqueNm();

// The motor fed with volts at hz while the rotor turns at rotor_hz. Torque follows the slip in
// proportion to the flux squared, up to the breakdown torque; the flux is the voltage over what
// the air gap and the stator resistance need at this frequency and slip.
MotorPoint MotorAt(double volts, double hz, double rotor_hz);

// The rotor speed after dt seconds: the torque balance of the motor (not fed when !powered),
// the load, friction and the whole inertia. The slip's time constant is a few ms with no load
// inertia, far below a tick, so the motor's torque is taken at the end of the step (backward
// Euler): the speed settles without ringing at any inertia. A load that only opposes the motion
// stops the rotor at standstill rather than turning it back.
double StepRotor(double rotor_hz, double volts, double hz, bool powered, const ShaftLoad& load,
                 double dt);

}  // namespace t4200
