#pragma once

// A match's radio commentary with the time each thing is said: the report played through on a
// virtual clock, as the main window plays it at Normal speed with "Continue" pressed at once
// at every stop, the commentator hearing every event.

#include "frontend/Radio.h"
#include "match/Match.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace play {

struct RadioScript {
    /// Everything said, in order; each utterance's atMs is its time on the replay's clock
    /// from "Kick Off".
    std::vector<frontend::Utterance> said;
    /// The replay's clock when play and its shoot-out were over, in ms.
    int64_t endMs = 0;
    /// Why the report could not be opened or played to its end: the error box's text.
    std::optional<std::string> error;
};

/// Opens the report at `path` and plays it to its end on a virtual clock at `speed` (Normal
/// unless told), saying what the commentator says.
RadioScript radioScript(const std::string& path, const match::Setup& setup,
                        int speed = match::NormalSpeed);

/// The time on the replay's clock as the script writes it: minutes, seconds and milliseconds,
/// "12:34.500" (the minutes as many digits as they need, at least two).
std::string clockText(int64_t ms);

} // namespace play
