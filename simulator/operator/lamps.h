#pragma once

#include <cstdint>

namespace t4200 {

struct DriveState;
struct PanelIndications;
enum class OperatorMode : std::int32_t;

// An alarm text is on the display (pending, from the alarm button, or an alarm-only external
// fault).
bool IsAlarmShown(const DriveState& drive);

// Every display tick: the frequency lamp out outside its display, DRV in the drive modes and the
// monitor views, LO/RE while the keypad gives the reference, and ALM lit for a fault or put out
// when nothing is wrong.
void SwitchOperatorLamps(OperatorMode mode, const DriveState& drive, PanelIndications& shown);

// At each blink step: ALM steady for a fault, blinking for an operator error found by the
// setting checks, and with an alarm blinking together with its text.
void AlarmLampBlinkStep(const DriveState& drive, PanelIndications& shown);

}  // namespace t4200
