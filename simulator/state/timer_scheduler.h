#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

namespace t4200 {

// The simulation's timers. When several are due at the same moment they fire in this order.
enum class TimerId : std::uint8_t {
    DisplayCycle,
    ControlLoop,
    Ramp,         // speed ramp
    OutputDelay,  // output delay counters
    Overload,     // overload integration
    RunLampStopPattern,
    BlinkDisplay,
    EndConfirmationBlink,  // "End" after a store
    AboveMaximumBlink,     // a refused value
    BelowMinimumBlink,
    RunLamp,
    DcBusMonitor,
    AlarmRedisplay,
};
inline constexpr std::size_t kTimerCount = 13;

std::string_view TimerName(TimerId id);

// Virtual time for the simulation's timers. Advance moves time forward and fires every timer
// that falls due, earliest first, ties in TimerId order; a handler runs to its end before the
// next one fires and may switch any timer.
class TimerScheduler {
public:
    using Handler = std::function<void()>;

    TimerScheduler();

    void SetHandler(TimerId id, Handler handler);
    // Runs once every timer due at a moment has fired, so the state it sees is whole: an
    // observer (the exercise grader) sees each tick without the timers knowing of it. An empty
    // handler removes it.
    void SetAfterTick(Handler observer) { after_tick_ = std::move(observer); }

    bool Enabled(TimerId id) const { return timer(id).Enabled; }
    std::int64_t Interval(TimerId id) const { return timer(id).IntervalMs; }
    std::int64_t NowMs() const { return now_ms_; }

    // Enabling a running timer does not restart it; enabling a stopped one starts its period anew.
    void SetEnabled(TimerId id, bool enabled);
    // A new interval restarts a running timer's period; the same interval changes nothing.
    void SetInterval(TimerId id, std::int64_t interval_ms);

    // The clock never passes kLatestMs (about 146,000 years); CanAdvance tells whether a duration
    // fits before it. Advance stops there, and a negative duration moves nothing.
    static constexpr std::int64_t kLatestMs = std::int64_t{1} << 62;
    bool CanAdvance(std::int64_t duration_ms) const;
    void Advance(std::int64_t duration_ms);

private:
    struct Timer {
        std::int64_t IntervalMs = 0;
        bool Enabled = false;
        std::int64_t DueMs = 0;
        Handler OnTimer;
    };

    Timer& timer(TimerId id) { return timers_[static_cast<std::size_t>(id)]; }
    const Timer& timer(TimerId id) const { return timers_[static_cast<std::size_t>(id)]; }
    // Keeps fires_at_ in step with a timer's state.
    void Reschedule(std::size_t index);

    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    std::array<Timer, kTimerCount> timers_;
    // When each timer fires next, kNever when it does not: Advance looks for the earliest here.
    std::array<std::int64_t, kTimerCount> fires_at_{};
    std::int64_t now_ms_ = 0;
    Handler after_tick_;
};

}  // namespace t4200
