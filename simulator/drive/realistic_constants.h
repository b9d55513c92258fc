#pragma once

// The realistic drive's fixed figures: the machine it is connected to and the drive's own
// ratings. They are constants, never parameters: the E2, E1-01 and L3-24/25 settings only tell
// the drive about this machine, they never change it.

namespace t4200::realistic {

// --- the motor: 0.4 kW, 4 poles, this drive's factory E2 values ---
inline constexpr double kBaseHz = 60.0;
inline constexpr double kBaseVolts = 230.0;
inline constexpr double kPoles = 4.0;
inline constexpr double kRatedPowerW = 400.0;
inline constexpr double kRatedSlipHz = 2.9;
inline constexpr double kRatedCurrentA = 1.9;
inline constexpr double kNoLoadCurrentA = 1.2;
// Half the factory line-to-line resistance E2-05: its drop weakens the flux at low speed, which
// is what torque compensation (C4) makes up for.
inline constexpr double kStatorOhmsPerPhase = 9.842 / 2.0;
inline constexpr double kIronLossW = 14.0;            // at rated flux and 60 Hz (E2-10)
inline constexpr double kFrictionTorqueShare = 0.01;  // bearings and fan, of rated torque
inline constexpr double kBreakdownTorqueShare = 2.5;  // the most torque at rated flux
inline constexpr double kMostFlux = 1.3;              // saturation: the flux goes no higher
// Chosen so that rated torque takes the motor alone from 0 to 60 Hz in 0.178 s, the factory
// L3-24.
inline constexpr double kMotorInertiaKgM2 = 0.0021;

// --- the supply and the braking resistor ---
inline constexpr double kSupplyVolts = 230.0;
inline constexpr double kBrakingResistorOhms = 100.0;

// --- the drive: 200 V class, 0.2 kW normal duty ---
inline constexpr double kDriveRatedCurrentA = 3.2;        // L3-02, L3-06, B2-02 and oL2 in % of it
inline constexpr double kOvercurrentShare = 2.5;          // oC, the hardware limit
inline constexpr double kOvervoltageVolts = 410.0;        // ov
inline constexpr double kBrakingTransistorVolts = 394.0;  // the resistor switches in above
// L3-04 = 3 holds the decel only above this, so that the resistor takes the energy first.
inline constexpr double kResistorStallVolts = 400.0;
inline constexpr double kBusFarads = 470e-6;
inline constexpr double kDriveOwnPowerW = 15.0;   // control board and fan, from the bus
inline constexpr double kOverloadShare = 1.5;     // oL2: 150 % of rated current ...
inline constexpr double kOverloadSeconds = 60.0;  // ... for a minute

}  // namespace t4200::realistic
