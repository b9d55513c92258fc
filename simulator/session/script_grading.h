#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "exercises/exercise.h"
#include "exercises/grader.h"
#include "session/script_runner.h"

namespace t4200 {

// The suffix of a recorded session, the script a window session is saved as.
inline constexpr std::string_view kRecordingExtension = ".t4200rec";
// A recording of hours of keying is a few megabytes; a far larger file is refused unread.
inline constexpr std::size_t kMaxRecordingBytes = std::size_t{16} << 20;

// Exit statuses of a graded run (t4200sim-cli --exercise).
inline constexpr int kExitPassed = 0;
inline constexpr int kExitNotPassed = 1;

// "passed", "failed" or "running", as the results and the folder's table write it.
std::string_view OutcomeName(Outcome outcome);

// The grader's results as one line of JSON.
std::string GradeJson(const Grader& grader);

// A script played to its end and graded: the exit status, and the grader's results when the
// script could be played (`Json` is empty when it could not).
struct GradedScript {
    int Status = kExitBadInput;
    std::string Json;
    t4200::Outcome Outcome = Outcome::Running;
    std::size_t GoalsMet = 0;
    std::size_t Goals = 0;
    std::int64_t ElapsedMs = 0;
    int KeysUsed = 0;
    std::string FailReason;
};

// Plays a script on a fresh simulator in the exercise's start state and grades it until its
// outcome is decided; the script's own output goes to `out`, a refused line to `errors`.
GradedScript GradeSession(const Exercise& exercise, std::uint32_t seed, std::istream& script,
                          std::ostream& out, std::ostream& errors);

// Plays a script (a recording or a hand-written solution) on a fresh simulator in the exercise's
// start state and grades it until its outcome is decided: the script's own output goes to `out`,
// then the results as JSON. Only the trainee's inputs are carried out (LimitToSessionInputs).
// Returns the exit status.
int GradeScript(const Exercise& exercise, std::uint32_t seed, std::istream& script,
                std::ostream& out, std::ostream& errors);

}  // namespace t4200
