#pragma once

namespace t4200 {

class CliSession;

// The terminal board, the analog inputs and the fault page: switch, board, knob, slider, fault,
// autotune, alarm and operr.
void DefineDriveCommands(CliSession& session);

}  // namespace t4200
