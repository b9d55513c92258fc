/*
 * Decides whether a single goal is met at one moment, with no memory between calls. GoalMet picks
 * the check by the goal's type: parameter and drive goals read the view, event goals search the
 * events passed in. Hold times and goals that stay reached are left to the caller.
 */
#include "exercises/goal_checks.h"

#include <algorithm>
#include <cmath>

namespace t4200 {

namespace {

// Values are floats: a difference this small is rounding, never a setting the trainee made.
constexpr float kFloatSlack = 1e-4F;

bool Met(const ParameterGoal& goal, const ExerciseView& view) {
    const auto value = view.Parameter(goal.Number);
    // A parameter the view cannot find never meets a goal.
    return value && MeetsParameterGoal(goal, *value);
}

bool ErrorMatches(const std::string& wanted, std::string_view active) {
    if (wanted == kNoError) {
        return active.empty();
    }
    if (wanted == kAnyError) {
        return !active.empty();
    }
    return active == wanted;
}

// Conditions left unset are skipped and the set ones must all hold, so the first mismatch settles
// it.
bool Met(const DriveGoal& goal, const ExerciseView& view) {
    if (goal.Power && *goal.Power != view.PowerOn()) {
        return false;
    }
    if (goal.Motion && *goal.Motion != view.Motion()) {
        return false;
    }
    if (goal.RunSource && *goal.RunSource != view.RunSource()) {
        return false;
    }
    if (goal.ReferenceSource && *goal.ReferenceSource != view.ReferenceSource()) {
        return false;
    }
    // Only the size of the frequency counts, direction being left to Motion: for 50 Hz within 0.5,
    // an output of -49.6 is 0.4 off and passes.
    if (goal.FrequencyHz && std::fabs(std::fabs(view.OutputFrequency()) - *goal.FrequencyHz) >
                                goal.WithinHz + kFloatSlack) {
        return false;
    }
    if (goal.Error && !ErrorMatches(*goal.Error, view.ActiveError())) {
        return false;
    }
    for (std::size_t i = 0; i < kOutputCount; ++i) {
        if (goal.Outputs[i] && *goal.Outputs[i] != view.OutputClosed(i)) {
            return false;
        }
    }
    return !goal.Showing || view.Showing() == goal.Showing;
}

bool Met(const EventGoal& goal, std::span<const DriveEvent> events) {
    return std::ranges::any_of(events, [&goal](const DriveEvent& event) {
        // An event goal that names no error accepts any event of its kind.
        return event.Kind == goal.Kind && (goal.Error.empty() || event.Error == goal.Error);
    });
}

}  // namespace

bool MeetsParameterGoal(const ParameterGoal& goal, float value) {
    // With Within at 0, a goal of 5 accepts 5.00005 but not 5.01.
    return std::fabs(value - goal.Value) <= goal.Within + kFloatSlack;
}

bool GoalMet(const GoalCheck& check, const ExerciseView& view, std::span<const DriveEvent> events) {
    if (const auto* parameter = std::get_if<ParameterGoal>(&check)) {
        return Met(*parameter, view);
    }
    if (const auto* drive = std::get_if<DriveGoal>(&check)) {
        return Met(*drive, view);
    }
    return Met(std::get<EventGoal>(check), events);
}

bool IsEventGoal(const GoalCheck& check) {
    return std::holds_alternative<EventGoal>(check);
}

}  // namespace t4200
