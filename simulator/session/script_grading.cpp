/*
 * Plays a script against an exercise on a new simulator and reports the grade. GradeSession
 * connects a ScriptSession to an ExerciseSession through two callbacks: one passes on what each
 * command did, the other stops the script once the outcome is no longer Running. It then ends the
 * grading and copies the results out, and GradeScript prints them and picks the exit status.
 */
#include "session/script_grading.h"

#include <algorithm>

#include "exercises/exercise_session.h"
#include "session/script_session.h"
#include "session/session_inputs.h"
#include "text/json_text.h"

namespace t4200 {

std::string_view OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Passed:
            return "passed";
        case Outcome::Failed:
            return "failed";
        case Outcome::Running:
            break;
    }
    // Reached by Running and by any value outside the enum. Without a default case the compiler
    // can warn about an Outcome that has no name here.
    return "running";
}

std::string GradeJson(const Grader& grader) {
    const Exercise& exercise = grader.Exercise();
    JsonWriter goals = JsonWriter::Array();
    for (std::size_t i = 0; i < exercise.Goals.size(); ++i) {
        // The grader's goals are matched to the exercise's by index, so both lists must have the
        // same order and length.
        const GoalProgress& progress = grader.Goals()[i];
        // A goal not reached has null for reached_ms, which keeps it apart from one reached at 0
        // ms.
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

GradedScript GradeSession(const Exercise& exercise, std::uint32_t seed, std::istream& script,
                          std::ostream& out, std::ostream& errors) {
    Simulator simulator(seed);
    if (const auto error = simulator.Start("t4200sim-cli")) {
        errors << "message: " << *error << '\n';
        // Json stays empty, so GradeScript prints no results for a simulator that did not start.
        return {.Status = kExitFatalStart};
    }
    ScriptSession session(simulator, out);
    ExerciseSession graded(simulator, exercise);
    // The limit and both callbacks have to be in place before RunScript carries out the first
    // line.
    LimitToSessionInputs(session, &exercise);
    // A command that was an input is passed on as such, "give" gives the exercise up, and anything
    // else only reports that inputs may have changed. The callbacks hold `graded` by reference, so
    // no command may run after it is gone.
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
    if (status != kExitDone) {
        return {.Status = status};
    }
    Grader& grader = graded.Grader();
    // The session is ended before the outcome and the figures are read, so they all describe the
    // finished run. Any outcome other than Passed gives kExitNotPassed.
    grader.EndSession();
    return {.Status = grader.Outcome() == Outcome::Passed ? kExitPassed : kExitNotPassed,
            .Json = GradeJson(grader),
            .Outcome = grader.Outcome(),
            .GoalsMet =
                static_cast<std::size_t>(std::ranges::count_if(grader.Goals(), &GoalProgress::Met)),
            .Goals = grader.Goals().size(),
            .ElapsedMs = grader.ElapsedMs(),
            .KeysUsed = grader.KeysUsed(),
            .FailReason = grader.FailReason()};
}

int GradeScript(const Exercise& exercise, std::uint32_t seed, std::istream& script,
                std::ostream& out, std::ostream& errors) {
    const GradedScript graded = GradeSession(exercise, seed, script, out, errors);
    if (!graded.Json.empty()) {
        out << graded.Json << '\n';
    }
    // Checked after the results are written: if the output failed, that status replaces the grade,
    // so a passed run whose results were lost does not report success.
    return WriteFailed(out, errors) ? kExitOutputFailed : graded.Status;
}

}  // namespace t4200
