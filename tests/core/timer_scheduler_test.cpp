/*
 * Checks the scheduler on its virtual clock: no test waits for real time, and Advance moves the
 * clock and calls the handlers of the timers that fall due on the way. Most tests attach a
 * FiringLog and compare names and times with what must have fired. A new scheduler already has
 * OutputDelay and Overload running, so some tests switch them off first.
 */
#include "state/timer_scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace t4200 {
namespace {

// Records "name@time" for every timer that fires.
class FiringLog {
public:
    explicit FiringLog(TimerScheduler& timers) : timers_(timers) {}

    // The handler keeps "this", so the log must stay in place while the timers advance. NowMs()
    // inside a handler gives the moment the timer was due, not the end of the Advance under way.
    void Watch(TimerId id) {
        timers_.SetHandler(id, [this, id] {
            entries.push_back(std::string(TimerName(id)) + "@" + std::to_string(timers_.NowMs()));
        });
    }

    std::vector<std::string> entries;

private:
    TimerScheduler& timers_;
};

TEST(TimerScheduler, StartsWithTheTimersOfTheMainWindow) {
    const TimerScheduler timers;
    EXPECT_TRUE(timers.Enabled(TimerId::OutputDelay));
    EXPECT_TRUE(timers.Enabled(TimerId::Overload));
    EXPECT_FALSE(timers.Enabled(TimerId::DisplayCycle));
    EXPECT_EQ(timers.Interval(TimerId::RunLampStopPattern), 150);
    EXPECT_EQ(timers.Interval(TimerId::AlarmRedisplay), 15000);
}

TEST(TimerScheduler, FiresDueTimersEarliestFirstAndTiesInFixedOrder) {
    TimerScheduler timers;
    FiringLog log(timers);
    for (const TimerId id : {TimerId::DisplayCycle, TimerId::Ramp, TimerId::RunLampStopPattern,
                             TimerId::OutputDelay}) {
        log.Watch(id);
    }
    timers.SetEnabled(TimerId::OutputDelay, false);
    timers.SetEnabled(TimerId::Overload, false);
    timers.SetEnabled(TimerId::Ramp, true);
    timers.SetEnabled(TimerId::DisplayCycle, true);
    timers.SetInterval(TimerId::DisplayCycle, 150);
    timers.SetInterval(TimerId::Ramp, 100);
    timers.SetEnabled(TimerId::RunLampStopPattern, true);

    // Stops one short of 300, where all three fall due together. Ramp was enabled before
    // DisplayCycle, yet DisplayCycle fires first at 300, so ties do not follow the order of
    // enabling. OutputDelay is watched but off, and so stays out of the log.
    timers.Advance(299);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Ramp@100", "DisplayCycle@150",
                                                     "RunLampStopPattern@150", "Ramp@200"}));
    EXPECT_EQ(timers.NowMs(), 299);
    log.entries.clear();
    timers.Advance(1);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"DisplayCycle@300", "Ramp@300", "RunLampStopPattern@300"}));
}

TEST(TimerScheduler, TheTickObserverSeesEachMomentOnceItsTimersHaveAllFired) {
    TimerScheduler timers;
    FiringLog log(timers);
    for (const TimerId id : {TimerId::DisplayCycle, TimerId::Ramp, TimerId::OutputDelay}) {
        log.Watch(id);
    }
    timers.SetEnabled(TimerId::Overload, false);
    timers.SetEnabled(TimerId::DisplayCycle, true);
    timers.SetEnabled(TimerId::Ramp, true);
    timers.SetInterval(TimerId::DisplayCycle, 50);
    timers.SetInterval(TimerId::Ramp, 50);
    timers.SetAfterTick([&] { log.entries.push_back("tick@" + std::to_string(timers.NowMs())); });

    // Two or three timers share a moment but give one tick, after the last of them. The clock ends
    // at 120, where nothing is due, so no tick is logged for it.
    timers.Advance(120);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"DisplayCycle@50", "Ramp@50", "tick@50", "DisplayCycle@100",
                                        "Ramp@100", "OutputDelay@100", "tick@100"}));
    log.entries.clear();
    timers.Advance(29);  // nothing due: no tick
    EXPECT_TRUE(log.entries.empty());
    // An empty function takes the observer away: at 150 the two timers still fire but no tick
    // follows.
    timers.SetAfterTick({});
    timers.Advance(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"DisplayCycle@150", "Ramp@150"}));
}

