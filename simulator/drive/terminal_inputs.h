#pragma once

#include <cstddef>

#include "state/panel_controls.h"

namespace t4200 {

// The Alternate terminal board makes S7 the second safe-disable input instead of a
// multi-function input.
inline bool IsMultiFunctionTerminal(const PanelControls& controls, std::size_t index) {
    return index + 1 < kTerminalCount || !controls.AlternateBoard;
}

// The hardwire baseblock is open: the BB wire disconnected, or S7 off on the alternate board.
inline bool HardwireBaseblockOpen(const PanelControls& controls) {
    return !controls.BaseblockConnected ||
           (controls.AlternateBoard && !controls.Terminals[kTerminalCount - 1]);
}

}  // namespace t4200
