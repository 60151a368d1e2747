#pragma once

#include <optional>
#include <string>
#include <vector>

namespace match {
struct Setup;
}

/// Plays every report of `folder` at once in the terminal, on the real clock, one line per
/// match under the round's clock, with the round window's keys (Space, g, Left, Right; Up and
/// Down scroll a round taller than the terminal; q quits); once the terminal is put back, each
/// match's end is left on it as a line. Without a terminal on standard output, every change of
/// a row is written as a line. Runs on a poll loop of its own, without Qt.
/// Where the folder holds table.txt, or `table` names a table file, the league table as it
/// stands with the goals so far is shown beside the matches (below them on a narrow
/// terminal, scrolling with them), written at half time and at the end without a terminal,
/// and left on the terminal after the matches; a table that cannot be read is told once and
/// the round plays without it. Returns 0, or 1 when a report could not be played or the table
/// could not be read.
int runRoundTty(const std::string& folder, const match::Setup& setup,
                const std::optional<std::string>& table = std::nullopt);
