#include "exercises/start_state.h"

#include "drive/error_lists.h"
#include "drive/terminal_board.h"
#include "operator/modified_list.h"

namespace t4200 {

void ApplyStartState(Simulator& simulator, const StartState& start) {
    // A start state is set up as a trainer prepares the drive, not put in by the trainee: it goes
    // through the scenario doors, and only the fault is clicked in as the fault page does it.
    simulator.Reseed(start.Seed);
    for (const auto& [number, value] : start.Parameters) {
        simulator.WriteParameterBypassingKeypad(number, value);
    }
    const Simulator::ScenarioSetup setup = simulator.SetUpScenario();
    // The verify menu lists what the start state changed, as it would after editing.
    BuildModifiedList(setup.Operator, setup.Drive);

    PanelControls& controls = setup.Controls;
    ChooseBoard(controls, start.AlternateBoard);
    controls.Model = start.Model;
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (start.Inputs[i]) {
            controls.Terminals[i] = *start.Inputs[i];
        }
    }
    controls.BaseblockConnected = start.Baseblock.value_or(controls.BaseblockConnected);
    controls.A1Volts = start.A1Volts.value_or(controls.A1Volts);
    controls.A2Volts = start.A2Volts.value_or(controls.A2Volts);
    controls.PulseInputPercent = start.PulsePercent.value_or(controls.PulseInputPercent);
    controls.MotorCurrentPercent = start.CurrentPercent.value_or(controls.MotorCurrentPercent);
    controls.MotorTorquePercent = start.TorquePercent.value_or(controls.MotorTorquePercent);
    controls.MainPower = start.Power;

    simulator.Advance(start.WaitMs);
    if (start.FaultCode) {
        const auto faults = ErrorEntries(ErrorList::Fault);
        for (std::size_t i = 0; i < faults.size(); ++i) {
            if (faults[i].Code == *start.FaultCode) {
                simulator.Apply(
                    ErrorButton{ErrorList::Fault, ButtonMove::Click, static_cast<int>(i)});
                break;
            }
        }
    }
}

}  // namespace t4200
