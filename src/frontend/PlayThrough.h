#pragma once

#include "match/Match.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace frontend {

/// A replay that has not ended within a day of the window's time never will.
inline constexpr int64_t ReplayLimitMs = 24LL * 60 * 60 * 1000;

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
/// shoot-out are over and no pace runs. Returns why it stopped short, or nothing when play
/// ended: the text of the message box an operation raised, a replay that did not end within
/// ReplayLimitMs of the window's time (each tick waits its pace's interval, each flash its
/// steps), or one that stopped before the end of play.
std::optional<std::string> playThrough(match::Match& match, const StepRunner& runner = {});

} // namespace frontend
