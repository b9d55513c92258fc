#pragma once

#include <optional>
#include <string>

#include "exercises/exercise.h"

namespace t4200 {

// An exercise file is small; a larger file is refused unread.
inline constexpr std::size_t kMaxExerciseFileBytes = 1024 * 1024;

// Reads and checks an exercise file; on failure `why` says what is wrong ("line 7: ...").
std::optional<Exercise> ReadExerciseFile(const std::string& path, std::string& why);

}  // namespace t4200
