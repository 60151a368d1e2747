#pragma once

#include <chrono>
#include <cstdint>

namespace frontend {

/// The clock that timers and blocking waits run on: real or virtual.
class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds since the clock started.
    virtual int64_t now() const = 0;
    /// Blocks the program for ms milliseconds (virtually: moves the clock on).
    virtual void sleep(int ms) = 0;
    virtual bool isVirtual() const = 0;
    /// Blocks until the clock reads at least `ms` (the virtual clock is moved there).
    virtual void sleepUntil(int64_t ms) = 0;
};

class RealClock final : public Clock {
public:
    int64_t now() const override;
    void sleep(int ms) override;
    bool isVirtual() const override { return false; }
    void sleepUntil(int64_t ms) override;

private:
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

/// A clock that moves only when told to: by waits and by the script's wait and run.
class VirtualClock final : public Clock {
public:
    int64_t now() const override { return now_; }
    void sleep(int ms) override {
        if (ms > 0)
            now_ += ms;
    }
    bool isVirtual() const override { return true; }
    void sleepUntil(int64_t ms) override { advanceTo(ms); }
    void advanceTo(int64_t t) {
        if (t > now_)
            now_ = t;
    }

private:
    int64_t now_ = 0;
};

} // namespace frontend
