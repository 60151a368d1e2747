/*
 * Keeps one single-shot Qt timer set for the earliest due tick on a real clock.
 */
#include "platform/Timer.h"

#include <algorithm>
#include <climits>

namespace platform {

TimerHub::TimerHub(frontend::Clock& clock, Dispatch dispatch)
    : frontend::TimerHub(clock, std::move(dispatch)) {
    waker_.setSingleShot(true);
    waker_.setTimerType(Qt::PreciseTimer);
    connect(&waker_, &QTimer::timeout, this, [this] { wake(); });
}

void TimerHub::changed() {
    if (clock().isVirtual())
        return;
    const std::optional<int64_t> due = nextDue();
    if (!due) {
        waker_.stop();
        return;
    }
    // An overdue tick gives a wait of 0, and the cap keeps a distant one within start()'s int.
    const int64_t wait = std::max<int64_t>(0, *due - WakeEarlyMs - clock().now());
    waker_.start(static_cast<int>(std::min<int64_t>(wait, INT_MAX)));
}

} // namespace platform
