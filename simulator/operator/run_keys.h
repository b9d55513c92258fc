#pragma once

namespace t4200 {

struct Keypad;
struct DriveState;
struct OperatorState;
struct PanelIndications;
class TimerScheduler;

// RUN: a forward run command while the keypad gives the run command (LOCAL or B1-02 = 0).
void PressRunKey(const Keypad& keypad);

// STOP: latches the stop (also with the power off or an alarm pending) and drops the run
// command whatever its source.
void PressStopKey(const Keypad& keypad);

// Every 500 ms: the RUN lamp lit while running, blinking while stopping, or the stop pattern
// while a stop is latched.
void RunLampTick(const DriveState& drive, PanelIndications& shown, TimerScheduler& timers);

// Every 150 ms while a stop is latched: two short flashes and a pause per 900 ms.
void RunLampStopPatternStep(OperatorState& op, PanelIndications& shown);

}  // namespace t4200
