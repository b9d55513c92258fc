#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "core/simulator.h"

namespace t4200::shell {

// Moves the simulation's virtual time along with the wall clock: one precise timer wakes once
// per display frame and advances the simulator by the real time that has passed since the last
// wake, so each named timer fires at its interval in real time and the window draws at most once
// a frame. After a stall (suspend, a debugger) it catches up at most kMaxCatchUpMs and lets the
// rest go, so the simulation never races. Paused or resting, virtual time stands still and the
// timer is off.
class SimulationClock : public QObject {
    Q_OBJECT
public:
    // The simulation's finest timer: waking more often than this shows nothing new.
    static constexpr int kTickMs = 10;
    static constexpr std::int64_t kMaxCatchUpMs = 200;

    // `now_ms` reads a monotonic clock in milliseconds; the default is the steady real clock.
    explicit SimulationClock(Simulator& simulator, std::function<std::int64_t()> now_ms = {},
                             QObject* parent = nullptr);

    void Start();
    void Stop();
    // Started and not stopped, whether or not it is resting or paused.
    bool Running() const { return started_; }
    // Whether the timer is on: started, neither resting nor paused.
    bool Ticking() const { return timer_.isActive(); }

    // One wake per frame of a display refreshing `hertz` times a second, never more often than
    // the simulation's finest timer.
    void FollowDisplay(double hertz);
    int TickIntervalMs() const { return timer_.interval(); }

    // Long waits (an overload building up, a slow ramp) pass faster: virtual time moves `factor`
    // times as fast as the wall clock. Paused, it does not move at all.
    void SetSpeed(int factor) { speed_ = factor; }
    int Speed() const { return speed_; }
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // Nothing the simulation would do could change what is shown or what comes later: virtual
    // time stands still until Wake, which an input calls; time lost resting does not count.
    void Rest();
    void Wake();
    bool Resting() const { return resting_; }

    // What moves the simulation by a number of virtual milliseconds; by default the simulator
    // itself. A replay puts its inputs in at their moments on the way.
    void SetAdvance(std::function<void(std::int64_t)> advance);

    // Catches up with the clock now; the timer calls it every tick.
    void Tick();

Q_SIGNALS:
    // The simulation moved; the window shows the new state.
    void Advanced();

private:
    // Turns the timer on or off as the state asks; time that passed while it was off is let go.
    void FollowState();

    Simulator& simulator_;
    std::function<std::int64_t()> now_ms_;
    QElapsedTimer elapsed_;
    QTimer timer_;
    std::int64_t consumed_ms_ = 0;  // clock reading up to which the simulation has advanced
    std::function<void(std::int64_t)> advance_;
    int speed_ = 1;
    bool started_ = false;
    bool paused_ = false;
    bool resting_ = false;
};

}  // namespace t4200::shell
