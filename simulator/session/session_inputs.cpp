/*
 * Narrows a session by replacing entries of its command table with handlers that throw. Define
 * overwrites a command of the same name, so this must run before the first line is executed, and a
 * later Define would lift the limit. Without an exercise, only params is replaced.
 */
#include "session/session_inputs.h"

namespace t4200 {

void LimitToSessionInputs(ScriptSession& session, const Exercise* exercise) {
    session.Define("params", [](CommandWords) {
        throw CommandError(
            "params reads or writes other files; grading and replay carry out a session's inputs "
            "only");
    });
    if (exercise == nullptr) {
        return;
    }
    session.Define("set", [](CommandWords) {
        throw CommandError("set is not a trainee's input; parameters are changed with the keypad");
    });
    if (!exercise->SetFilesAllowed) {
        session.Define("store", [](CommandWords) {
            throw CommandError(
                "store loads a value of a parameter set, and the exercise does not allow "
                "parameter sets");
        });
    }
}

}  // namespace t4200
