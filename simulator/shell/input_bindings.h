#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/simulator.h"

// Where the window's keypad keys and fault-page buttons meet the simulation's handlers.
namespace t4200::shell {

enum class KeypadKey : std::uint8_t { Up, Down, Enter, Esc, Reset, LoRe, Run, Stop };
inline constexpr std::array kKeypadKeys = {KeypadKey::Up,  KeypadKey::Down,  KeypadKey::Enter,
                                           KeypadKey::Esc, KeypadKey::Reset, KeypadKey::LoRe,
                                           KeypadKey::Run, KeypadKey::Stop};

// The key's legend and its tooltip, which names the keyboard key that presses it.
QString KeyLegend(KeypadKey key);
QString KeyToolTip(KeypadKey key);
// The keypad key a keyboard key presses, if any.
std::optional<KeypadKey> KeypadKeyFor(int qt_key);

// The key's word in a t4200sim-cli script ("up", "lore").
const char* KeyScriptWord(KeypadKey key);

// One click of a keypad key.
void PressKeypadKey(Simulator& simulator, KeypadKey key);

// The "Fault and Alarms" page: fault and auto-tuning errors are clicked, alarms and operator
// errors are held.
enum class ErrorGroup : std::uint8_t { Fault, AutoTuning, Alarm, OperatorError };
void SelectError(Simulator& simulator, ErrorGroup group, int index);
void ClickErrorButton(Simulator& simulator, ErrorGroup group);
void HoldErrorButton(Simulator& simulator, ErrorGroup group, bool down);

// The command that repeats a click (down) or a hold and release on the fault page in a script,
// for the entry now selected ("fault 7", "alarm release"); empty when there is none to repeat.
std::string ErrorButtonCommand(const Simulator& simulator, ErrorGroup group, bool down);

}  // namespace t4200::shell
