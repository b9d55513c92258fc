#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "core/simulator.h"

namespace t4200::shell {

// Moves the simulation's virtual time along with the wall clock: one precise timer wakes every
// tick and advances the simulator by the real time that has passed since the last wake, so each
// named timer fires at its interval in real time. After a stall (suspend, a debugger) it catches
// up at most kMaxCatchUpMs and lets the rest go, so the simulation never races.
class SimulationClock : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 10;
    static constexpr std::int64_t kMaxCatchUpMs = 200;

    // `now_ms` reads a monotonic clock in milliseconds; the default is the steady real clock.
    explicit SimulationClock(Simulator& simulator, std::function<std::int64_t()> now_ms = {},
                             QObject* parent = nullptr);

    void Start();
    void Stop();
    bool Running() const { return timer_.isActive(); }

    // Long waits (an overload building up, a slow ramp) pass faster: virtual time moves `factor`
    // times as fast as the wall clock. Paused, it does not move at all.
    void SetSpeed(int factor) { speed_ = factor; }
    int Speed() const { return speed_; }
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    // What moves the simulation by a number of virtual milliseconds; by default the simulator
    // itself. A replay puts its inputs in at their moments on the way.
    void SetAdvance(std::function<void(std::int64_t)> advance);

    // Catches up with the clock now; the timer calls it every tick.
    void Tick();

Q_SIGNALS:
    // The simulation moved; the window shows the new state.
    void Advanced();

private:
    Simulator& simulator_;
    std::function<std::int64_t()> now_ms_;
    QElapsedTimer elapsed_;
    QTimer timer_;
    std::int64_t consumed_ms_ = 0;  // clock reading up to which the simulation has advanced
    std::function<void(std::int64_t)> advance_;
    int speed_ = 1;
    bool paused_ = false;
};

}  // namespace t4200::shell
