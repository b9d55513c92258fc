#pragma once

#include "exercises/exercise.h"
#include "session/script_session.h"

namespace t4200 {

// A recording or an exercise script played for grading or for a replay carries out a session's
// inputs and nothing else: it never reads or writes another file, whoever sent it. For a session
// of `exercise` it changes parameters only as the trainee could: with the keypad, and by loading
// a parameter set where the exercise allows that.
void LimitToSessionInputs(ScriptSession& session, const Exercise* exercise);

}  // namespace t4200
