#include "operator/blink_timers.h"

#include <cstdint>

#include "core/simulator.h"
#include "operator/display_text.h"

namespace t4200 {

namespace {

// End stays lit; a refused value alternates dark and lit.
void StepPhase(Simulator& simulator) {
    OperatorState& op = simulator.Operator();
    if (op.BlinkPhase && op.EndBlinkCount == 0) {
        op.BlinkPhase = false;
        DarkenAllCharacters(simulator);
    } else {
        op.BlinkPhase = true;
        LightAllCharacters(simulator);
    }
}

// Counts the blink down; true (with the timer stopped and the keys free) once it has run out.
bool CountDown(Simulator& simulator, TimerId timer, std::int32_t& count) {
    if (count > 0) {
        --count;
        return false;
    }
    simulator.Operator().KeypadBusy = false;
    simulator.Timers().SetEnabled(timer, false);
    return true;
}

void RefusalBlink(Simulator& simulator, TimerId timer, std::int32_t& count) {
    StepPhase(simulator);
    if (CountDown(simulator, timer, count)) {
        OperatorState& op = simulator.Operator();
        op.EditValue = op.EditOriginalValue;
        // The sign shown must be the returned value's, or Enter would store other than shown.
        op.EditMinusSign = op.EditOriginalValue < 0.0F;
    }
}

}  // namespace

void EndConfirmationBlinkTick(Simulator& simulator) {
    StepPhase(simulator);
    CountDown(simulator, TimerId::EndConfirmationBlink, simulator.Operator().EndBlinkCount);
}

void AboveMaximumBlinkTick(Simulator& simulator) {
    RefusalBlink(simulator, TimerId::AboveMaximumBlink, simulator.Operator().OverMaxBlinkCount);
}

void BelowMinimumBlinkTick(Simulator& simulator) {
    RefusalBlink(simulator, TimerId::BelowMinimumBlink, simulator.Operator().UnderMinBlinkCount);
}

}  // namespace t4200
