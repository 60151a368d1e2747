#pragma once

#include "frontend/Timers.h"

#include <QObject>
#include <QTimer>

namespace platform {

using frontend::Timer;
using frontend::VirtualTime;

/// The timers of a window program: on the real clock a precise Qt timer wakes the hub when
/// the next tick falls due; on a virtual clock only VirtualTime moves them.
class TimerHub final : public QObject, public frontend::TimerHub {
public:
    explicit TimerHub(frontend::Clock& clock, Dispatch dispatch = {});

private:
    void changed() override;

    QTimer waker_;
};

} // namespace platform
