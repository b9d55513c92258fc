#pragma once

namespace t4200 {

struct OperatorState;
struct PanelIndications;
class TimerScheduler;

// The 500 ms blinks of the whole display: the End confirmation and a refused value above the
// maximum or below the minimum, which then returns the value from before the edit and frees the
// keys.
void EndConfirmationBlinkTick(OperatorState& op, PanelIndications& shown, TimerScheduler& timers);
void AboveMaximumBlinkTick(OperatorState& op, PanelIndications& shown, TimerScheduler& timers);
void BelowMinimumBlinkTick(OperatorState& op, PanelIndications& shown, TimerScheduler& timers);

}  // namespace t4200
