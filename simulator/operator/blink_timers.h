#pragma once

namespace t4200 {

class Simulator;

// The 500 ms blinks of the whole display: the End confirmation (BlinkTimer2) and a refused
// value above the maximum (BlinkTimer3) or below the minimum (BlinkTimer4), which then returns
// the value from before the edit and frees the keys.
void BlinkTimer2Timer(Simulator& simulator);
void BlinkTimer3Timer(Simulator& simulator);
void BlinkTimer4Timer(Simulator& simulator);

}  // namespace t4200
