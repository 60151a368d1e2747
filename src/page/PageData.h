#pragma once

#include "page/Recorder.h"

#include <string>

namespace html {

/// The data a match's page plays back, as JSON fit for a <script type="application/json">
/// element: the board as opened, every step's events with what they changed, the controls,
/// the speeds and the statistics. Its shape is described in docs/html-replay.md.
/// `round`: the page lies beside an index.html of its round.
std::string pageData(const Recording& recording, bool round);

/// The line that says how the match ended, its team names between the Unicode isolates; empty
/// before the end.
std::string finalLineOf(const frontend::Outcome& outcome);

} // namespace html
