// Simulator::Apply: every input of the user's reaches the drive and the keypad here.
#include <cstdio>

#include "core/error_groups.h"
#include "core/error_simulation.h"
#include "core/network_write.h"
#include "core/overloaded.h"
#include "core/simulator.h"
#include "core/simulator_sets.h"
#include "drive/terminal_board.h"
#include "operator/keypad.h"
#include "operator/modified_list.h"
#include "operator/operator_keys.h"
#include "operator/run_keys.h"
#include "parameter_sets/set_check.h"
#include "parameters/parameter_table.h"
#include "text/quoted_word.h"

namespace t4200 {

namespace {

void PressKey(const Keypad& keypad, KeypadKey key) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a key is added.
    switch (key) {
        case KeypadKey::Up:
            return PressUpKey(keypad);
        case KeypadKey::Down:
            return PressDownKey(keypad);
        case KeypadKey::Enter:
            return PressEnterKey(keypad);
        case KeypadKey::Esc:
            return PressEscKey(keypad);
        case KeypadKey::Reset:
            return PressResetKey(keypad);
        case KeypadKey::LoRe:
            return PressLocalRemoteKey(keypad);
        case KeypadKey::Run:
            return PressRunKey(keypad);
        case KeypadKey::Stop:
            return PressStopKey(keypad);
    }
}

bool& SwitchOf(PanelControls& controls, Terminal terminal) {
    // The baseblock has a field of its own and must be handled before the index below. S1 to S7
    // have the values 0 to 6 and index Terminals directly, so the order of the Terminal
    // enumerators matters.
    if (terminal == Terminal::Baseblock) {
        return controls.BaseblockConnected;
    }
    return controls.Terminals[static_cast<std::size_t>(terminal)];
}

// Returns a reference into the controls, so the caller can assign through it. It checks no range;
// Apply does that beforehand. RpSlider leaves the switch for the final return, which gives every
// path a result.
double& PositionOf(PanelControls& controls, AnalogControl control) {
    switch (control) {
        case AnalogControl::A1:
            return controls.A1Volts;
        case AnalogControl::A2:
            return controls.A2Volts;
        case AnalogControl::MotorCurrent:
            return controls.MotorCurrentPercent;
        case AnalogControl::MotorTorque:
            return controls.MotorTorquePercent;
        case AnalogControl::RpSlider:
            break;
    }
    return controls.PulseInputPercent;
}

// The keypad's view cycle: normal -> connector -> faceplate -> normal.
KeypadView NextKeypadView(KeypadView view) {
    switch (view) {
        case KeypadView::Normal:
            return KeypadView::Connector;
        case KeypadView::Connector:
            return KeypadView::FacePlate;
        case KeypadView::FacePlate:
            break;
    }
    return KeypadView::Normal;
}

// A value in a refusal of a typed input; a script's refusal names the value as it was written.
std::string Shown(double value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 12.0 shows as "12", and a float
    // 0.1 widened to double shows as "0.1" without its rounding tail.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool HasEntry(ErrorList group, int entry) {
    // Negative entries are ruled out before the cast, which would turn -1 into a huge unsigned
    // number.
    return entry >= 0 && static_cast<std::size_t>(entry) < ErrorEntries(group).size();
}

void MoveButton(const Keypad& keypad, ErrorList group, ButtonMove move) {
    // Expects a move that MoveRefusal has let through. The clicked lists ignore `move`, and the
    // held lists treat anything but Press as a release. The entry is not passed on: the simulate
    // and hold functions read the pick from the controls, so PickError has to run first.
    switch (group) {
        case ErrorList::Fault:
            return SimulateFault(keypad);
        case ErrorList::AutoTuning:
            return SimulateAutoTuningError(keypad);
        case ErrorList::Alarm:
            return move == ButtonMove::Press ? HoldAlarm(keypad) : ReleaseAlarm(keypad);
        case ErrorList::OperatorError:
            return move == ButtonMove::Press ? HoldOperatorError(keypad)
                                             : ReleaseOperatorError(keypad);
    }
}

std::string MoveRefusal(const ErrorButton& button) {
    const bool clicked = button.Move == ButtonMove::Click;
    // Equality here means a mismatch. Click on an alarm is true == true and is refused; Press on a
    // fault is false == false and is refused; Click on a fault is true == false and goes on.
    if (clicked == IsHeld(button.Group)) {
        return "fault and auto-tuning buttons are clicked; alarm and operator error buttons are "
               "pressed and released";
    }
    // A release skips the entry check, so the default Entry of -1 is accepted for it.
    if (button.Move != ButtonMove::Release && !HasEntry(button.Group, button.Entry)) {
        return "no entry " + std::to_string(button.Entry) + " in that list";
    }
    return {};
}

}  // namespace

