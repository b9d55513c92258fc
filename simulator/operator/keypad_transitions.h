#pragma once

#include "operator/browse_lists.h"
#include "operator/operator_state.h"

namespace t4200 {

struct Keypad;

using StepAction = void (*)(const Keypad&, StepDirection);
using KeyAction = void (*)(const Keypad&);

// What the keypad's keys do in one mode, once a key has passed the checks every key makes.
// A null action: the key does nothing in that mode.
struct ModeKeys {
    OperatorMode Mode;
    StepAction Step;  // Up (next) and Down (previous)
    KeyAction Enter;
    KeyAction Esc;
    KeyAction Reset;   // RESET, the shift to the left
    bool LocalRemote;  // LO/RE switches local and remote here while the drive is stopped
};

// The row of a mode; nullptr for a number that is no mode, where every key does nothing.
const ModeKeys* KeysOf(OperatorMode mode);

}  // namespace t4200
