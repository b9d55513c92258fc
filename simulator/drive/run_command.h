#pragma once

#include <optional>

namespace t4200 {

struct DriveState;
struct PanelControls;

// The run command from the terminals when B1-02 selects them: 2-wire (40..43) or 3-wire
// (S1 run, S2 stop, both set to 0F).
void RunCommandFromTerminals(DriveState& drive, const PanelControls& controls,
                             std::optional<float> b1_02);

// Rebuilds InputFunctionFlags and ExternalFaultType from the terminals and their functions.
void RebuildInputFunctions(DriveState& drive, const PanelControls& controls);

// U1-10: bit n-1 while terminal Sn is on, S7 included on either board.
void UpdateInputTerminalStatus(DriveState& drive, const PanelControls& controls);

}  // namespace t4200
