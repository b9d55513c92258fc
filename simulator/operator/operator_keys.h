#pragma once

#include <string_view>

namespace t4200 {

struct Keypad;

inline constexpr std::string_view kOperatorNeedsPower =
    "To use the digital operator the Main Power Switch has to be in the ON position";

// The keys of the digital operator, one click each. They only change state; the display cycle
// shows the result within one tick.
// What each key does in each mode is the table in keypad_transitions.cpp.
void PressUpKey(const Keypad& keypad);
void PressDownKey(const Keypad& keypad);
void PressEnterKey(const Keypad& keypad);
void PressEscKey(const Keypad& keypad);
void PressResetKey(const Keypad& keypad);  // RESET, the shift to the left
void PressLocalRemoteKey(const Keypad& keypad);

}  // namespace t4200
