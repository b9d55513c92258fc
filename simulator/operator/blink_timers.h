#pragma once

namespace t4200 {

class Simulator;

// The 500 ms blinks of the whole display: the End confirmation and a refused value above the
// maximum or below the minimum, which then returns the value from before the edit and frees the
// keys.
void EndConfirmationBlinkTick(Simulator& simulator);
void AboveMaximumBlinkTick(Simulator& simulator);
void BelowMinimumBlinkTick(Simulator& simulator);

}  // namespace t4200
