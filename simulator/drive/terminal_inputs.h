#pragma once

#include <cstddef>

#include "core/panel.h"

namespace t4200 {

inline constexpr std::size_t kTerminalCount = 7;  // S1 ... S7

// The Alternate terminal board makes S7 the second safe-disable input instead of a
// multi-function input.
inline bool IsMultiFunctionTerminal(const Panel& panel, std::size_t index) {
    return index + 1 < kTerminalCount || !panel.TerminalVersion.Checked;
}

// The hardwire baseblock is open: BASEBLOCK_EXT disconnected, or S7 off on the alternate board.
inline bool HardwireBaseblockOpen(const Panel& panel) {
    return !panel.BASEBLOCK_EXT.Active ||
           (panel.TerminalVersion.Checked && !panel.S[kTerminalCount - 1].Active);
}

}  // namespace t4200
