/*
 * Runs a fixed array of timers on a virtual clock that moves only inside Advance. A timer holds
 * its interval, its next due time and a handler; Advance picks the earliest one due, moves the
 * clock to it and calls the handler, which may itself switch timers or change intervals.
 */
#include "core/timer_scheduler.h"

#include <utility>

namespace t4200 {

namespace {

struct TimerSetup {
    std::string_view Name;
    std::int64_t IntervalMs;
    bool OnAtCreation;
};

// Interval and state of each timer when the main window is created.
constexpr std::array<TimerSetup, kTimerCount> kSetup = {{
    {"MainTimer", 10, false},
    {"ControlLoopTimer", 10, false},
    {"AccDecTimer", 10, false},
    {"DelayTimer", 100, true},
    {"OLTIMER", 100, true},
    {"RunLedSeq", 150, false},
    {"BlinkDisplay", 250, false},
    {"BlinkTimer2", 500, false},
    {"BlinkTimer3", 500, false},
    {"BlinkTimer4", 500, false},
    {"OperatorLedTimer", 500, false},
    {"MonitorTimer", 1000, false},
    {"AlarmActiveTimer", 15000, false},
}};

}  // namespace

// The id is the index into kSetup, so the rows must stay in the order of TimerId's values.
std::string_view TimerName(TimerId id) { return kSetup[static_cast<std::size_t>(id)].Name; }

TimerScheduler::TimerScheduler() {
    for (std::size_t i = 0; i < kTimerCount; ++i) {
        timers_[i].IntervalMs = kSetup[i].IntervalMs;
        timers_[i].Enabled = kSetup[i].OnAtCreation;
        timers_[i].DueMs = kSetup[i].IntervalMs;
    }
}

void TimerScheduler::SetHandler(TimerId id, Handler handler) { timer(id).OnTimer = std::move(handler); }

void TimerScheduler::SetEnabled(TimerId id, bool enabled) {
    Timer& t = timer(id);
    // Only a switch from off to on starts a new interval; enabling a running timer keeps its due
    // time.
    if (enabled && !t.Enabled) {
        t.DueMs = now_ms_ + t.IntervalMs;
    }
    t.Enabled = enabled;
}

void TimerScheduler::SetInterval(TimerId id, std::int64_t interval_ms) {
    Timer& t = timer(id);
    // Setting the same interval again does not postpone the next firing; a different one counts
    // afresh from now.
    if (interval_ms == t.IntervalMs) {
        return;
    }
    t.IntervalMs = interval_ms;
    t.DueMs = now_ms_ + interval_ms;
}

// From time 0, Advance(25) fires a running 10 ms timer at 10 and 20, then leaves the clock at 25
// with the timer due at 30. Of timers due at the same instant, the first in the array goes first,
// because the comparison is strict.
void TimerScheduler::Advance(std::int64_t duration_ms) {
    const std::int64_t end_ms = now_ms_ + duration_ms;
    for (;;) {
        Timer* next = nullptr;
        for (Timer& t : timers_) {
            // A timer without a positive interval never fires, as a window timer would not.
            if (t.Enabled && t.IntervalMs > 0 && t.DueMs <= end_ms &&
                (next == nullptr || t.DueMs < next->DueMs)) {
                next = &t;
            }
        }
        if (next == nullptr) {
            break;
        }
        now_ms_ = next->DueMs;
        // The next due time is set before the handler runs, so a change the handler makes to its
        // own timer stands.
        next->DueMs = now_ms_ + next->IntervalMs;
        if (next->OnTimer) {
            next->OnTimer();
        }
    }
    now_ms_ = end_ms;
}

}  // namespace t4200
