#pragma once

#include "frontend/Clock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

class TimerHub;

/// A window timer: switched on, it ticks on the grid start + k * interval.
///
/// Setting the interval it already has does nothing; a new value restarts the
/// countdown of a running timer. A tick that falls due while a handler runs
/// is delivered when that handler returns; however many grid points passed,
/// one tick is delivered, and the next is due at the first grid point after
/// the moment of delivery.
class Timer {
public:
    Timer(TimerHub& hub, std::string name, int number);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    int interval() const { return interval_; }
    void setInterval(int ms);
    const std::string& name() const { return name_; }
    int number() const { return number_; }
    /// The handler of every tick and its event name; the hub runs it through its dispatch.
    void setHandler(std::string event, std::function<void()> handler);
    const std::string& event() const { return event_; }

private:
    friend class TimerHub;
    friend class VirtualTime;
    void restartCountdown();
    bool due() const { return enabled_ && interval_ > 0; }

    TimerHub& hub_;
    std::string name_;
    int number_;
    std::string event_;
    std::function<void()> handler_;
    bool enabled_ = false;
    int interval_ = 1000;
    int64_t gridStart_ = 0;
    int64_t nextDue_ = 0;
};

/// Delivers the ticks of every timer on one clock, in due order (on a tie the
/// lower timer number first). A loop on the real clock waits until `nextDue()` less
/// `WakeEarlyMs` and calls `wake()`; it hears of every change through `changed()`.
class TimerHub {
public:
    /// Runs a tick's handler under its event name.
    using Dispatch = std::function<void(const std::string& event, const std::function<void()>&)>;

    /// Without a dispatch, a tick's handler is called directly.
    explicit TimerHub(Clock& clock, Dispatch dispatch = {});
    virtual ~TimerHub() = default;
    TimerHub(const TimerHub&) = delete;
    TimerHub& operator=(const TimerHub&) = delete;

    Clock& clock() { return clock_; }
    bool anyEnabled() const;
    /// When the next tick falls due, on the clock; none while no timer runs.
    std::optional<int64_t> nextDue() const;
    /// How long a loop may wait before it calls `wake()`, in ms (at most an hour): until the
    /// next tick falls due less WakeEarlyMs; -1 while no timer runs (wait for something else).
    int msToWake() const;
    /// Delivers the next tick when it falls due within WakeEarlyMs, waiting out the rest
    /// precisely.
    void wake();

    /// The system's timers may wake a program a millisecond or more late: a loop wakes this
    /// much early and `wake` waits out the rest.
    static constexpr int64_t WakeEarlyMs = 2;

protected:
    /// Which tick comes next may have changed.
    virtual void changed() {}

private:
    friend class Timer;
    friend class VirtualTime;
    void add(Timer* t);
    void remove(Timer* t);
    Timer* earliest() const;
    void deliver(Timer& t);

    Clock& clock_;
    Dispatch dispatch_;
    std::vector<Timer*> timers_;
};

/// Time that passes only when told to: the timers of a hub on a virtual clock.
class VirtualTime {
public:
    VirtualTime(VirtualClock& clock, TimerHub& hub);

    /// Delivers every tick due up to and including the clock plus ms, then
    /// sets the clock to that moment unless a wait went beyond.
    void wait(int64_t ms);
    /// Delivers ticks until no timer is on. Returns false when the limit of
    /// virtual time passed first.
    bool runUntilIdle(int64_t limitMs);

private:
    VirtualClock& clock_;
    TimerHub& hub_;
};

} // namespace frontend
