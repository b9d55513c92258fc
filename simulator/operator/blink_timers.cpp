#include "operator/blink_timers.h"

#include <cstdint>

#include "operator/display_text.h"
#include "state/timer_scheduler.h"

namespace t4200 {

namespace {

// End stays lit; a refused value alternates dark and lit.
void StepPhase(OperatorState& op, PanelIndications& shown) {
    if (op.BlinkPhase && op.EndBlinkCount == 0) {
        op.BlinkPhase = false;
        DarkenAllCharacters(shown);
    } else {
        op.BlinkPhase = true;
        LightAllCharacters(shown);
    }
}

// Counts the blink down; true (with the timer stopped and the keys free) once it has run out.
bool CountDown(OperatorState& op, TimerScheduler& timers, TimerId timer, std::int32_t& count) {
    if (count > 0) {
        --count;
        return false;
    }
    op.KeypadBusy = false;
    timers.SetEnabled(timer, false);
    return true;
}

void RefusalBlink(OperatorState& op, PanelIndications& shown, TimerScheduler& timers, TimerId timer,
                  std::int32_t& count) {
    StepPhase(op, shown);
    if (CountDown(op, timers, timer, count)) {
        op.EditValue = op.EditOriginalValue;
        // The sign shown must be the returned value's, or Enter would store other than shown.
        op.EditMinusSign = op.EditOriginalValue < 0.0F;
    }
}

}  // namespace

void EndConfirmationBlinkTick(OperatorState& op, PanelIndications& shown, TimerScheduler& timers) {
    StepPhase(op, shown);
    CountDown(op, timers, TimerId::EndConfirmationBlink, op.EndBlinkCount);
}

void AboveMaximumBlinkTick(OperatorState& op, PanelIndications& shown, TimerScheduler& timers) {
    RefusalBlink(op, shown, timers, TimerId::AboveMaximumBlink, op.OverMaxBlinkCount);
}

void BelowMinimumBlinkTick(OperatorState& op, PanelIndications& shown, TimerScheduler& timers) {
    RefusalBlink(op, shown, timers, TimerId::BelowMinimumBlink, op.UnderMinBlinkCount);
}

}  // namespace t4200
