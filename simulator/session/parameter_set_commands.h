#pragma once

namespace t4200 {

class ScriptSession;

// params save FILE [all|modified], params load FILE, params diff A B (A and B: a file, "drive"
// or "defaults").
void DefineParameterSetCommands(ScriptSession& session);

}  // namespace t4200
