#pragma once

namespace t4200 {

class CliSession;

// params save FILE [all|modified], params load FILE, params diff A B (A and B: a file, "drive"
// or "defaults").
void DefineParameterSetCommands(CliSession& session);

}  // namespace t4200
