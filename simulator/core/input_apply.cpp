// Simulator::Apply: every input of the user's reaches the drive and the keypad here.
#include <cstdio>

#include "core/error_groups.h"
#include "core/overloaded.h"
#include "core/simulator.h"
#include "drive/error_injection.h"
#include "drive/terminal_board.h"
#include "operator/modified_list.h"
#include "operator/operator_keys.h"
#include "operator/run_keys.h"
#include "parameter_sets/set_load.h"
#include "parameters/parameter_table.h"
#include "parameters/quoted_word.h"

namespace t4200 {

namespace {

void PressKey(Simulator& simulator, KeypadKey key) {
    switch (key) {
        case KeypadKey::Up:
            return PressUpKey(simulator);
        case KeypadKey::Down:
            return PressDownKey(simulator);
        case KeypadKey::Enter:
            return PressEnterKey(simulator);
        case KeypadKey::Esc:
            return PressEscKey(simulator);
        case KeypadKey::Reset:
            return PressResetKey(simulator);
        case KeypadKey::LoRe:
            return PressLocalRemoteKey(simulator);
        case KeypadKey::Run:
            return RunKeyClick(simulator);
        case KeypadKey::Stop:
            return StopKeyClick(simulator);
    }
}

Switch& SwitchOf(Panel& panel, Terminal terminal) {
    if (terminal == Terminal::Baseblock) {
        return panel.BASEBLOCK_EXT;
    }
    return panel.S[static_cast<std::size_t>(terminal)];
}

Knob& KnobOf(Panel& panel, AnalogControl control) {
    switch (control) {
        case AnalogControl::A1:
            return panel.A1POT;
        case AnalogControl::A2:
            return panel.A2POT;
        case AnalogControl::MotorCurrent:
            return panel.MotorCurrent;
        case AnalogControl::MotorTorque:
            return panel.MotorTorque;
        case AnalogControl::RpSlider:
            break;
    }
    return panel.RPINPUT;
}

// A value in a refusal of a typed input; a script's refusal names the value as it was written.
std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool HasEntry(const Panel& panel, ErrorGroup group, int entry) {
    return entry >= 0 && static_cast<std::size_t>(entry) < ListOf(panel, group).Items.size();
}

void Pick(Panel& panel, ErrorGroup group, int entry) {
    ListBox& box = ListOf(panel, group);
    box.ItemIndex = entry;
    ErrorListChange(box);
}

void MoveButton(Simulator& simulator, ErrorGroup group, ButtonMove move) {
    switch (group) {
        case ErrorGroup::Fault:
            return FaultButtonClick(simulator);
        case ErrorGroup::AutoTuning:
            return AutotuneButtonClick(simulator);
        case ErrorGroup::Alarm:
            return move == ButtonMove::Press ? AlarmButtonMouseDown(simulator)
                                             : AlarmButtonMouseUp(simulator);
        case ErrorGroup::OperatorError:
            return move == ButtonMove::Press ? OprAlarmButtonMouseDown(simulator)
                                             : OprAlarmButtonMouseUp(simulator);
    }
}

std::string MoveRefusal(const Panel& panel, const ErrorButton& button) {
    const bool clicked = button.Move == ButtonMove::Click;
    if (clicked == IsHeld(button.Group)) {
        return "fault and auto-tuning buttons are clicked; alarm and operator error buttons are "
               "pressed and released";
    }
    if (button.Move != ButtonMove::Release && !HasEntry(panel, button.Group, button.Entry)) {
        return "no entry " + std::to_string(button.Entry) + " in that list";
    }
    return {};
}

}  // namespace

ControlRange RangeOf(AnalogControl control) {
    switch (control) {
        case AnalogControl::A1:
            return {0.0, 10.0, "A1 volts"};
        case AnalogControl::A2:
            return {0.0, 10.0, "A2 volts"};
        case AnalogControl::MotorCurrent:
            return {0.0, 200.0, "the current percentage"};
        case AnalogControl::MotorTorque:
            return {0.0, 200.0, "the torque percentage"};
        case AnalogControl::RpSlider:
            break;
    }
    return {0.0, 100.0, "the RP percentage"};
}

std::string OutOfRange(AnalogControl control, std::string_view written) {
    const ControlRange range = RangeOf(control);
    return std::string(range.What) + " must be within " + std::to_string(int(range.Low)) + " ... " +
           std::to_string(int(range.High)) + ", not " + QuotedWord(written);
}

InputOutcome Simulator::Apply(const Input& input) {
    t4200::Panel& panel = panel_;
    return std::visit(
        Overloaded{
            [&](const KeyPress& press) -> InputOutcome {
                PressKey(*this, press.Key);
                return {};
            },
            [&](const MainPowerSwitch& power) -> InputOutcome {
                panel.MainPower.Active = power.On;
                return {};
            },
            [&](const TerminalSwitch& terminal) -> InputOutcome {
                SwitchOf(panel, terminal.Which).Active = terminal.On;
                return {};
            },
            [&](const ControlTurn& turn) -> InputOutcome {
                const ControlRange range = RangeOf(turn.Control);
                if (!(turn.Value >= range.Low && turn.Value <= range.High)) {
                    return {OutOfRange(turn.Control, Shown(turn.Value))};
                }
                KnobOf(panel, turn.Control).Position = turn.Value;
                return {};
            },
            [&](const BoardChoice& board) -> InputOutcome {
                panel.TerminalVersion.Checked = board.Alternate;
                TerminalVersionClick(*this);
                return {};
            },
            [&](const ErrorPick& pick) -> InputOutcome {
                if (!HasEntry(panel, pick.Group, pick.Entry)) {
                    return {"no entry " + std::to_string(pick.Entry) + " in that list"};
                }
                Pick(panel, pick.Group, pick.Entry);
                return {};
            },
            [&](const ErrorButton& button) -> InputOutcome {
                if (std::string why = MoveRefusal(panel, button); !why.empty()) {
                    return {std::move(why)};
                }
                if (button.Move != ButtonMove::Release) {
                    Pick(panel, button.Group, button.Entry);
                }
                MoveButton(*this, button.Group, button.Move);
                return {};
            },
            [&](const ParameterStore& store) -> InputOutcome {
                if (!StoreSetValue(drive_, store.Number, store.Value)) {
                    return {QuotedWord(Shown(store.Value)) + " cannot be stored into " +
                            QuotedWord(FormatParameterNumber(store.Number))};
                }
                BuildModifiedList(*this);
                return {};
            },
            [&](KeypadViewCycle) -> InputOutcome {
                BitBtn6Click(*this);
                return {};
            },
            [&](const ConnectorCover& cover) -> InputOutcome {
                cover.Open ? RJ45_CLOSEDClick(*this) : RJ45_OPENClick(*this);
                return {};
            },
        },
        input);
}

bool Simulator::WriteParameterBypassingKeypad(ParameterNumber number, float value) {
    return SetParameterValue(drive_, number, value);
}

}  // namespace t4200
