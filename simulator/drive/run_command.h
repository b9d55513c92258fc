#pragma once

#include <optional>

namespace t4200 {

class Simulator;

// The run command from the terminals when B1-02 selects them: 2-wire (40..43) or 3-wire
// (S1 run, S2 stop, both set to 0F).
void RunCommandFromTerminals(Simulator& simulator, std::optional<float> b1_02);

// Rebuilds InputFunctionFlags and ExternalFaultType from the terminals and their functions.
void RebuildInputFunctions(Simulator& simulator);

// U1-10: bit n-1 while terminal Sn is on, S7 included on either board.
void UpdateInputTerminalStatus(Simulator& simulator);

}  // namespace t4200
