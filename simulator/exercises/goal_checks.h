#pragma once

#include <span>

#include "exercises/drive_events.h"
#include "exercises/exercise.h"
#include "exercises/exercise_view.h"

namespace t4200 {

// Whether a goal is met by the drive as the view shows it, or, for an event goal, by one of the
// events of this observation.
bool GoalMet(const GoalCheck& check, const ExerciseView& view, std::span<const DriveEvent> events);

// Whether the parameter's value lies within the goal's band.
bool MeetsParameterGoal(const ParameterGoal& goal, float value);

// A state goal holds or not at each moment; an event goal, once seen, stays reached.
bool IsEventGoal(const GoalCheck& check);

}  // namespace t4200
