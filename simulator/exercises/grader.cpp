#include "exercises/grader.h"

#include <algorithm>
#include <utility>

#include "exercises/goal_checks.h"

namespace t4200 {

Grader::Grader(const t4200::Exercise& exercise, const Simulator& simulator)
    : exercise_(exercise),
      view_(simulator),
      events_(view_),
      goals_(exercise.Goals.size()),
      met_since_ms_(exercise.Goals.size()),
      start_ms_(view_.NowMs()) {}

std::int64_t Grader::ElapsedMs() const {
    return end_ms_.value_or(view_.NowMs()) - start_ms_;
}

void Grader::KeyPressed(std::string_view key) {
    if (outcome_ != Outcome::Running) {
        return;
    }
    ++keys_;
    events_.KeyPressed(key, view_);
    Observe();
}

void Grader::Observe() {
    if (outcome_ != Outcome::Running) {
        return;
    }
    const std::vector<DriveEvent> events = events_.Observe(view_);
    const std::int64_t elapsed_ms = ElapsedMs();
    if (exercise_.Ordered) {
        ObserveOrdered(events, elapsed_ms);
    } else {
        ObserveAnyOrder(events, elapsed_ms);
    }
    CheckLimits(elapsed_ms);
}

void Grader::ObserveOrdered(const std::vector<DriveEvent>& events, std::int64_t elapsed_ms) {
    // Several steps may be reached at one moment, one after the other.
    while (next_step_ < goals_.size() && Counts(next_step_, events, elapsed_ms)) {
        goals_[next_step_] = {true, elapsed_ms};
        ++next_step_;
    }
    if (next_step_ == goals_.size()) {
        Finish(Outcome::Passed);
    }
}

void Grader::ObserveAnyOrder(const std::vector<DriveEvent>& events, std::int64_t elapsed_ms) {
    for (std::size_t i = 0; i < goals_.size(); ++i) {
        const GoalCheck& check = exercise_.Goals[i].Check;
        GoalProgress& progress = goals_[i];
        if (IsEventGoal(check) && progress.Met) {
            continue;
        }
        const bool met = Counts(i, events, elapsed_ms);
        if (met && !progress.Met) {
            progress.ReachedMs = elapsed_ms;
        }
        progress.Met = met;
    }
    if (std::ranges::all_of(goals_, &GoalProgress::Met)) {
        Finish(Outcome::Passed);
    }
}

bool Grader::Counts(std::size_t i, const std::vector<DriveEvent>& events, std::int64_t elapsed_ms) {
    const Goal& goal = exercise_.Goals[i];
    std::optional<std::int64_t>& since = met_since_ms_[i];
    if (!GoalMet(goal.Check, view_, events)) {
        since.reset();
        return false;
    }
    since = since.value_or(elapsed_ms);
    return elapsed_ms - *since >= goal.HoldMs;
}

void Grader::CheckLimits(std::int64_t elapsed_ms) {
    if (outcome_ != Outcome::Running) {
        return;
    }
    const Limits& limits = exercise_.Limits;
    if (limits.TimeMs && elapsed_ms > *limits.TimeMs) {
        Fail("the time limit was passed");
    } else if (limits.Keys && keys_ > *limits.Keys) {
        Fail("more keys were pressed than the limit allows");
    }
}

void Grader::Fail(std::string reason) {
    if (outcome_ == Outcome::Running) {
        fail_reason_ = std::move(reason);
        Finish(Outcome::Failed);
    }
}

void Grader::Finish(t4200::Outcome outcome) {
    outcome_ = outcome;
    end_ms_ = view_.NowMs();
}

}  // namespace t4200
