/*
 * Paces a round with a single timer that is set anew for each wait: a tick passes the measured
 * time to the round, then asks how long until the next change.
 */
#include "play/RoundPlay.h"

#include <algorithm>
#include <utility>

namespace play {

RoundPlay::RoundPlay(frontend::TimerHub& hub, const std::vector<std::string>& reports,
                     const match::Setup& setup, std::function<void()> changed)
    : hub_(hub), round_(std::make_unique<frontend::Round>(reports, setup)),
      timer_(hub, "RoundTimer", 4), changed_(std::move(changed)) {
    timer_.setHandler("Round.Timer", [this] { tick(); });
}

void RoundPlay::pressPlay() {
    if (!round_->canPlay())
        return;
    round_->pressPlay();
    restart();
}

void RoundPlay::skipToNextGoal() {
    if (!round_->canSkip())
        return;
    round_->skipToNextGoal();
    restart();
}

void RoundPlay::restart() {
    // Without this, the next tick would count the time spent paused as time played.
    lastTick_ = hub_.clock().now();
    schedule();
}

// The time since the last tick passes in the round; the timer then waits for what comes next.
void RoundPlay::tick() {
    const int64_t now = hub_.clock().now();
    round_->elapse(static_cast<int>(now - lastTick_));
    lastTick_ = now;
    // Rescheduled before the callback, so a view drawing the change finds the timer already set.
    schedule();
    if (changed_)
        changed_();
}

void RoundPlay::schedule() {
    const auto next = round_->msToNext();
    if (!next) {
        timer_.setEnabled(false);
        return;
    }
    // A wait of 0 becomes 1 ms.
    timer_.setInterval(std::max(*next, 1));
    timer_.setEnabled(true);
}

} // namespace play
