#include "platform/Clock.h"

#include <QThread>

namespace platform {

void RealClock::sleep(int ms) {
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace platform
