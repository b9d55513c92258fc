/*
 * Puts the simulator into the exercise's start state and then has the grader look once right away,
 * after each tick and after each applied input.
 */
#include "exercises/exercise_session.h"

#include <utility>

#include "exercises/start_state.h"

namespace t4200 {

ExerciseSession::ExerciseSession(Simulator& simulator, t4200::Exercise exercise)
    : simulator_(simulator),
      exercise_(std::move(exercise)),
      grader_(Started(simulator, exercise_), simulator) {
    simulator_.SetAfterTickObserver([this] { grader_.Observe(); });
    // The start state may already meet goals or start their hold times, so it is graded before the
    // first tick.
    grader_.Observe();
}

ExerciseSession::~ExerciseSession() {
    // The observer captures this session, so it has to go before the grader it calls does.
    simulator_.SetAfterTickObserver({});
}

void ExerciseSession::Applied(const Input& input) {
    if (const auto* press = std::get_if<KeyPress>(&input)) {
        KeyPressed(press->Key);
    } else {
        InputChanged();
    }
}

const t4200::Exercise& ExerciseSession::Started(Simulator& simulator,
                                                const t4200::Exercise& exercise) {
    // Before the grader's first look, so the start state is what it sees first.
    ApplyStartState(simulator, exercise.Start);
    return exercise;
}

}  // namespace t4200
