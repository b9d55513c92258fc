#pragma once

#include <random>

namespace t4200 {

struct DriveState;
struct PanelControls;
struct PanelIndications;
class TimerScheduler;

// The motor as the display tick sees it. Step 1: a baseblock (input 08 or 09, or the hardwire
// baseblock open) raises the baseblock alarm and keeps the output from the motor.
void MotorModelBaseblock(DriveState& drive, const PanelControls& controls);

// Steps 2 to 7: output current and its text, voltage, torque, blade colours, RPM, the REV lamp.
void MotorModelOutputs(DriveState& drive, const PanelControls& controls, PanelIndications& shown);

// The output current and its text on the panel.
void ShowOutputCurrent(DriveState& drive, PanelIndications& shown, float current);

// The blade colours and the REV lamp from the output's direction.
void ShowDirection(const DriveState& drive, PanelIndications& shown);

// Reads the motor data and overload settings, computes the accumulator's next change and
// answers whether oL1 must trip.
bool OverloadCheck(DriveState& drive, const PanelIndications& shown, TimerScheduler& timers);

// One overload integration step; with the main power off the accumulator only falls.
void OverloadTick(DriveState& drive, const PanelControls& controls);

// Refreshes the DC bus monitor: the realistic drive's bus, or the original's figure.
void DcBusMonitorTick(DriveState& drive, const PanelControls& controls, std::mt19937& random);

// The DC bus voltage monitor value: a random whole 0 ... 2 above 85 % of the bus target.
float DcBusVoltage(const DriveState& drive, std::mt19937& random);

}  // namespace t4200
