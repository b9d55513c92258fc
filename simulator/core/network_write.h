#pragma once

#include "core/input.h"

namespace t4200 {

struct DriveState;
struct OperatorState;

// Stores a network write as the keypad stores each value, and rebuilds the keypad's modified
// list: every value when the keypad would take them all, else none, with the reason
// (WriteRefusal) its peer's exception follows. The setting checks see the values at the next
// control tick, as after a keypad store.
InputOutcome StoreNetworkWrite(DriveState& drive, OperatorState& keypad, const NetworkWrite& write);

}  // namespace t4200
