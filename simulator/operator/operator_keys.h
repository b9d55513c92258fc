#pragma once

#include <string_view>

namespace t4200 {

class Simulator;

inline constexpr std::string_view kOperatorNeedsPower =
    "To use the digital operator the Main Power Switch has to be in the ON position";

// The keys of the digital operator, one click each. They only change state; the display cycle
// shows the result within one tick.
// What each key does in each mode is the table in keypad_transitions.cpp.
void PressUpKey(Simulator& simulator);
void PressDownKey(Simulator& simulator);
void PressEnterKey(Simulator& simulator);
void PressEscKey(Simulator& simulator);
void PressResetKey(Simulator& simulator);  // RESET, the shift to the left
void PressLocalRemoteKey(Simulator& simulator);

}  // namespace t4200
