/*
 * Waits in real time, for a span or until a moment counted from started_, sleeping again if it
 * wakes before that moment.
 */
#include "platform/Clock.h"

#include <QThread>
#include <chrono>
#include <thread>

namespace platform {

void RealClock::sleep(int ms) {
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void RealClock::sleepUntil(int64_t ms) {
    const int64_t target = ms * 1000000;
    for (int64_t left = target - started_.nsecsElapsed(); left > 0;
         left = target - started_.nsecsElapsed())
        std::this_thread::sleep_for(std::chrono::nanoseconds(left));
}

} // namespace platform
