/*
 * Loads an exercise file into memory under a size limit and parses it against the tables of a
 * drive started just for that purpose. Each failure puts its text in `why` and returns nothing.
 */
#include "cli/exercise_file_reading.h"

#include <fstream>
#include <iterator>

#include "core/simulator.h"
#include "exercises/exercise_file.h"

namespace t4200 {

std::optional<Exercise> ReadExerciseFile(const std::string& path, std::string& why) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = "cannot read the file";
        return std::nullopt;
    }
    // The one extra byte tells a file of exactly the limit, which passes, from a larger one,
    // without reading the rest.
    std::string text(kMaxExerciseFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eof and fail, which is normal here; bad means a real
    // read error.
    if (file.bad()) {
        why = "cannot read the file";
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxExerciseFileBytes) {
        why = "larger than an exercise file can be (1 MiB)";
        return std::nullopt;
    }
    // Parameter and monitor numbers are checked against the drive's own tables.
    Simulator model;
    if (const auto error = model.Start("t4200sim-cli")) {
        why = *error;
        return std::nullopt;
    }
    auto parsed = ParseExercise(text, model.Drive());
    if (const auto* error = std::get_if<ExerciseFileError>(&parsed)) {
        why = error->Message();
        return std::nullopt;
    }
    return std::get<Exercise>(std::move(parsed));
}

}  // namespace t4200
