#pragma once

#include <QString>
#include <optional>

#include "core/input.h"

// How the window shows the keypad keys and which keyboard keys press them.
namespace t4200::shell {

// The key's legend and its tooltip, which names the keyboard key that presses it.
QString KeyLegend(KeypadKey key);
QString KeyToolTip(KeypadKey key);
// The keypad key a keyboard key presses, if any.
std::optional<KeypadKey> KeypadKeyFor(int qt_key);

}  // namespace t4200::shell
