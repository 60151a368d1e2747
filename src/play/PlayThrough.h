#pragma once

#include "match/Match.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace play {

/// The most steps (presses and ticks) a replay of a report of `lines` lines may take: every
/// tick presents at least one line of play or of the shoot-out, so a replay that takes more
/// never ends.
inline int64_t replayStepLimit(long long lines) {
    return 4 * static_cast<int64_t>(lines) + 1000;
}

/// One operation of a replay played through: "Kick Off" or "Continue", or a tick of a pace.
struct PlayStep {
    enum Operation { PressPlay, Tick };
    Operation operation;
    match::Ticker ticker; // a tick's pace
};

/// Runs an operation of the match (`run`) as a step of the replay; a caller's chance to
/// file what the step told. It must call `run` once.
using StepRunner = std::function<void(const PlayStep& step, const std::function<void()>& run)>;

/// Plays an opened match to its end at once, as a user who presses nothing else would:
/// "Kick Off", every tick of the pace that runs, "Continue" at every stop, until play and its
/// shoot-out are over and no pace runs, however long the report. Returns why it stopped
/// short, or nothing when play ended: the text of the message box an operation raised, a
/// replay that took more than `stepLimit` steps (replayStepLimit of the report's lines when
/// not given) with its explanation, or one that stopped before the end of play.
std::optional<std::string> playThrough(match::Match& match, const StepRunner& runner = {},
                                       std::optional<int64_t> stepLimit = std::nullopt);

} // namespace play
