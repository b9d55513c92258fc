#include "core/timer_scheduler.h"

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
    EXPECT_TRUE(timers.Enabled(TimerId::DelayTimer));
    EXPECT_TRUE(timers.Enabled(TimerId::OLTIMER));
    EXPECT_FALSE(timers.Enabled(TimerId::MainTimer));
    EXPECT_EQ(timers.Interval(TimerId::RunLedSeq), 150);
    EXPECT_EQ(timers.Interval(TimerId::AlarmActiveTimer), 15000);
}

TEST(TimerScheduler, FiresDueTimersEarliestFirstAndTiesInFixedOrder) {
    TimerScheduler timers;
    FiringLog log(timers);
    for (const TimerId id :
         {TimerId::MainTimer, TimerId::AccDecTimer, TimerId::RunLedSeq, TimerId::DelayTimer}) {
        log.Watch(id);
    }
    timers.SetEnabled(TimerId::DelayTimer, false);
    timers.SetEnabled(TimerId::OLTIMER, false);
    timers.SetEnabled(TimerId::AccDecTimer, true);
    timers.SetEnabled(TimerId::MainTimer, true);
    timers.SetInterval(TimerId::MainTimer, 150);
    timers.SetInterval(TimerId::AccDecTimer, 100);
    timers.SetEnabled(TimerId::RunLedSeq, true);

    timers.Advance(299);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"AccDecTimer@100", "MainTimer@150",
                                                     "RunLedSeq@150", "AccDecTimer@200"}));
    EXPECT_EQ(timers.NowMs(), 299);
    log.entries.clear();
    timers.Advance(1);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"MainTimer@300", "AccDecTimer@300", "RunLedSeq@300"}));
}

TEST(TimerScheduler, TheTickObserverSeesEachMomentOnceItsTimersHaveAllFired) {
    TimerScheduler timers;
    FiringLog log(timers);
    for (const TimerId id : {TimerId::MainTimer, TimerId::AccDecTimer, TimerId::DelayTimer}) {
        log.Watch(id);
    }
    timers.SetEnabled(TimerId::OLTIMER, false);
    timers.SetEnabled(TimerId::MainTimer, true);
    timers.SetEnabled(TimerId::AccDecTimer, true);
    timers.SetInterval(TimerId::MainTimer, 50);
    timers.SetInterval(TimerId::AccDecTimer, 50);
    timers.SetAfterTick([&] { log.entries.push_back("tick@" + std::to_string(timers.NowMs())); });

    timers.Advance(120);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"MainTimer@50", "AccDecTimer@50", "tick@50",
                                                     "MainTimer@100", "AccDecTimer@100",
                                                     "DelayTimer@100", "tick@100"}));
    log.entries.clear();
    timers.Advance(29);  // nothing due: no tick
    EXPECT_TRUE(log.entries.empty());
    timers.SetAfterTick({});
    timers.Advance(1);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"MainTimer@150", "AccDecTimer@150"}));
}

TEST(TimerScheduler, EnablingARunningTimerKeepsItsPeriod) {
    TimerScheduler timers;
    FiringLog log(timers);
    log.Watch(TimerId::DelayTimer);
    timers.Advance(50);
    timers.SetEnabled(TimerId::DelayTimer, true);  // running: no restart
    timers.Advance(60);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"DelayTimer@100"}));

    timers.SetEnabled(TimerId::DelayTimer, false);  // at 110
    timers.Advance(40);
    timers.SetEnabled(TimerId::DelayTimer, true);  // stopped: a new period from 150
    timers.Advance(200);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"DelayTimer@100", "DelayTimer@250", "DelayTimer@350"}));
}

TEST(TimerScheduler, AHandlerThatSwitchesItselfOffAndOnKeepsTicking) {
    TimerScheduler timers;
    int ticks = 0;
    timers.SetHandler(TimerId::MainTimer, [&] {
        timers.SetEnabled(TimerId::MainTimer, false);
        ++ticks;
        timers.SetEnabled(TimerId::MainTimer, true);
    });
    timers.SetEnabled(TimerId::MainTimer, true);
    timers.Advance(1000);
    EXPECT_EQ(ticks, 100);
}

TEST(TimerScheduler, AHandlerCanStopAnotherTimerDueAtTheSameMoment) {
    TimerScheduler timers;
    FiringLog log(timers);
    log.Watch(TimerId::OLTIMER);
    timers.SetHandler(TimerId::DelayTimer, [&] { timers.SetEnabled(TimerId::OLTIMER, false); });
    timers.Advance(1000);
    EXPECT_TRUE(log.entries.empty());
}

TEST(TimerScheduler, ANewIntervalRestartsThePeriod) {
    TimerScheduler timers;
    FiringLog log(timers);
    log.Watch(TimerId::OLTIMER);
    timers.Advance(70);
    timers.SetInterval(TimerId::OLTIMER, 100);  // unchanged: keeps its period
    timers.SetInterval(TimerId::DelayTimer, 100);
    timers.Advance(50);
    timers.SetInterval(TimerId::OLTIMER, 300);  // at 120: next at 420
    timers.Advance(400);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"OLTIMER@100", "OLTIMER@420"}));
}

TEST(TimerScheduler, TheClockStopsShortOfOverflow) {
    TimerScheduler timers;
    FiringLog log(timers);
    log.Watch(TimerId::OLTIMER);
    timers.SetEnabled(TimerId::DelayTimer, false);
    timers.SetInterval(TimerId::OLTIMER, std::numeric_limits<std::int64_t>::max());
    timers.Advance(-5);
    EXPECT_EQ(timers.NowMs(), 0);
    EXPECT_FALSE(timers.CanAdvance(std::numeric_limits<std::int64_t>::max()));
    timers.Advance(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(timers.NowMs(), TimerScheduler::kLatestMs);
    EXPECT_TRUE(log.entries.empty());  // a period longer than the clock never ends

    // At the end time stands still.
    timers.SetInterval(TimerId::OLTIMER, 100);
    timers.Advance(1000);
    EXPECT_EQ(timers.NowMs(), TimerScheduler::kLatestMs);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(timers.CanAdvance(0));
    EXPECT_FALSE(timers.CanAdvance(1));
}

}  // namespace
}  // namespace t4200
