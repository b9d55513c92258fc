#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "exercises/exercise.h"
#include "parameters/drive_state.h"

namespace t4200 {

// Why an exercise file was refused: the line (1-based) and what is wrong there.
struct ExerciseFileError {
    int Line = 0;
    std::string What;

    std::string Message() const { return "line " + std::to_string(Line) + ": " + What; }
};

// Reads an exercise file (TOML; the README describes its keys). Parameter and monitor numbers are
// checked against the started model's tables. A file with any fault gives its first error and no
// exercise, never part of one.
std::variant<Exercise, ExerciseFileError> ParseExercise(std::string_view text,
                                                        const DriveState& model);

// A goal's text when the file gives none, such as "C1-01 = 5" or "oC was reset".
std::string DescribeGoal(const GoalCheck& check);

}  // namespace t4200
