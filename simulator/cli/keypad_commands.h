#pragma once

namespace t4200 {

class CliSession;

// `key up|down|enter|esc|reset|lore|run|stop`: one click of a key of the digital operator.
void DefineKeypadCommands(CliSession& session);

}  // namespace t4200
