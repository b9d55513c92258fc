#pragma once

#include <string>
#include <vector>

#include "operator/operator_state.h"
#include "parameters/drive_state.h"
#include "state/panel_controls.h"
#include "state/panel_indications.h"
#include "state/timer_scheduler.h"

namespace t4200 {

// What a keypad key or a keypad timer reaches: the keypad's own state, the drive it browses,
// edits, starts and stops, the main power it checks, the display and lamps it draws, the timers
// it blinks with and the message boxes it asks for. The simulator lends these to one call; the
// random source, the terminal board's controls and the catalogues stay out of reach.
struct Keypad {
    OperatorState& Operator;
    DriveState& Drive;
    const PanelControls& Controls;
    PanelIndications& Indications;
    TimerScheduler& Timers;
    std::vector<std::string>& Messages;  // message boxes to show, oldest first
};

}  // namespace t4200
