/*
 * Loads an exercise in three steps, each of which can refuse it through `why`: reading the text,
 * starting a temporary simulator, and parsing the text against that simulator's drive.
 */
#include "session/exercise_file_reading.h"

#include "core/simulator.h"
#include "exercises/exercise_file.h"
#include "session/outside_file.h"

namespace t4200 {

std::optional<Exercise> ReadExerciseFile(const std::string& path, std::string& why) {
    std::string reason;
    const auto text = ReadOutsideFile(path, kMaxExerciseFileBytes, reason);
    if (!text) {
        // The reason is only the end of a sentence, so this gives it a subject: "the file is a
        // folder".
        why = "the file " + reason;
        return std::nullopt;
    }
    // Parameter and monitor numbers are checked against the drive's own tables.
    Simulator model;
    if (const auto error = model.Start("t4200sim-cli")) {
        why = *error;
        return std::nullopt;
    }
    auto parsed = ParseExercise(*text, model.Drive());
    if (const auto* error = std::get_if<ExerciseFileError>(&parsed)) {
        why = error->Message();
        return std::nullopt;
    }
    return std::get<Exercise>(std::move(parsed));
}

}  // namespace t4200
