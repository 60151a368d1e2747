#pragma once

// A round played on the front end's clock: the round's steps and flashes paced by one timer
// of a hub, as the main window's paces are. The round window and the terminal's round are its
// views.

#include "frontend/Round.h"
#include "frontend/Timers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace play {

class RoundPlay {
public:
    /// The round of `reports`, its timer ("RoundTimer", ticking under "Round.Timer") on `hub`.
    /// `changed` is called after each tick, for a view to draw what changed.
    RoundPlay(frontend::TimerHub& hub, const std::vector<std::string>& reports,
              const match::Setup& setup, std::function<void()> changed = {});
    RoundPlay(const RoundPlay&) = delete;
    RoundPlay& operator=(const RoundPlay&) = delete;

    frontend::Round& round() { return *round_; }
    const frontend::Timer& timer() const { return timer_; }

    /// "Kick Off", "Pause" and "Continue", where the round allows it; the time from now on.
    void pressPlay();
    /// The next goal at once, where there is one to skip to; the time from now on.
    void skipToNextGoal();
    void setSpeed(int position) { round_->setSpeed(position); }

private:
    void tick();
    void restart();
    void schedule();

    frontend::TimerHub& hub_;
    std::unique_ptr<frontend::Round> round_;
    frontend::Timer timer_;
    int64_t lastTick_ = 0;
    std::function<void()> changed_;
};

} // namespace play