TEST(TimerScheduler, EnablingARunningTimerKeepsItsPeriod) {
    TimerScheduler timers;
    FiringLog log(timers);
    log.Watch(TimerId::OutputDelay);
    timers.Advance(50);
    timers.SetEnabled(TimerId::OutputDelay, true);  // running: no restart
    // The clock reaches 110. With its period kept the timer fires at 100; a restart at 50 would
    // have put it off to 150 and left the log empty.
    timers.Advance(60);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"OutputDelay@100"}));

    timers.SetEnabled(TimerId::OutputDelay, false);  // at 110
    timers.Advance(40);
    timers.SetEnabled(TimerId::OutputDelay, true);  // stopped: a new period from 150
    // 150 + 200 = 350, and a timer due exactly at the end of an Advance still fires.
    timers.Advance(200);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"OutputDelay@100", "OutputDelay@250", "OutputDelay@350"}));
}

TEST(TimerScheduler, AHandlerThatSwitchesItselfOffAndOnKeepsTicking) {
    TimerScheduler timers;
    int ticks = 0;
    timers.SetHandler(TimerId::DisplayCycle, [&] {
        // Enabling it again starts a new period at the moment of firing, so it is next due one
        // interval later: 1000 ms at 10 ms each gives 100 ticks, none lost or doubled.
        timers.SetEnabled(TimerId::DisplayCycle, false);
        ++ticks;
        timers.SetEnabled(TimerId::DisplayCycle, true);
    });
    timers.SetEnabled(TimerId::DisplayCycle, true);
    timers.Advance(1000);
    EXPECT_EQ(ticks, 100);
}

TEST(TimerScheduler, AHandlerCanStopAnotherTimerDueAtTheSameMoment) {
    TimerScheduler timers;
    FiringLog log(timers);
    log.Watch(TimerId::Overload);
    // Both timers are due at 100 and OutputDelay comes first, so a timer stopped by an earlier
    // handler of the same moment must no longer fire.
    timers.SetHandler(TimerId::OutputDelay, [&] { timers.SetEnabled(TimerId::Overload, false); });
    timers.Advance(1000);
    EXPECT_TRUE(log.entries.empty());
}

TEST(TimerScheduler, ANewIntervalRestartsThePeriod) {
    TimerScheduler timers;
    FiringLog log(timers);
    log.Watch(TimerId::Overload);
    timers.Advance(70);
    // Due at 100 since the start; a restart here would move it to 170.
    timers.SetInterval(TimerId::Overload, 100);  // unchanged: keeps its period
    timers.SetInterval(TimerId::OutputDelay, 100);
    timers.Advance(50);
    timers.SetInterval(TimerId::Overload, 300);  // at 120: next at 420
    timers.Advance(400);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Overload@100", "Overload@420"}));
}

TEST(TimerScheduler, TheClockStopsShortOfOverflow) {
    TimerScheduler timers;
    FiringLog log(timers);
    log.Watch(TimerId::Overload);
    timers.SetEnabled(TimerId::OutputDelay, false);
    timers.SetInterval(TimerId::Overload, std::numeric_limits<std::int64_t>::max());
    timers.Advance(-5);
    EXPECT_EQ(timers.NowMs(), 0);
    EXPECT_FALSE(timers.CanAdvance(std::numeric_limits<std::int64_t>::max()));
    // CanAdvance has just said no, yet Advance may still be called: it goes as far as kLatestMs
    // and stops. A negative step, as above, leaves the clock where it is.
    timers.Advance(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(timers.NowMs(), TimerScheduler::kLatestMs);
    EXPECT_TRUE(log.entries.empty());  // a period longer than the clock never ends

    // At the end time stands still.
    timers.SetInterval(TimerId::Overload, 100);
    timers.Advance(1000);
    EXPECT_EQ(timers.NowMs(), TimerScheduler::kLatestMs);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(timers.CanAdvance(0));
    EXPECT_FALSE(timers.CanAdvance(1));
}

}  // namespace
}  // namespace t4200
