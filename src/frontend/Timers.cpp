/*
 * Runs timers on one shared clock and delivers their ticks one at a time, the earliest due first.
 * A timer enters its hub's list when constructed and leaves it when destroyed, so the hub must
 * outlive it. Changes to a timer reach the hub through `changed()`, which lets a waiting loop plan
 * its sleep again. The real-time path is `msToWake` then `wake`; `VirtualTime` drives the same
 * `earliest` and `deliver` by moving the clock itself.
 */
#include "frontend/Timers.h"

#include <algorithm>

namespace frontend {

Timer::Timer(TimerHub& hub, std::string name, int number)
    : hub_(hub), name_(std::move(name)), number_(number) {
    hub_.add(this);
}

Timer::~Timer() {
    hub_.remove(this);
}

void Timer::setHandler(std::string event, std::function<void()> handler) {
    event_ = std::move(event);
    handler_ = std::move(handler);
}

void Timer::restartCountdown() {
    gridStart_ = hub_.clock().now();
    nextDue_ = gridStart_ + interval_;
}

void Timer::setEnabled(bool on) {
    // Switching on a timer that is already on must not restart its countdown, or repeated calls
    // would keep pushing its tick back.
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
    // A stopped timer only stores the value; its countdown is set when it is switched on.
    if (enabled_)
        restartCountdown();
    hub_.changed();
}

TimerHub::TimerHub(Clock& clock, Dispatch dispatch)
    : clock_(clock), dispatch_(std::move(dispatch)) {}

void TimerHub::add(Timer* t) {
    timers_.push_back(t);
    // The sort is stable, so timers with equal numbers stay in the order they were added.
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
    // With a grid start of 1000, an interval of 300 and a clock at 1950, the next tick is due at
    // 2200. The division needs a positive interval, which `earliest` ensures. `nextDue_` is set
    // before the handler runs, so a countdown the handler restarts stands.
    const int64_t at = clock_.now();
    // One tick for however many grid points passed; the next is due on the
    // first grid point after this moment, unless the handler restarts the countdown.
    t.nextDue_ = t.gridStart_ + ((at - t.gridStart_) / t.interval_ + 1) * t.interval_;
    if (!t.handler_)
        return;
    if (dispatch_)
        dispatch_(t.event_, t.handler_);
    else
        t.handler_();
}

std::optional<int64_t> TimerHub::nextDue() const {
    if (const Timer* next = earliest())
        return next->nextDue_;
    return std::nullopt;
}

int TimerHub::msToWake() const {
    const std::optional<int64_t> due = nextDue();
    if (!due)
        return -1;
    // An overdue tick gives 0. Waking at the hour's cap is harmless, since `wake` delivers nothing
    // that is not yet near.
    return static_cast<int>(
        std::clamp<int64_t>(*due - WakeEarlyMs - clock_.now(), 0, 60 * 60 * 1000));
}

void TimerHub::wake() {
    Timer* next = earliest();
    if (next && next->nextDue_ - clock_.now() <= WakeEarlyMs) {
        clock_.sleepUntil(next->nextDue_);
        deliver(*next);
    }
    changed();
}

VirtualTime::VirtualTime(VirtualClock& clock, TimerHub& hub) : clock_(clock), hub_(hub) {}

void VirtualTime::wait(int64_t ms) {
    const int64_t until = clock_.now() + ms;
    // The next timer is looked up afresh each round because a handler may start, stop or retime
    // any of them. From 0, an interval of 100 and a wait of 250 deliver at 100 and 200 and end at
    // 250.
    while (Timer* next = hub_.earliest()) {
        if (next->nextDue_ > until)
            break;
        clock_.advanceTo(next->nextDue_);
        hub_.deliver(*next);
    }
    clock_.advanceTo(until);
}

bool VirtualTime::runUntilIdle(int64_t limitMs) {
    const int64_t limit = clock_.now() + limitMs;
    while (Timer* next = hub_.earliest()) {
        if (next->nextDue_ > limit)
            return false;
        clock_.advanceTo(next->nextDue_);
        hub_.deliver(*next);
        // A handler can itself move the clock past the limit; the answer then depends on whether a
        // timer is still on.
        if (clock_.now() > limit)
            return !hub_.anyEnabled();
    }
    // A timer that is on with no interval never ticks: it would wait forever.
    return !hub_.anyEnabled();
}

} // namespace frontend
