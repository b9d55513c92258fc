/*
 * Plays recorded or written scripts against an exercise and reports the result, as JSON for one
 * script or as a table for a folder. Both ways go through Grade, which builds a fresh simulator
 * for every script, so no run affects the next. Hooks on the command session pass each carried out
 * command to the grader and stop the script once the outcome is decided. A run that could not be
 * played comes back with an empty Json and Row, and the callers tell it from a graded one by that.
 */
#include "cli/exercise_grading.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "cli/cli_session.h"
#include "cli/json_text.h"
#include "cli/outside_file.h"
#include "cli/script_runner.h"
#include "cli/session_inputs.h"
#include "text/trimmed.h"
#include "exercises/exercise_session.h"
#include "exercises/session_recording.h"

namespace t4200 {

namespace {

// Running leaves the switch and shares the final return, which also gives the function a value for
// every path.
std::string_view OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Passed:
            return "passed";
        case Outcome::Failed:
            return "failed";
        case Outcome::Running:
            break;
    }
    return "running";
}

// The defaults describe a recording that never reached Grade: bad input and no row.
struct Graded {
    int Status = kExitBadInput;
    std::string Json;
    std::string Row;  // the table's columns after the name
};

std::string Seconds(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
    return text;
}

std::string Padded(std::string text, std::size_t width) {
    // At least one blank is added even when the text is too long, so columns never touch: width 8
    // turns "passed" into 8 characters, but an 8-character text into 9.
    text.resize(std::max(width, text.size() + 1), ' ');
    return text;
}

Graded Grade(const Exercise& exercise, std::uint32_t seed, std::istream& script, std::ostream& out,
             std::ostream& errors) {
    // The same seed is used for each script, so a recording's result does not depend on its place
    // in the folder.
    Simulator simulator(seed);
    if (const auto error = simulator.Start("t4200sim-cli")) {
        errors << "message: " << *error << '\n';
        return {kExitFatalStart, {}, {}};
    }
    CliSession session(simulator, out);
    ExerciseSession graded(simulator, exercise);
    LimitToSessionInputs(session, &exercise);
    // A command that carries an Input is graded as that input. The others come with a null
    // pointer: "give" gives up, and the rest just tell the grader that something may have changed.
    // The hooks hold `graded` by reference, so no command may run after it is gone.
    session.SetAfterCommand([&graded](CommandWords w, const Input* input) {
        if (input != nullptr) {
            graded.Applied(*input);
        } else if (w[0] == "give") {
            graded.Grader().GiveUp();
        } else {
            graded.InputChanged();
        }
    });
    session.EndWhen([&graded] { return graded.Grader().Outcome() != Outcome::Running; });
    const int status = RunScript(session, script, errors);
    // A script that did not run to a normal end gets no grade, whatever its goals had reached by
    // then.
    if (status != kExitDone) {
        return {status, {}, {}};
    }
    Grader& grader = graded.Grader();
    // The session must be closed before the outcome, the goals and the times below are read.
    grader.EndSession();
    const auto met = std::ranges::count_if(grader.Goals(), &GoalProgress::Met);
    // Whatever is not Passed counts as not passed. The widths 8, 7, 10 and 6 match the heading
    // that GradeFolder prints, so change them together.
    return {grader.Outcome() == Outcome::Passed ? kExitPassed : kExitNotPassed, GradeJson(grader),
            Padded(std::string(OutcomeName(grader.Outcome())), 8) +
                Padded(std::to_string(met) + "/" + std::to_string(grader.Goals().size()), 7) +
                Padded(Seconds(grader.ElapsedMs()), 10) +
                Padded(std::to_string(grader.KeysUsed()), 6) + grader.FailReason()};
}

// The start of a recording, where it names its exercise; the stream is back at the start after.
std::string RecordingHead(std::istream& script) {
    constexpr std::size_t kHeadBytes = 4096;
    std::string head(kHeadBytes, '\0');
    script.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(script.gcount()));
    // A script shorter than 4096 bytes leaves eof and fail set, and seekg does nothing on a failed
    // stream, so the flags are cleared first.
    script.clear();
    script.seekg(0);
    return head;
}

