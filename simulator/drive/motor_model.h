#pragma once

namespace t4200 {

class Simulator;

// The motor as the display tick sees it. Step 1: a baseblock (input 08 or 09, or the hardwire
// baseblock open) raises the baseblock alarm and keeps the output from the motor.
void MotorModelBaseblock(Simulator& simulator);

// Steps 2 to 7: output current and its text, voltage, torque, blade colours, RPM, the REV lamp.
void MotorModelOutputs(Simulator& simulator);

// Reads the motor data and overload settings, computes the accumulator's next change and
// answers whether oL1 must trip.
bool OverloadCheck(Simulator& simulator);

// One overload integration step; with the main power off the accumulator only falls.
void OverloadTick(Simulator& simulator);

// Refreshes the DC bus monitor.
void DcBusMonitorTick(Simulator& simulator);

// The DC bus voltage monitor value: a random whole 0 ... 2 above 85 % of the bus target.
float DcBusVoltage(Simulator& simulator);

}  // namespace t4200
