#include "frontend/Clock.h"
#include "frontend/Timers.h"

#include <gtest/gtest.h>

using frontend::Timer;
using frontend::TimerHub;
using frontend::VirtualClock;

namespace {

/// Timers on a virtual clock, recording when each tick was delivered.
struct Clocked : testing::Test {
    VirtualClock clock;
    // The order of these members matters: the hub is built on the clock, and time on both.
    TimerHub hub{clock};
    frontend::VirtualTime time{clock, hub};
    std::vector<std::pair<std::string, int64_t>> ticks;

    std::unique_ptr<Timer> timer(const char* name, int number, std::function<void()> work = {}) {
        auto t = std::make_unique<Timer>(hub, name, number);
        t->setHandler(name, [this, name, work] {
            // Logged before the work runs, so a handler that sleeps is recorded at the start of
            // its tick.
            ticks.emplace_back(name, clock.now());
            if (work)
                work();
        });
        return t;
    }
    std::vector<int64_t> times() const {
        std::vector<int64_t> out;
        for (const auto& t : ticks)
            out.push_back(t.second);
        return out;
    }
};

TEST_F(Clocked, FirstTickComesOneIntervalAfterSwitchingOn) {
    auto t = timer("T", 1);
    EXPECT_EQ(t->interval(), 1000);
    clock.advanceTo(300);
    t->setEnabled(true);
    time.wait(999);
    EXPECT_TRUE(ticks.empty());
    time.wait(1); // a tick due exactly at the end of a wait is delivered
    EXPECT_EQ(times(), (std::vector<int64_t>{1300}));
    time.wait(2000);
    EXPECT_EQ(times(), (std::vector<int64_t>{1300, 2300, 3300}));
}

TEST_F(Clocked, AnUnchangedIntervalLeavesTheCountdownAlone) {
    auto t = timer("T", 1);
    t->setEnabled(true);
    time.wait(600);
    t->setInterval(1000);
    time.wait(400);
    EXPECT_EQ(times(), (std::vector<int64_t>{1000}));
}

// The restart at 600 gives 600 + 500 = 1100 and then 1600; the old countdown would have ticked at
// 1000.
TEST_F(Clocked, ANewIntervalRestartsTheCountdown) {
    auto t = timer("T", 1);
    t->setEnabled(true);
    time.wait(600);
    t->setInterval(500);
    time.wait(1000);
    EXPECT_EQ(times(), (std::vector<int64_t>{1100, 1600}));
}

TEST_F(Clocked, ATimerThatIsOffKeepsItsNewIntervalForLater) {
    auto t = timer("T", 1);
    t->setInterval(250);
    time.wait(1000);
    EXPECT_TRUE(ticks.empty());
    t->setEnabled(true);
    time.wait(500);
    EXPECT_EQ(times(), (std::vector<int64_t>{1250, 1500}));
}

// The clock stands at 900 + 5000 = 5900 when the timer is switched on again, hence 6900.
TEST_F(Clocked, SwitchingOffCancelsWhatWasDue) {
    auto t = timer("T", 1);
    t->setEnabled(true);
    time.wait(900);
    t->setEnabled(false);
    time.wait(5000);
    EXPECT_TRUE(ticks.empty());
    t->setEnabled(true); // a fresh countdown from now
    time.wait(1000);
    EXPECT_EQ(times(), (std::vector<int64_t>{6900}));
}

TEST_F(Clocked, ALateTickCollapsesMissedGridPointsAndTheNextIsOnTheGrid) {
    int calls = 0;
    auto t = timer("T", 1, [&] {
        if (++calls == 1)
            clock.sleep(2500); // the first tick blocks for 2.5 s
    });
    t->setInterval(900);
    t->setEnabled(true); // grid 900, 1800, 2700, 3600, 4500 ...
    time.wait(5000);
    // 1800 and 2700 passed during the first tick: one tick at 3400, then back on the grid.
    EXPECT_EQ(times(), (std::vector<int64_t>{900, 3400, 3600, 4500}));
}

TEST_F(Clocked, AFlashRunningPastTheEndOfAWaitDelaysTheNextTick) {
    auto t = timer("T", 1, [&] { clock.sleep(1500); });
    t->setEnabled(true);
    time.wait(1000);
    EXPECT_EQ(clock.now(), 2500); // the wait ends where the tick's work ended
    // The second tick sleeps too, so this wait ends at 4000 and not at 2900.
    time.wait(400);               // grid point 2000 passed: delivered at once
    EXPECT_EQ(times(), (std::vector<int64_t>{1000, 2500}));
}

TEST_F(Clocked, OnATieTheLowerTimerNumberGoesFirst) {
    // T3 is both created and switched on first, so neither order can be what puts T1 ahead.
    auto t3 = timer("T3", 3);
    auto t1 = timer("T1", 1);
    t3->setEnabled(true);
    t1->setEnabled(true);
    time.wait(1000);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].first, "T1");
    EXPECT_EQ(ticks[1].first, "T3");
}

TEST_F(Clocked, RunEndsWhenNoTimerIsOnOrAtItsLimit) {
    int left = 3;
    // Declared before it is assigned, because the handler captures t in order to switch it off.
    std::unique_ptr<Timer> t;
    t = timer("T", 1, [&] {
        if (--left == 0)
            t->setEnabled(false);
    });
    t->setEnabled(true);
    EXPECT_TRUE(time.runUntilIdle(24LL * 3600 * 1000));
    EXPECT_EQ(times(), (std::vector<int64_t>{1000, 2000, 3000}));

    auto endless = timer("E", 2);
    endless->setEnabled(true);
    // False means the limit ended the run; the timer is left on.
    EXPECT_FALSE(time.runUntilIdle(10000));
    EXPECT_TRUE(endless->enabled());
}

} // namespace

namespace {

// How long a loop may wait before it wakes the hub: the next tick less the early margin,
// never below nothing nor above an hour; -1 while no timer runs.
TEST_F(Clocked, ALoopWaitsUntilJustBeforeTheNextTick) {
    EXPECT_EQ(hub.msToWake(), -1);
    auto a = timer("A", 1);
    auto b = timer("B", 2);
    b->setInterval(300);
    b->setEnabled(true);
    EXPECT_EQ(hub.msToWake(), 300 - TimerHub::WakeEarlyMs);
    a->setInterval(100);
    a->setEnabled(true);
    EXPECT_EQ(hub.msToWake(), 100 - TimerHub::WakeEarlyMs);
    clock.advanceTo(99);
    EXPECT_EQ(hub.msToWake(), 0); // within the margin
    clock.advanceTo(150);
    EXPECT_EQ(hub.msToWake(), 0); // overdue
    hub.wake();
    EXPECT_EQ(times(), (std::vector<int64_t>{150}));
    a->setEnabled(false);
    b->setInterval(3 * 60 * 60 * 1000);
    EXPECT_EQ(hub.msToWake(), 60 * 60 * 1000);
    b->setEnabled(false);
    EXPECT_EQ(hub.msToWake(), -1);
}

} // namespace