// The exercise a recording is graded against, or nothing and why not.
const GivenExercise* ExerciseFor(const std::vector<GivenExercise>& exercises,
                                 const std::string& head, std::ostream& why) {
    const std::string named = NamedExercise(head);
    for (const GivenExercise& given : exercises) {
        // A recording without a name is accepted only when there is no choice. One that names a
        // different exercise is refused even if a single exercise was given.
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

std::string GradeJson(const Grader& grader) {
    const Exercise& exercise = grader.Exercise();
    JsonWriter goals = JsonWriter::Array();
    for (std::size_t i = 0; i < exercise.Goals.size(); ++i) {
        // Goal texts come from the exercise and progress from the grader, matched by index, so
        // both lists must keep the same order and length.
        const GoalProgress& progress = grader.Goals()[i];
        goals.Json(JsonWriter::Object()
                       .Text("text", exercise.Goals[i].Text)
                       .Bool("met", progress.Met)
                       .Json("reached_ms", progress.ReachedMs ? std::to_string(*progress.ReachedMs)
                                                              : std::string("null"))
                       .Done());
    }
    return JsonWriter::Object()
        .Text("exercise", exercise.Title)
        .Text("result", OutcomeName(grader.Outcome()))
        .Text("reason", grader.FailReason())
        .Integer("time_ms", grader.ElapsedMs())
        .Integer("keys", grader.KeysUsed())
        .Json("goals", goals.Done())
        .Done();
}

int GradeScript(const Exercise& exercise, std::uint32_t seed, std::istream& script,
                std::ostream& out, std::ostream& errors) {
    const Graded graded = Grade(exercise, seed, script, out, errors);
    if (!graded.Json.empty()) {
        out << graded.Json << '\n';
    }
    // Failed output outranks the grade, since the caller may not have received the result.
    return WriteFailed(out, errors) ? kExitOutputFailed : graded.Status;
}

int GradeFolder(const std::vector<GivenExercise>& exercises, std::uint32_t seed,
                const std::filesystem::path& folder, std::ostream& out, std::ostream& errors) {
    // Every entry of the suffix is a row, also one that is no file or cannot be looked at.
    std::vector<std::filesystem::path> recordings;
    std::error_code error;
    // The error_code forms report through `error` instead of throwing. A failure while opening or
    // advancing ends the loop, and the partial list is then dropped rather than graded.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == kRecordingExtension) {
            recordings.push_back(entry->path());
        }
    }
    if (error) {
        errors << "t4200sim-cli: cannot read the folder " << folder.string() << ": "
               << error.message() << '\n';
        return kExitBadInput;
    }
    // A directory is listed in no particular order; sorting keeps the table the same from run to
    // run.
    std::ranges::sort(recordings);
    // The starting widths are the headings plus two blanks: "recording" is 9 characters,
    // "exercise" is 8. A 20-character file name widens its column to 22.
    std::size_t width = 11;
    std::size_t exercise_width = 10;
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
        // Gathers the reason from whichever step fails: reading, choosing the exercise or playing.
        std::ostringstream why;
        const GivenExercise* given = nullptr;
        Graded graded;
        std::string reason;
        const auto text = ReadOutsideFile(path.string(), kMaxRecordingBytes, reason);
        std::istringstream script(text.value_or(""));
        if (!text) {
            why << "the file " << reason;
        } else {
            given = ExerciseFor(exercises, RecordingHead(script), why);
        }
        if (given != nullptr) {
            // The script's own output would break up the table, so it is discarded; its errors go
            // to the note.
            std::ostringstream ignored;
            graded = Grade(given->Exercise, seed, script, ignored, why);
        }
        out << Padded(path.filename().string(), width);
        if (several) {
            out << Padded(given != nullptr ? given->FileName : "-", exercise_width);
        }
        // An empty Row covers every way to go ungraded: an unread file, no matching exercise, a
        // failed start or a failed script.
        if (graded.Row.empty()) {
            out << Padded("bad", 8) << Padded("-", 7) << Padded("-", 10) << Padded("-", 6)
                << WithoutTrailing(why.str(), " \n") << '\n';
            ++bad;
            continue;
        }
        out << WithoutTrailing(graded.Row, " \n") << '\n';
        (graded.Status == kExitPassed ? passed : failed) += 1;
    }
    out << recordings.size() << " recordings: " << passed << " passed, " << failed << " failed, "
        << bad << " not playable\n";
    if (WriteFailed(out, errors)) {
        return kExitOutputFailed;
    }
    // Ungradable recordings outrank failed ones, so one bad and one failed give kExitBadInput. A
    // folder without recordings returns kExitPassed.
    if (bad > 0) {
        return kExitBadInput;
    }
    return failed > 0 ? kExitNotPassed : kExitPassed;
}

}  // namespace t4200
