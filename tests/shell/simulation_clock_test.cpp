#include "shell/simulation_clock.h"

#include <QSignalSpy>
#include <QTest>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "core/simulator.h"

using t4200::Simulator;
using t4200::shell::SimulationClock;

// The clock turns elapsed real time into virtual time, and gives up time lost in a stall.
class SimulationClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void AdvancesByElapsedRealTime() {
        Simulator simulator;
        std::int64_t now = 1000;
        SimulationClock clock(simulator, [&now] { return now; });
        QSignalSpy advanced(&clock, &SimulationClock::Advanced);
        clock.Start();
        for (const std::int64_t step : {10, 11, 9, 25, 10}) {
            now += step;
            clock.Tick();
        }
        QCOMPARE(simulator.Timers().NowMs(), 65);
        QCOMPARE(advanced.count(), 5);
        clock.Tick();  // no time passed: nothing moves, nothing to draw
        QCOMPARE(advanced.count(), 5);
    }

    void CapsTheCatchUpAfterAStall() {
        Simulator simulator;
        std::int64_t now = 0;
        SimulationClock clock(simulator, [&now] { return now; });
        clock.Start();
        now += 30'000;  // a suspended machine wakes up
        clock.Tick();
        QCOMPARE(simulator.Timers().NowMs(), SimulationClock::kMaxCatchUpMs);
        now += 10;
        clock.Tick();
        QCOMPARE(simulator.Timers().NowMs(), SimulationClock::kMaxCatchUpMs + 10);
    }

    // Resting or paused, the timer is off and virtual time stands still; waking goes on from the
    // moment of the wake, so the time spent resting is not caught up.
    void RestAndPauseStopTheTimerAndLetTheTimeGo() {
        Simulator simulator;
        std::int64_t now = 0;
        SimulationClock clock(simulator, [&now] { return now; });
        clock.Start();
        QVERIFY(clock.Ticking());
        clock.Rest();
        QVERIFY(clock.Running() && clock.Resting() && !clock.Ticking());
        now += 5'000;
        clock.Wake();
        QVERIFY(clock.Ticking());
        now += 10;
        clock.Tick();
        QCOMPARE(simulator.Timers().NowMs(), 10);

        clock.SetPaused(true);
        QVERIFY(!clock.Ticking());
        clock.Wake();  // an input while paused does not start the time
        QVERIFY(!clock.Ticking());
        now += 3'000;
        clock.SetPaused(false);
        now += 20;
        clock.Tick();
        QCOMPARE(simulator.Timers().NowMs(), 30);

        clock.Stop();
        clock.Wake();  // stopped is stopped
        QVERIFY(!clock.Running() && !clock.Ticking());
    }

    // One wake per display frame, never more often than the finest simulation timer.
    void WakesOncePerDisplayFrame() {
        Simulator simulator;
        SimulationClock clock(simulator);
        for (const auto& [hertz, interval_ms] : std::initializer_list<std::pair<double, int>>{
                 {60.0, 17}, {59.94, 17}, {30.0, 34}, {100.0, 10}, {144.0, 10}, {0.0, 10}}) {
            clock.FollowDisplay(hertz);
            QCOMPARE(clock.TickIntervalMs(), interval_ms);
        }
    }

    void RealClockRunsTheSimulationInRealTime() {
        Simulator simulator;
        SimulationClock clock(simulator);
        clock.Start();
        QTest::qWait(300);
        clock.Tick();
        const std::int64_t virtual_ms = simulator.Timers().NowMs();
        QVERIFY2(virtual_ms >= 300 && virtual_ms < 400, QByteArray::number(virtual_ms));
    }
};

QTEST_MAIN(SimulationClockTest)
#include "simulation_clock_test.moc"
