#include "exercises/start_state.h"

#include "drive/error_injection.h"
#include "drive/error_lists.h"
#include "drive/terminal_board.h"
#include "operator/modified_list.h"
#include "parameters/parameter_table.h"

namespace t4200 {

void ApplyStartState(Simulator& simulator, const StartState& start) {
    simulator.Random().seed(start.Seed);
    for (const auto& [number, value] : start.Parameters) {
        SetParameterValue(simulator.Drive(), number, value);
    }
    // The verify menu lists what the start state changed, as it would after editing.
    BuildModifiedList(simulator);

    Panel& panel = simulator.Panel();
    panel.TerminalVersion.Checked = start.AlternateBoard;
    TerminalVersionClick(simulator);
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (start.Inputs[i]) {
            panel.S[i].Active = *start.Inputs[i];
        }
    }
    panel.BASEBLOCK_EXT.Active = start.Baseblock.value_or(panel.BASEBLOCK_EXT.Active);
    panel.A1POT.Position = start.A1Volts.value_or(panel.A1POT.Position);
    panel.A2POT.Position = start.A2Volts.value_or(panel.A2POT.Position);
    panel.RPINPUT.Position = start.PulsePercent.value_or(panel.RPINPUT.Position);
    panel.MotorCurrent.Position = start.CurrentPercent.value_or(panel.MotorCurrent.Position);
    panel.MotorTorque.Position = start.TorquePercent.value_or(panel.MotorTorque.Position);
    panel.MainPower.Active = start.Power;

    simulator.Advance(start.WaitMs);
    if (start.FaultCode) {
        const auto faults = ErrorEntries(ErrorList::Fault);
        for (std::size_t i = 0; i < faults.size(); ++i) {
            if (faults[i].Code == *start.FaultCode) {
                panel.Fault_List.ItemIndex = static_cast<int>(i);
                Fault_ListChange(simulator);
                FaultButtonClick(simulator);
                break;
            }
        }
    }
}

}  // namespace t4200
