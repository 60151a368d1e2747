/*
 * Drives a match to its end without waiting on a clock: the outer loop presses play while that
 * control is enabled, and the inner loop ticks whichever pace runs until none does. Both kinds of
 * step pass through one lambda, which counts them and hands them to the caller's runner if there
 * is one. An empty result means play ended; otherwise it holds the reason for stopping.
 */
#include "play/PlayThrough.h"

#include "text/Exceptions.h"

namespace play {

namespace {

/// Why a replay that took `steps` steps was given up: the message and what it means.
std::string endlessReplay(const match::Match& match, int64_t steps) {
    const long long lines = match.reportLines().count();
    return text::exceptionDisplayText(
        "The replay did not end after " + std::to_string(steps) + " steps",
        "The report " + match.reportPath() + " has " + std::to_string(lines) +
            (lines == 1 ? " line" : " lines") +
            ", and no report of that length needs so many steps to be replayed: the end of "
            "play or of the shoot-out is never found. Its wording may not match the phrase "
            "dictionary; choose a report as the simulator wrote it.");
}

} // namespace

std::optional<std::string> playThrough(match::Match& match, const StepRunner& runner,
                                       std::optional<int64_t> stepLimit) {
    const int64_t limit = stepLimit.value_or(replayStepLimit(match.reportLines().count()));
    int64_t steps = 0;
    const auto step = [&](const PlayStep& s, const std::function<void()>& run) {
        ++steps;
        if (runner)
            runner(s, run);
        else
            run();
    };
    try {
        while (match.controls().playEnabled) {
            // Checked before each step, so at most `limit` steps run, presses and ticks together:
            // 90 lines allow 4 * 90 + 1000 = 1360.
            if (steps >= limit)
                return endlessReplay(match, steps);
            step({PlayStep::PressPlay, match::Ticker::Play}, [&] { match.pressPlay(); });
            while (const std::optional<match::Ticker> ticker = match.runningTicker()) {
                if (steps >= limit)
                    return endlessReplay(match, steps);
                step({PlayStep::Tick, *ticker}, [&] { match.tick(*ticker); });
            }
        }
    } catch (...) {
        // An exception from the caller's runner ends up here as well.
        return text::currentExceptionText();
    }
    if (!match.scoreOfPlay())
        return "the replay stopped before the end of play";
    return std::nullopt;
}

} // namespace play
