/*
 * Grades one run of an exercise until it passes or fails, after which further keys and looks are
 * ignored. Observe and KeyPressed first take a look at the view, which raises a generation number
 * when facts or settings differ from the last look. Grade then draws the events, updates the goals
 * in order or in any order, and checks the limits last. Goal results are cached by generation, so
 * a quiet tick costs little.
 */
#include "exercises/grader.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <variant>

#include "exercises/goal_checks.h"

namespace t4200 {

namespace {

// The last moment within the time limit; a limit too long for the clock never runs out.
std::int64_t DeadlineMs(const Limits& limits, std::int64_t start_ms) {
    constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    // Subtracting from kNever keeps the sum below from overflowing. A start at 2000 with a limit
    // of 60000 gives 62000.
    if (!limits.TimeMs || *limits.TimeMs > kNever - start_ms) {
        return kNever;
    }
    return start_ms + *limits.TimeMs;
}

}  // namespace

// events_ and start_ms_ read view_, and deadline_ms_ reads start_ms_, so the members must be
// declared in that order.
Grader::Grader(const t4200::Exercise& exercise, const Simulator& simulator)
    : exercise_(exercise),
      view_(simulator),
      events_(view_),
      goals_(exercise.Goals.size()),
      met_since_ms_(exercise.Goals.size()),
      known_met_(exercise.Goals.size()),
      start_ms_(view_.NowMs()),
      deadline_ms_(DeadlineMs(exercise.Limits, start_ms_)) {
    for (std::size_t i = 0; i < goals_.size(); ++i) {
        const GoalCheck& check = exercise.Goals[i].Check;
        // Records which source can change the goal's result, so MetNow knows which generation to
        // compare.
        known_met_[i].From = IsEventGoal(check)                             ? Reads::Events
                             : std::holds_alternative<ParameterGoal>(check) ? Reads::Settings
                                                                            : Reads::Facts;
    }
}

std::int64_t Grader::ElapsedMs() const {
    // Once the run has ended, the elapsed time stands still at its end.
    return end_ms_.value_or(view_.NowMs()) - start_ms_;
}

void Grader::KeyPressed(KeypadKey key) {
    if (outcome_ != Outcome::Running) {
        return;
    }
    ++keys_;
    // The key is handed over before Grade asks for events, so that look can take it into account.
    // Grading follows even if nothing changed, because the key itself may break the limit.
    events_.KeyPressed(key, view_);
    Grade(LookAtView());
}

void Grader::Observe() {
    if (outcome_ != Outcome::Running) {
        return;
    }
    // Most looks at a drive left to run find the facts and settings as the last one found them,
    // no hold time running and the time limit ahead. Then every goal stands as it stood, and no
    // event can have happened: events are drawn from the facts.
    const bool changed = LookAtView();
    if (changed || holding_ || view_.NowMs() > deadline_ms_) [[unlikely]] {
        Grade(changed);
    }
}

void Grader::Grade(bool changed) {
    const std::vector<DriveEvent>& events = events_.Observe(view_);
    const std::int64_t elapsed_ms = ElapsedMs();
    // With nothing new to read and no hold time running, every goal stands as it stood.
    if (changed || !events.empty() || holding_) {
        // Cleared before the goals are looked at, since Counts sets it again for each one still
        // waiting out its hold time.
        holding_ = false;
        if (exercise_.Ordered) {
            ObserveOrdered(events, elapsed_ms);
        } else {
            ObserveAnyOrder(events, elapsed_ms);
        }
    }
    // Goals come first, so a pass reached at this look stands even if a limit is broken at the
    // same look.
    CheckLimits(elapsed_ms);
}

// A later step is not looked at until the one before it is reached, and its hold time starts only
// then: a step with a 3000 ms hold that becomes current at 5000 is reached at 8000 at the
// earliest. Reached steps are not checked again.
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
        GoalProgress& progress = goals_[i];
        // Events last for one look, so a reached event goal is left alone. State goals are checked
        // again and can be lost, which means they must all hold at the same look to pass.
        if (known_met_[i].From == Reads::Events && progress.Met) {
            continue;
        }
        const bool met = Counts(i, events, elapsed_ms);
        if (met && !progress.Met) {
            // A state goal that was lost and met again gets the later time.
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
    if (!MetNow(i, events)) {
        // Any look that finds the goal unmet restarts its hold time from nothing.
        since.reset();
        return false;
    }
    since = since.value_or(elapsed_ms);
    // Met first at 1200 with a hold of 500, the goal counts from 1700 on; with a hold of 0 it
    // counts at once.
    const bool held = elapsed_ms - *since >= goal.HoldMs;
    // Keeps Observe grading while the facts stand still, as otherwise the end of the hold time
    // would go unnoticed.
    holding_ = holding_ || !held;
    return held;
}

bool Grader::MetNow(std::size_t i, const std::vector<DriveEvent>& events) {
    const GoalCheck& check = exercise_.Goals[i].Check;
    KnownMet& known = known_met_[i];
    if (known.From == Reads::Events) {
        return !events.empty() && GoalMet(check, view_, events);
    }
    const std::uint64_t generation =
        known.From == Reads::Settings ? settings_generation_ : facts_generation_;
    // The goal is worked out again only when its own source has changed since the last check.
    if (known.Generation != generation) {
        known.Generation = generation;
        known.Met = GoalMet(check, view_, events);
    }
    return known.Met;
}

bool Grader::LookAtView() {
    bool changed = false;
    const ExerciseView::DriveFacts facts = view_.Facts();
    // Generation 0 means no look has been taken yet, so the first one always counts as a change.
    if (facts_generation_ == 0 || !(facts == facts_)) {
        facts_ = facts;
        ++facts_generation_;
        changed = true;
    }
    const SettingsStamp settings = view_.Settings();
    if (settings_generation_ == 0 || !(settings == settings_)) {
        settings_ = settings;
        ++settings_generation_;
        changed = true;
    }
    return changed;
}

void Grader::CheckLimits(std::int64_t elapsed_ms) {
    if (outcome_ != Outcome::Running) {
        return;
    }
    const Limits& limits = exercise_.Limits;
    // The limits themselves are still allowed: with 10 keys, the 11th fails. If both are broken at
    // one look, the time limit gives the reason.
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
    // Fixes the end time that ElapsedMs reports from now on.
    end_ms_ = view_.NowMs();
}

}  // namespace t4200
