#pragma once

namespace t4200 {

class Simulator;

// RUN: a forward run command while the keypad gives the run command (LOCAL or B1-02 = 0).
void PressRunKey(Simulator& simulator);

// STOP: latches the stop (also with the power off or an alarm pending) and drops the run
// command whatever its source.
void PressStopKey(Simulator& simulator);

// Every 500 ms: the RUN lamp lit while running, blinking while stopping, or the stop pattern
// while a stop is latched.
void RunLampTick(Simulator& simulator);

// Every 150 ms while a stop is latched: two short flashes and a pause per 900 ms.
void RunLampStopPatternStep(Simulator& simulator);

}  // namespace t4200
