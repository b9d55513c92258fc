#include "shell/simulation_clock.h"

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
    consumed_ms_ = now_ms_();
    timer_.start();
}

void SimulationClock::Stop() {
    timer_.stop();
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
    consumed_ms_ = now;
    if (due > 0 && !paused_) {
        advance_(due * speed_);
        Q_EMIT Advanced();
    }
}

}  // namespace t4200::shell
