#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "exercises/exercise.h"
#include "exercises/grader.h"

namespace t4200 {

// The suffix of a recorded session, the script a window session is saved as.
inline constexpr std::string_view kRecordingExtension = ".t4200rec";
// A recording of hours of keying is a few megabytes; a far larger file is refused unread.
inline constexpr std::size_t kMaxRecordingBytes = std::size_t{16} << 20;

// Exit statuses of a graded run (t4200sim-cli --exercise).
inline constexpr int kExitPassed = 0;
inline constexpr int kExitNotPassed = 1;

// The grader's results as one line of JSON.
std::string GradeJson(const Grader& grader);

// Plays a script (a recording or a hand-written solution) on a fresh simulator in the exercise's
// start state and grades it: the script's own output goes to `out`, then the results as JSON.
// The trainee's inputs come through the panel, so `set` is refused. Returns the exit status.
int GradeScript(const Exercise& exercise, std::uint32_t seed, std::istream& script,
                std::ostream& out, std::ostream& errors);

// Grades every recording (*.t4200rec) of a folder, in name order, and prints one table row for
// each and a summary line. Returns kExitPassed when all passed, kExitBadInput when a recording
// could not be played, else kExitNotPassed.
int GradeFolder(const Exercise& exercise, std::uint32_t seed, const std::filesystem::path& folder,
                std::ostream& out, std::ostream& errors);

}  // namespace t4200
