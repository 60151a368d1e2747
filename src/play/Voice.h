#pragma once

// What a played match waits for: commentary said aloud. At Normal and slower everything is
// said and the replay holds its next tick until the voice is quiet, so that no line is cut; at
// Fast and Very Fast only the highlights are said and the replay does not wait.

#include "match/Match.h"

#include <functional>
#include <utility>

namespace play {

/// Whether every line is said at `speed` (a position of the speed slider), the replay waiting
/// for each; else only the highlights, without waiting.
inline bool everythingSaidAt(int speed) {
    return speed <= match::NormalSpeed;
}

/// The fastest speed at which everything is said (for a page, which plays back its data).
inline int everythingSaidUpTo() {
    int speed = -1;
    while (speed + 1 < match::SpeedCount && everythingSaidAt(speed + 1))
        ++speed;
    return speed;
}

class Voice {
public:
    virtual ~Voice() = default;
    /// Something is being said, or waits its turn.
    virtual bool speaking() const = 0;
    /// What is being said is finished; what waits is left unsaid (a pause).
    virtual void hush() = 0;
    /// Silence at once (another report, the window closed).
    virtual void silence() = 0;
    /// While on, only highlights are said, whatever the speed (a skip to the next goal).
    virtual void highlightsOnly(bool on) = 0;

    /// Called whenever the voice falls quiet, having said all it had (set by the play).
    void whenQuiet(std::function<void()> quiet) { quiet_ = std::move(quiet); }

protected:
    void becameQuiet() {
        if (quiet_)
            quiet_();
    }

private:
    std::function<void()> quiet_;
};

} // namespace play
