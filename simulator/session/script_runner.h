#pragma once

#include <cstddef>
#include <istream>
#include <ostream>

#include "session/script_session.h"

namespace t4200 {

// Exit statuses of t4200sim-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFatalStart = 1;
// A params diff found differences; the script itself ran to its end.
inline constexpr int kExitSetsDiffer = 1;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitOutputFailed = 3;

// A line longer than this is refused without being kept whole in memory.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;

// Runs the script's lines through the session; reports the first refused line, a failed read or
// a failed write of the session's output on `errors` and returns the exit status.
int RunScript(ScriptSession& session, std::istream& script, std::ostream& errors);

// Flushes the output; when that fails, says so on `errors` with the reason of the write that
// failed and returns true: the caller ends with kExitOutputFailed.
bool WriteFailed(std::ostream& out, std::ostream& errors);

}  // namespace t4200
