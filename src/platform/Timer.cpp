#include "platform/Timer.h"

#include "platform/Clock.h"

#include <algorithm>

namespace platform {

Timer::Timer(TimerHub& hub, std::string name, int number)
    : hub_(hub), name_(std::move(name)), number_(number) {
    hub_.add(this);
}

Timer::~Timer() {
    hub_.remove(this);
}

void Timer::restartCountdown() {
    gridStart_ = hub_.clock().now();
    nextDue_ = gridStart_ + interval_;
}

void Timer::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on)
        restartCountdown();
    hub_.changed();
}

void Timer::setInterval(int ms) {
    if (ms == interval_)
        return;
    interval_ = ms;
    if (enabled_)
        restartCountdown();
    hub_.changed();
}

TimerHub::TimerHub(Clock& clock) : clock_(clock) {
    waker_.setSingleShot(true);
    waker_.setTimerType(Qt::PreciseTimer);
    connect(&waker_, &QTimer::timeout, this, &TimerHub::wake);
}

void TimerHub::add(Timer* t) {
    timers_.push_back(t);
    std::stable_sort(timers_.begin(), timers_.end(),
                     [](const Timer* a, const Timer* b) { return a->number() < b->number(); });
}

void TimerHub::remove(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
    changed();
}

bool TimerHub::anyEnabled() const {
    return std::any_of(timers_.begin(), timers_.end(), [](const Timer* t) { return t->enabled(); });
}

Timer* TimerHub::earliest() const {
    Timer* best = nullptr;
    for (Timer* t : timers_)
        if (t->due() && (!best || t->nextDue_ < best->nextDue_))
            best = t; // timers_ is in number order, so a tie keeps the lower number
    return best;
}

void TimerHub::deliver(Timer& t) {
    const int64_t at = clock_.now();
    // One tick for however many grid points passed; the next is due on the
    // first grid point after this moment, unless the handler restarts the countdown.
    t.nextDue_ = t.gridStart_ + ((at - t.gridStart_) / t.interval_ + 1) * t.interval_;
    if (t.onTimer)
        t.onTimer();
}

void TimerHub::changed() {
    if (clock_.isVirtual())
        return;
    Timer* next = earliest();
    if (!next) {
        waker_.stop();
        return;
    }
    // The system's timers may wake us a millisecond or more late: wake a
    // little early and wait out the rest precisely.
    const int64_t wait = std::max<int64_t>(0, next->nextDue_ - WakeEarlyMs - clock_.now());
    waker_.start(static_cast<int>(std::min<int64_t>(wait, INT32_MAX)));
}

void TimerHub::wake() {
    Timer* next = earliest();
    if (next && next->nextDue_ - clock_.now() <= WakeEarlyMs) {
        clock_.sleepUntil(next->nextDue_);
        deliver(*next);
    }
    changed();
}

void TimerHub::wait(int64_t ms) {
    auto& clock = static_cast<VirtualClock&>(clock_);
    const int64_t until = clock.now() + ms;
    while (Timer* next = earliest()) {
        if (next->nextDue_ > until)
            break;
        clock.advanceTo(next->nextDue_);
        deliver(*next);
    }
    clock.advanceTo(until);
}

bool TimerHub::runUntilIdle(int64_t limitMs) {
    auto& clock = static_cast<VirtualClock&>(clock_);
    const int64_t limit = clock.now() + limitMs;
    while (Timer* next = earliest()) {
        if (next->nextDue_ > limit)
            return false;
        clock.advanceTo(next->nextDue_);
        deliver(*next);
        if (clock.now() > limit)
            return !anyEnabled();
    }
    // A timer that is on with no interval never ticks: it would wait forever.
    return !anyEnabled();
}

} // namespace platform
