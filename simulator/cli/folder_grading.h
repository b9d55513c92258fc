#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "exercises/exercise.h"

namespace t4200 {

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