// Both bounds are inclusive. `What` views a string literal, so it stays valid after the returned
// range is gone.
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
    // The bounds are printed as whole numbers, which fits the ranges above; a bound of 2.5 would
    // show as 2.
    return std::string(range.What) + " must be within " + std::to_string(int(range.Low)) + " ... " +
           std::to_string(int(range.High)) + ", not " + QuotedWord(written);
}

// Overloaded must offer a handler for each alternative of Input, or the visit does not compile. An
// empty outcome means carried out. An error button used with the power off also ends that way,
// because its explanation goes to the keypad's messages and not into Refusal.
InputOutcome Simulator::Apply(const Input& input) {
    PanelControls& controls = controls_;
    return std::visit(
        Overloaded{
            [&](const KeyPress& press) -> InputOutcome {
                PressKey(KeypadParts(), press.Key);
                return {};
            },
            [&](const MainPowerSwitch& power) -> InputOutcome {
                controls.MainPower = power.On;
                return {};
            },
            [&](const TerminalSwitch& terminal) -> InputOutcome {
                SwitchOf(controls, terminal.Which) = terminal.On;
                return {};
            },
            [&](const ControlTurn& turn) -> InputOutcome {
                const ControlRange range = RangeOf(turn.Control);
                // Written as a negated "within" test so that NaN, which fails every comparison, is
                // refused too. For A1, 0 and 10 pass, while 12 is refused with "A1 volts must be
                // within 0 ... 10, not '12'".
                if (!(turn.Value >= range.Low && turn.Value <= range.High)) {
                    return {OutOfRange(turn.Control, Shown(turn.Value))};
                }
                PositionOf(controls, turn.Control) = turn.Value;
                return {};
            },
            [&](const BoardChoice& board) -> InputOutcome {
                ChooseBoard(controls, board.Alternate);
                return {};
            },
            [&](const ErrorPick& pick) -> InputOutcome {
                // PickError stores whatever index it is given, so the entry has to be checked
                // before the call.
                if (!HasEntry(pick.Group, pick.Entry)) {
                    return {"no entry " + std::to_string(pick.Entry) + " in that list"};
                }
                PickError(controls_, indications_, pick.Group, pick.Entry);
                return {};
            },
            [&](const ErrorButton& button) -> InputOutcome {
                // Checked before anything is picked, so a refused button leaves the earlier pick
                // and its hint in place.
                if (std::string why = MoveRefusal(button); !why.empty()) {
                    return {std::move(why)};
                }
                // A release may carry -1, which would overwrite the pick if it were stored.
                if (button.Move != ButtonMove::Release) {
                    PickError(controls_, indications_, button.Group, button.Entry);
                }
                MoveButton(KeypadParts(), button.Group, button.Move);
                return {};
            },
            [&](const ParameterStore& store) -> InputOutcome {
                if (!StoreSetValue(drive_, store.Number, store.Value)) {
                    return {QuotedWord(Shown(store.Value)) + " cannot be stored into " +
                            QuotedWord(FormatParameterNumber(store.Number))};
                }
                // Rebuilt after the store so that the list is made from the value the drive now
                // holds. A refused store returns earlier and leaves the list alone.
                BuildModifiedList(operator_, drive_);
                return {};
            },
            [&](const ParameterSetLoad& load) -> InputOutcome {
                LoadResult result = LoadParameterSet(drive_, operator_, load.Text);
                // The refusal text is built while `result` still owns its problems; the return
                // below then moves both out. The report is handed over for a load that succeeded
                // as well as for a refused one.
                std::string refusal = result.Problems.empty()
                                          ? std::string()
                                          : SetRefusal(load.File, result.Problems, result.NotASet);
                return {std::move(refusal), std::move(result)};
            },
            [&](KeypadViewCycle) -> InputOutcome {
                controls.View = NextKeypadView(controls.View);
                return {};
            },
            [&](const ConnectorCover& cover) -> InputOutcome {
                controls.ConnectorCoverOpen = cover.Open;
                return {};
            },
            [&](const NetworkWrite& write) -> InputOutcome {
                // StoreNetworkWrite supplies the whole outcome, so a refusal can carry its
                // WriteRefusal reason along with the text.
                return StoreNetworkWrite(drive_, operator_, write);
            },
        },
        input);
}

// Goes straight to SetParameterValue and hands back its result. Unlike a ParameterStore input, it
// does not call StoreSetValue or rebuild the modified list here.
bool Simulator::WriteParameterBypassingKeypad(ParameterNumber number, float value) {
    return SetParameterValue(drive_, number, value);
}

}  // namespace t4200
