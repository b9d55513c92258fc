#include "state/timer_scheduler.h"

#include <algorithm>
#include <limits>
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
    {"DisplayCycle", 10, false},
    {"ControlLoop", 10, false},
    {"Ramp", 10, false},
    {"OutputDelay", 100, true},
    {"Overload", 100, true},
    {"RunLampStopPattern", 150, false},
    {"BlinkDisplay", 250, false},
    {"EndConfirmationBlink", 500, false},
    {"AboveMaximumBlink", 500, false},
    {"BelowMinimumBlink", 500, false},
    {"RunLamp", 500, false},
    {"DcBusMonitor", 1000, false},
    {"AlarmRedisplay", 15000, false},
}};

// The moment a period that starts at now_ms ends; a period too long for the clock never ends.
std::int64_t PeriodEnd(std::int64_t now_ms, std::int64_t interval_ms) {
    if (interval_ms > std::numeric_limits<std::int64_t>::max() - now_ms) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return now_ms + interval_ms;
}

}  // namespace

std::string_view TimerName(TimerId id) {
    return kSetup[static_cast<std::size_t>(id)].Name;
}

TimerScheduler::TimerScheduler() {
    for (std::size_t i = 0; i < kTimerCount; ++i) {
        timers_[i].IntervalMs = kSetup[i].IntervalMs;
        timers_[i].Enabled = kSetup[i].OnAtCreation;
        timers_[i].DueMs = kSetup[i].IntervalMs;
        Reschedule(i);
    }
}

void TimerScheduler::Reschedule(std::size_t index) {
    const Timer& t = timers_[index];
    // A timer without a positive interval never fires, as a window timer would not.
    fires_at_[index] = t.Enabled && t.IntervalMs > 0 ? t.DueMs : kNever;
}

void TimerScheduler::SetHandler(TimerId id, Handler handler) {
    timer(id).OnTimer = std::move(handler);
}

void TimerScheduler::SetEnabled(TimerId id, bool enabled) {
    Timer& t = timer(id);
    if (enabled && !t.Enabled) {
        t.DueMs = PeriodEnd(now_ms_, t.IntervalMs);
    }
    t.Enabled = enabled;
    Reschedule(static_cast<std::size_t>(id));
}

void TimerScheduler::SetInterval(TimerId id, std::int64_t interval_ms) {
    Timer& t = timer(id);
    if (interval_ms == t.IntervalMs) {
        return;
    }
    t.IntervalMs = interval_ms;
    t.DueMs = PeriodEnd(now_ms_, interval_ms);
    Reschedule(static_cast<std::size_t>(id));
}

bool TimerScheduler::CanAdvance(std::int64_t duration_ms) const {
    return duration_ms >= 0 && duration_ms <= kLatestMs - now_ms_;
}

void TimerScheduler::Advance(std::int64_t duration_ms) {
    // The clock stops at kLatestMs, short of the never-ending periods' end.
    const std::int64_t end_ms =
        now_ms_ + std::clamp(duration_ms, std::int64_t{0}, kLatestMs - now_ms_);
    for (;;) {
        const std::int64_t instant = *std::min_element(fires_at_.begin(), fires_at_.end());
        if (instant > end_ms) {
            break;
        }
        now_ms_ = instant;
        // Every period is positive, so a handler can only move a timer later: the timers due at
        // this instant are known before the first fires. They fire in TimerId order, each unless
        // a handler before it has switched it off or restarted it.
        for (std::size_t i = 0; i < kTimerCount; ++i) {
            if (fires_at_[i] != instant) {
                continue;
            }
            Timer& t = timers_[i];
            t.DueMs = PeriodEnd(instant, t.IntervalMs);
            Reschedule(i);
            if (t.OnTimer) {
                t.OnTimer();
            }
        }
        if (after_tick_) {
            after_tick_();
        }
    }
    now_ms_ = end_ms;
}

}  // namespace t4200
