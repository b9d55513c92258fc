/*
 * Turns wall-clock readings into advances of the simulation. Start, Stop, SetPaused, Rest and Wake
 * only change flags and leave FollowState to switch the timer; Tick measures the time since
 * consumed_ms_, scales it by the speed and passes it to advance_, then emits Advanced.
 */
#include "shell/simulation_clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace t4200::shell {

SimulationClock::SimulationClock(Simulator& simulator, std::function<std::int64_t()> now_ms,
                                 QObject* parent)
    : QObject(parent), simulator_(simulator), now_ms_(std::move(now_ms)) {
    if (!now_ms_) {
        elapsed_.start();
        now_ms_ = [this] { return elapsed_.elapsed(); };
    }
    SetAdvance({});
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &SimulationClock::Tick);
}

void SimulationClock::Start() {
    started_ = true;
    resting_ = false;
    FollowState();
}

void SimulationClock::Stop() {
    started_ = false;
    FollowState();
}

void SimulationClock::FollowDisplay(double hertz) {
    // A frame shorter than the finest timer, or an unknown rate, wakes at the finest timer.
    const int frame_ms = hertz > 0.0 ? static_cast<int>(std::ceil(1000.0 / hertz)) : kTickMs;
    // 60 Hz gives 16.7, rounded up to 17 ms; 144 Hz gives 7 ms, raised to 10.
    timer_.setInterval(std::max(kTickMs, frame_ms));
}

void SimulationClock::SetPaused(bool paused) {
    paused_ = paused;
    FollowState();
}

void SimulationClock::Rest() {
    resting_ = true;
    FollowState();
}

void SimulationClock::Wake() {
    resting_ = false;
    FollowState();
}

void SimulationClock::FollowState() {
    const bool ticking = started_ && !paused_ && !resting_;
    if (ticking && !timer_.isActive()) {
        consumed_ms_ = now_ms_();
        timer_.start();
    } else if (!ticking && timer_.isActive()) {
        timer_.stop();
    }
}

void SimulationClock::SetAdvance(std::function<void(std::int64_t)> advance) {
    advance_ = advance ? std::move(advance)
                       : [this](std::int64_t duration_ms) { simulator_.Advance(duration_ms); };
}

void SimulationClock::Tick() {
    const std::int64_t now = now_ms_();
    std::int64_t due = now - consumed_ms_;
    if (due > kMaxCatchUpMs) {
        due = kMaxCatchUpMs;
    }
    // The mark moves to now, not by the capped amount: after a 5000 ms stall 200 ms are made up
    // and 4800 dropped. It moves before advance_ and Advanced run, so a tick from a nested event
    // loop in a handler does not count the same time twice.
    consumed_ms_ = now;
    if (due > 0 && !paused_) {
        advance_(due * speed_);
        Q_EMIT Advanced();
    }
}

}  // namespace t4200::shell
