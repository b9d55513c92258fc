#pragma once

#include "core/simulator.h"
#include "exercises/exercise.h"
#include "exercises/grader.h"

namespace t4200 {

// One trainee's go at an exercise: puts the simulator into the start state and grades every tick
// from then on. The simulator must outlive the session; only one session watches it at a time.
class ExerciseSession {
public:
    ExerciseSession(Simulator& simulator, t4200::Exercise exercise);
    ~ExerciseSession();
    ExerciseSession(const ExerciseSession&) = delete;
    ExerciseSession& operator=(const ExerciseSession&) = delete;

    // The owner reports every input the simulator applied: a keypad key counts as a key.
    void Applied(const Input& input);
    void KeyPressed(KeypadKey key) { grader_.KeyPressed(key); }
    void InputChanged() { grader_.Observe(); }

    const t4200::Exercise& Exercise() const { return exercise_; }
    t4200::Grader& Grader() { return grader_; }
    const t4200::Grader& Grader() const { return grader_; }

private:
    static const t4200::Exercise& Started(Simulator& simulator, const t4200::Exercise& exercise);

    Simulator& simulator_;
    const t4200::Exercise exercise_;
    t4200::Grader grader_;
};

}  // namespace t4200
