#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "drive/error_lists.h"
#include "parameter_sets/set_load.h"
#include "parameters/parameter_number.h"

namespace t4200 {

// Everything a user (the window, a script, a replay, later a network peer) can do to the drive is
// one Input, handed to Simulator::Apply. Each kind is named for what the user does, not for the
// widget that does it.

// The eight keys of the keypad.
enum class KeypadKey : std::uint8_t { Up, Down, Enter, Esc, Reset, LoRe, Run, Stop };
inline constexpr std::array kKeypadKeys = {KeypadKey::Up,  KeypadKey::Down,  KeypadKey::Enter,
                                           KeypadKey::Esc, KeypadKey::Reset, KeypadKey::LoRe,
                                           KeypadKey::Run, KeypadKey::Stop};

// One press (a click) of a keypad key.
struct KeyPress {
    KeypadKey Key = KeypadKey::Up;

    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The main power rocker.
struct MainPowerSwitch {
    bool On = false;

    friend bool operator==(const MainPowerSwitch&, const MainPowerSwitch&) = default;
};

// A switch of the terminal board: the multi-function inputs S1 ... S7 and the external baseblock.
enum class Terminal : std::uint8_t { S1, S2, S3, S4, S5, S6, S7, Baseblock };
struct TerminalSwitch {
    Terminal Which = Terminal::S1;
    bool On = false;  // closed

    friend bool operator==(const TerminalSwitch&, const TerminalSwitch&) = default;
};

// The knobs and the slider: A1 and A2 in volts (0 ... 10), the motor's current and torque in
// percent (0 ... 200), the RP slider in percent (0 ... 100).
enum class AnalogControl : std::uint8_t { A1, A2, MotorCurrent, MotorTorque, RpSlider };
struct ControlTurn {
    AnalogControl Control = AnalogControl::A1;
    double Value = 0.0;

    friend bool operator==(const ControlTurn&, const ControlTurn&) = default;
};

// The values a control turns through, and what a refusal calls its value ("A1 volts").
struct ControlRange {
    double Low = 0.0;
    double High = 0.0;
    std::string_view What;
};
ControlRange RangeOf(AnalogControl control);
// "A1 volts must be within 0 ... 10, not '12'", naming the value as its user wrote it.
std::string OutOfRange(AnalogControl control, std::string_view written);

// The standard or the alternate terminal board.
struct BoardChoice {
    bool Alternate = false;

    friend bool operator==(const BoardChoice&, const BoardChoice&) = default;
};

// The four lists of the fault page are ErrorList (drive/error_lists.h). Faults and auto-tuning
// errors are clicked in; alarms and operator errors last while their button is held.

// An entry chosen in a list, by its place in the list.
struct ErrorPick {
    ErrorList Group = ErrorList::Fault;
    int Entry = 0;

    friend bool operator==(const ErrorPick&, const ErrorPick&) = default;
};

// A list's button: it first picks the entry, as the list does, then clicks, presses or releases.
// A release needs no entry.
enum class ButtonMove : std::uint8_t { Click, Press, Release };
struct ErrorButton {
    ErrorList Group = ErrorList::Fault;
    ButtonMove Move = ButtonMove::Click;
    int Entry = -1;

    friend bool operator==(const ErrorButton&, const ErrorButton&) = default;
};

// A value stored as loading a parameter set stores it: A1-03 initializes, A1-02 switches the
// control method, any other goes through the keypad's store and its modified list.
struct ParameterStore {
    ParameterNumber Number;
    float Value = 0.0F;

    friend bool operator==(const ParameterStore&, const ParameterStore&) = default;
};

// A parameter-set file loaded into the drive: the whole file when every value in it is right,
// else nothing. The front end reads the file; `File` is the name its user knows it by (a refusal
// names it), `Text` what the file holds.
struct ParameterSetLoad {
    std::string File;
    std::string Text;

    friend bool operator==(const ParameterSetLoad&, const ParameterSetLoad&) = default;
};

// The view button below the display and the cover of the keypad's connector.
struct KeypadViewCycle {
    friend bool operator==(const KeypadViewCycle&, const KeypadViewCycle&) = default;
};
struct ConnectorCover {
    bool Open = false;

    friend bool operator==(const ConnectorCover&, const ConnectorCover&) = default;
};

// A parameter write from the network peer: each value stored as the keypad stores it, all of
// them when the keypad would take every one, else none.
struct NetworkWrite {
    std::vector<std::pair<ParameterNumber, float>> Values;

    friend bool operator==(const NetworkWrite&, const NetworkWrite&) = default;
};

using Input = std::variant<KeyPress, MainPowerSwitch, TerminalSwitch, ControlTurn, BoardChoice,
                           ErrorPick, ErrorButton, ParameterStore, ParameterSetLoad,
                           KeypadViewCycle, ConnectorCover, NetworkWrite>;

// Why a network write was refused, so that its peer hears the matching exception.
enum class WriteRefusal : std::uint8_t {
    None,
    Value,    // a value the keypad would not take, or no parameter
    Running,  // a value that may not change while the drive runs
};

// What became of an input: carried out, or refused with the reason its user reads. A refused
// input changed nothing.
struct InputOutcome {
    std::string Refusal;  // empty when carried out
    // A parameter-set load's report, loaded or refused: what it changed and stored, or its
    // problems, which the window lists one by one.
    std::optional<LoadResult> SetLoad;
    WriteRefusal Write = WriteRefusal::None;  // a refused network write's reason

    bool Done() const { return Refusal.empty(); }
};

}  // namespace t4200
