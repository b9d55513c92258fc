/*
 * Grades the recordings of a folder and prints a table with a row for each and a total. Each file
 * is read whole into memory, its head is searched for the exercise it names, and GradeSession
 * plays it from the start. A problem with one recording becomes its row's note and the loop goes
 * on; only an unreadable folder stops the work before the table.
 */
#include "cli/folder_grading.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "exercises/session_recording.h"
#include "session/outside_file.h"
#include "session/script_grading.h"
#include "text/trimmed.h"

namespace t4200 {

namespace {

std::string Seconds(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
    return text;
}

std::string Padded(std::string text, std::size_t width) {
    // The width grows past the request when the text fills it, so that a blank still separates
    // "12/12" or a long time from the next column.
    text.resize(std::max(width, text.size() + 1), ' ');
    return text;
}

// The table's columns after the name.
std::string Row(const GradedScript& graded) {
    // These widths line up with "result  goals  time      keys  note" in GradeFolder. The reason
    // comes last because its length is open.
    return Padded(std::string(OutcomeName(graded.Outcome)), 8) +
           Padded(std::to_string(graded.GoalsMet) + "/" + std::to_string(graded.Goals), 7) +
           Padded(Seconds(graded.ElapsedMs), 10) + Padded(std::to_string(graded.KeysUsed), 6) +
           graded.FailReason;
}

// The start of a recording, where it names its exercise; the stream is back at the start after.
std::string RecordingHead(std::istream& script) {
    constexpr std::size_t kHeadBytes = 4096;
    std::string head(kHeadBytes, '\0');
    script.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(script.gcount()));
    // Reading past the end of a short recording leaves the stream failed; without this the rewind
    // would not work and the script would seem empty.
    script.clear();
    script.seekg(0);
    return head;
}

// The exercise a recording is graded against, or nothing and why not.
const GivenExercise* ExerciseFor(const std::vector<GivenExercise>& exercises,
                                 const std::string& head, std::ostream& why) {
    const std::string named = NamedExercise(head);
    for (const GivenExercise& given : exercises) {
        // With a.x as the only exercise, a recording naming nothing or a.x is graded by it, and
        // one naming b.x is not.
        if (given.FileName == named || (named.empty() && exercises.size() == 1)) {
            return &given;
        }
    }
    if (named.empty()) {
        why << "names no exercise; grade it with its own --exercise";
    } else {
        why << "recorded for the exercise " << named << ", which was not given";
    }
    return nullptr;
}

}  // namespace

int GradeFolder(const std::vector<GivenExercise>& exercises, std::uint32_t seed,
                const std::filesystem::path& folder, std::ostream& out, std::ostream& errors) {
    // Every entry of the suffix is a row, also one that is no file or cannot be looked at.
    std::vector<std::filesystem::path> recordings;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == kRecordingExtension) {
            recordings.push_back(entry->path());
        }
    }
    // Checked after the loop because both opening the folder and stepping through it can set the
    // error; nothing has been printed to `out` yet.
    if (error) {
        errors << "t4200sim-cli: cannot read the folder " << folder.string() << ": "
               << error.message() << '\n';
        return kExitBadInput;
    }
    std::ranges::sort(recordings);
    std::size_t width = 11;
    std::size_t exercise_width = 10;
    // Widths must be known before the heading is written, so all names are measured before any
    // recording is graded.
    for (const auto& path : recordings) {
        width = std::max(width, path.filename().string().size() + 2);
    }
    for (const GivenExercise& given : exercises) {
        exercise_width = std::max(exercise_width, given.FileName.size() + 2);
    }
    // The exercise column only when there is a choice of exercises.
    const bool several = exercises.size() > 1;
    out << Padded("recording", width) << (several ? Padded("exercise", exercise_width) : "")
        << "result  goals  time      keys  note\n";
    int passed = 0;
    int failed = 0;
    int bad = 0;
    for (const auto& path : recordings) {
        std::ostringstream why;
        const GivenExercise* given = nullptr;
        GradedScript graded;
        std::string reason;
        const auto text = ReadOutsideFile(path.string(), kMaxRecordingBytes, reason);
        // An unread file gives an empty stream here, but `given` then stays null and the stream is
        // never played.
        std::istringstream script(text.value_or(""));
        if (!text) {
            why << "the file " << reason;
        } else {
            // RecordingHead rewinds the stream, so GradeSession below sees the recording from its
            // first line.
            given = ExerciseFor(exercises, RecordingHead(script), why);
        }
        if (given != nullptr) {
            std::ostringstream ignored;
            graded = GradeSession(given->Exercise, seed, script, ignored, why);
        }
        out << Padded(path.filename().string(), width);
        if (several) {
            out << Padded(given != nullptr ? given->FileName : "-", exercise_width);
        }
        // Empty Json marks a recording without a grade, including one for which GradeSession was
        // never called. It counts as bad and not as failed.
        if (graded.Json.empty()) {
            out << Padded("bad", 8) << Padded("-", 7) << Padded("-", 10) << Padded("-", 6)
                << WithoutTrailing(why.str(), " \n") << '\n';
            ++bad;
            continue;
        }
        out << WithoutTrailing(Row(graded), " \n") << '\n';
        (graded.Status == kExitPassed ? passed : failed) += 1;
    }
    out << recordings.size() << " recordings: " << passed << " passed, " << failed << " failed, "
        << bad << " not playable\n";
    // The checks run from most to least serious: lost output, then ungradable recordings, then
    // failed ones. With 3 passed, 1 failed and 1 bad the status is kExitBadInput.
    if (WriteFailed(out, errors)) {
        return kExitOutputFailed;
    }
    if (bad > 0) {
        return kExitBadInput;
    }
    return failed > 0 ? kExitNotPassed : kExitPassed;
}

}  // namespace t4200
