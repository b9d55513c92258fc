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

void BlinkTimer2Timer(Simulator& simulator) {
    StepPhase(simulator);
    CountDown(simulator, TimerId::BlinkTimer2, simulator.Operator().EndBlinkCount);
}

void BlinkTimer3Timer(Simulator& simulator) {
    RefusalBlink(simulator, TimerId::BlinkTimer3, simulator.Operator().OverMaxBlinkCount);
}

void BlinkTimer4Timer(Simulator& simulator) {
    RefusalBlink(simulator, TimerId::BlinkTimer4, simulator.Operator().UnderMinBlinkCount);
}

}  // namespace t4200
