#pragma once

namespace t4200 {

// What the realistic drive keeps from one tick to the next: the machine's rotor, the DC bus,
// the drive's filtered compensations and its own overload. The original drive never touches it.
struct RealisticDriveState {
    double RotorHz = 0.0;                  // rotor speed as an electrical frequency, signed
    double BusVolts = 0.0;                 // DC bus
    double SlipCompensationHz = 0.0;       // C3, after its delay
    double TorqueCompensationVolts = 0.0;  // C4, after its delay
    double CurrentA = 0.0;                 // the output current the drive measured last
    double TorqueCurrentA = 0.0;           // its torque share, signed (negative while braking)
    double InputPowerKw = 0.0;             // drawn from the bus, negative while braking
    double LastOutputHz = 0.0;             // the ramp's output as the motor last saw it
    double DriveOverload = 0.0;            // 0 ... 1; oL2 at 1
};

}  // namespace t4200
