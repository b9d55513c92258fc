#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/simulator.h"
#include "exercises/drive_events.h"
#include "exercises/exercise.h"
#include "exercises/exercise_view.h"

namespace t4200 {

enum class Outcome : std::uint8_t { Running, Passed, Failed };

struct GoalProgress {
    bool Met = false;                       // now (a state goal) or seen (an event goal)
    std::optional<std::int64_t> ReachedMs;  // session time it was last reached
};

// Grades one session of an exercise from its own read-only view of the simulator: the owner
// calls Observe after every tick and input and KeyPressed for every keypad key. Once passed or
// failed, the result stays as it was.
class Grader {
public:
    Grader(const Exercise& exercise, const Simulator& simulator);

    void KeyPressed(KeypadKey key);
    void Observe();
    // The trainee gives up, or the session ends (a script's end): an open session fails.
    void GiveUp() { Fail("given up"); }
    void EndSession() { Fail("the goals were not reached"); }

    t4200::Outcome Outcome() const { return outcome_; }
    // Why the session failed; empty otherwise.
    const std::string& FailReason() const { return fail_reason_; }
    const std::vector<GoalProgress>& Goals() const { return goals_; }
    // Session time and keypad key presses used, frozen at the end.
    std::int64_t ElapsedMs() const;
    int KeysUsed() const { return keys_; }
    // The virtual time the outcome was decided at, once it is.
    std::optional<std::int64_t> DecidedAtMs() const { return end_ms_; }
    const t4200::Exercise& Exercise() const { return exercise_; }

private:
    // Works out the events, the goals and the limits after a look; changed tells whether the
    // look found new facts or settings. Kept out of line, so the look at every tick stays small.
    [[gnu::noinline]] void Grade(bool changed);
    void ObserveOrdered(const std::vector<DriveEvent>& events, std::int64_t elapsed_ms);
    void ObserveAnyOrder(const std::vector<DriveEvent>& events, std::int64_t elapsed_ms);
    // Whether goal i counts now: met, and for HoldMs without a break.
    bool Counts(std::size_t i, const std::vector<DriveEvent>& events, std::int64_t elapsed_ms);
    // Whether goal i is met now. A state goal is worked out again only when what it reads
    // changed since it was last worked out.
    bool MetNow(std::size_t i, const std::vector<DriveEvent>& events);
    // Takes the view's facts and settings; a change starts a new generation of them. True when
    // either changed.
    bool LookAtView();
    void CheckLimits(std::int64_t elapsed_ms);
    void Fail(std::string reason);
    void Finish(t4200::Outcome outcome);

    const t4200::Exercise& exercise_;
    ExerciseView view_;
    EventWatch events_;
    std::vector<GoalProgress> goals_;
    std::vector<std::optional<std::int64_t>> met_since_ms_;
    // What a goal reads, its last answer and the generation of the facts or settings that answer
    // is valid for; generation 0 is never valid.
    enum class Reads : std::uint8_t { Events, Settings, Facts };
    struct KnownMet {
        Reads From = Reads::Facts;
        std::uint64_t Generation = 0;
        bool Met = false;
    };
    std::vector<KnownMet> known_met_;
    ExerciseView::DriveFacts facts_;
    std::uint64_t facts_generation_ = 0;
    SettingsStamp settings_;
    std::uint64_t settings_generation_ = 0;
    bool holding_ = false;       // a goal is met but has not yet held for its HoldMs
    std::size_t next_step_ = 0;  // ordered goals: the first not reached
    std::int64_t start_ms_ = 0;
    std::int64_t deadline_ms_ = 0;  // past it, the time limit is passed
    std::optional<std::int64_t> end_ms_;
    int keys_ = 0;
    t4200::Outcome outcome_ = Outcome::Running;
    std::string fail_reason_;
};

}  // namespace t4200
