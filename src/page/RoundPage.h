#pragma once

#include "frontend/LeagueTable.h"
#include "frontend/Round.h"
#include "match/Match.h"
#include "page/Page.h"

#include <string>
#include <vector>

namespace html {

/// The file beside a round's index that plays the whole round at once.
inline constexpr const char* RoundPageName = "play-the-round.html";

/// The data the round page plays back, as JSON fit for a <script type="application/json">
/// element: the rows as the round opened, then every change the round made, one frame per step
/// of its clock or press of its play button. The engine plays the round (frontend::Round);
/// the page only shows its frames at the speed the reader picks. With a league table, the
/// live table as the round opened, and again in each frame that changes it; or, for a table
/// file that could not be read, why (its file named by its name alone).
std::string roundData(const std::vector<std::string>& reports,
                      const std::vector<IndexEntry>& entries, const match::Setup& setup,
                      const frontend::TableRead* table = nullptr);
/// The same for a round made and not yet kicked off, which it plays to its end. With
/// `operations`, each frame also holds, as "at", each row's operations so far
/// (frontend::RoundRow::operations; -1 for none): the step of the match's own recording at
/// which it stands, for a player that takes a match over where it stands.
std::string roundData(frontend::Round& round, const std::vector<IndexEntry>& entries,
                      bool operations, const frontend::TableRead* table = nullptr);

/// The Content-Security-Policy of the round page: its own script and style sheet alone.
std::string roundPagePolicy();

/// The round page: every match of the round at once, on one clock, in the browser.
std::string roundPage(const std::vector<std::string>& reports,
                      const std::vector<IndexEntry>& entries, const match::Setup& setup,
                      const frontend::TableRead* table = nullptr);

} // namespace html
