/*
 * Measures real time on the steady clock, so setting the system's time does not disturb it.
 */
#include "frontend/Clock.h"

#include <thread>

namespace frontend {

int64_t RealClock::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 started_)
        .count();
}

void RealClock::sleep(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void RealClock::sleepUntil(int64_t ms) {
    // Counting from the start keeps lateness from adding up over repeated waits.
    std::this_thread::sleep_until(started_ + std::chrono::milliseconds(ms));
}

} // namespace frontend
