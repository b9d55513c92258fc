#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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
// start state and grades it until its outcome is decided: the script's own output goes to `out`,
// then the results as JSON. Only the trainee's inputs are carried out (LimitToSessionInputs).
// Returns the exit status.
int GradeScript(const Exercise& exercise, std::uint32_t seed, std::istream& script,
                std::ostream& out, std::ostream& errors);

// An exercise given to grade a folder by, with the file name recordings name it by.
struct GivenExercise {
    std::string FileName;
    t4200::Exercise Exercise;
};

// Grades every recording (*.t4200rec) of a folder, in name order, and prints one table row for
// each and a summary line. With one exercise given, a recording is graded against it unless it
// names another; with several, against the one it names. A recording that names none of them,
// or that cannot be read or played, has a row that says why. Returns kExitPassed when all
// passed, kExitBadInput when a recording could not be graded, else kExitNotPassed.
int GradeFolder(const std::vector<GivenExercise>& exercises, std::uint32_t seed,
                const std::filesystem::path& folder, std::ostream& out, std::ostream& errors);

}  // namespace t4200
