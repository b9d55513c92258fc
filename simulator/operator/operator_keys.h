#pragma once

#include <string_view>

namespace t4200 {

class Simulator;

inline constexpr std::string_view kOperatorNeedsPower =
    "To use the digital operator the Main Power Switch has to be in the ON position";

// The keys of the digital operator, one click each. They only change state; the display cycle
// shows the result within one tick.
void UpKeyClick(Simulator& simulator);
void DownkeyClick(Simulator& simulator);
void EnterKeyClick(Simulator& simulator);
void EscKeyClick(Simulator& simulator);
void LeftKeyClick(Simulator& simulator);  // RESET / shift
void LOREKEYClick(Simulator& simulator);

}  // namespace t4200
