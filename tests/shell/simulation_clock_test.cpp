#include <QSignalSpy>
#include <QTest>
#include <cstdint>

#include "core/simulator.h"
#include "shell/simulation_clock.h"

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
