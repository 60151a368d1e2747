#pragma once

#include "match/Match.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace table {

/// How --table writes the table after the round.
struct TableOptions {
    std::string table;                 // the table before (a missing file: none yet)
    std::optional<std::string> output; // -o: the table's file, "-" standard output
    /// The other files the run reads (--dictionary, --layout): like the reports, they are
    /// never written over, under any name. The table itself may be: it is read whole first.
    std::vector<std::string> readFiles;
};

/// corvane --table FILE REPORT...: replays each report to its end at once, as --summary does,
/// counts each result (its score of play: a shoot-out is a draw) in the table read from FILE,
/// and writes the table after them as the league tool writes it, to `out` or to -o PATH
/// (written whole or not at all). A report that cannot be opened or played is told on `err`
/// and counts nothing. Returns 2 when -o names a report (or another file the run reads), 1
/// when the table cannot be read (nothing is written then), a report failed or the table
/// could not be written, else 0.
int runTable(const std::vector<std::string>& reports, const match::Setup& setup,
             const TableOptions& options, std::ostream& out, std::ostream& err);

} // namespace table
