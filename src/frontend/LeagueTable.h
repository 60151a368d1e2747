#pragma once

// A league's table: the text file the simulator's league tool keeps (usually table.txt), its
// rules (three points a win, one a draw; the order), and the live table of a round as the
// goals go in. Standard C++ only: the terminal, the round window and the round page draw it.
//
// The file: two heading lines, then one line a team, each written as printf's
// "%-4d %-21s %3d %4d %3d %3d %5d %4d %4d %5d\n" of place, full name, played, won, drawn, lost,
// goals for, goals against, goal difference and points. A line is read from its end: its last
// eight numbers, and the words between its place and them as the name, so that a name of
// several words, or one longer than 21 bytes (which pushes the numbers right), reads back.

#include "frontend/Round.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace frontend {

/// One team's line of the table. The name is the team's full name as a report's board shows
/// it (bytes, compared exactly once spaces at either end are trimmed).
struct Standing {
    std::string team;
    int played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0;

    int goalDifference() const { return goalsFor - goalsAgainst; }
    int points() const { return 3 * won + drawn; }
    bool operator==(const Standing&) const = default;
};

/// The order of the table: more points first, then the better goal difference, then more goals
/// scored, then (so that the order never depends on how the table was built) the name, in byte
/// order.
bool ranksAbove(const Standing& a, const Standing& b);

struct LeagueTable {
    std::vector<Standing> teams; // in table order

    /// The team's line; nothing for a team not in the table.
    const Standing* find(std::string_view team) const;
    /// Puts the teams in table order (ranksAbove).
    void order();
    /// Counts one result: played, won, drawn or lost, goals for and against of both teams; a
    /// team not yet in the table is added. Then the table is put in order. A match decided on
    /// penalties is given here with its score of play: a draw.
    void addResult(std::string_view home, std::string_view away, int homeGoals, int awayGoals);
    bool operator==(const LeagueTable&) const = default;
};

/// Why a table file could not be read: the file as named, the line (from 1; 0 when the fault
/// is the whole file's) and why.
struct TableError {
    std::string file;
    int line = 0;
    std::string why;
    /// "table.txt, line 7: it does not end in eight numbers", or "table.txt: why".
    std::string text() const;
};

using TableRead = std::variant<LeagueTable, TableError>;

/// The table in `bytes`, `file` naming it in errors. Blank lines are skipped; the first two
/// other lines, where they are no team's line, are the headings (whatever they say); every
/// other line must be a team's. The teams come in table order (places are recomputed).
TableRead parseLeagueTable(std::string_view bytes, const std::string& file);
/// The table in the file at `path`; a file that does not exist is an empty table.
TableRead readLeagueTable(const std::string& path);

/// The two heading lines, each with its line end: the names of the columns, placed as the
/// rows' numbers are, and a line of dashes as long as a row whose name fills its 21 bytes.
extern const std::string_view TableHeading;
/// The table as the league tool writes it: the headings, then each team's line, places 1 to n
/// in table order; lines end in "\n".
std::string leagueTableText(const LeagueTable& table);

/// A number of goals as a board shows it ("3"); nothing when it is no count of goals.
std::optional<int> goalCount(std::string_view text);

// The live table.

/// Where a team stands now against where it stood before the round.
enum class TableMove { Up, Down, Same, New };
/// How a team's match stands from its side.
enum class MatchState { Winning, Drawing, Losing };

/// A team's match of the round, from its side.
struct LiveMatch {
    size_t row = 0;           // the round's row
    bool home = true;         // the team plays at home in it
    bool kickedOff = false;   // the match has begun: its score counts
    bool live = false;        // under way: kicked off and its play not over
    std::string goalsFor;     // the match's counted score from the team's side, as the
    std::string goalsAgainst; // board shows it (bytes)
    MatchState state = MatchState::Drawing;
};

/// One line of the live table.
struct LiveStanding {
    Standing standing;              // the figures with every match of the round as it stands now
    int place = 0;                  // from 1
    std::optional<int> placeBefore; // before the round; nothing for a team the table lacked
    TableMove move = TableMove::Same;
    std::optional<LiveMatch> match; // the team's match in the round, if it has one
};

struct LiveTable {
    std::vector<LiveStanding> teams; // in table order
};

/// The table as it stands now: `before` with every match of `round` that has kicked off
/// counted with its score so far (a goal ruled out counts not; a shoot-out counts as the draw
/// its score of play is). A team of the round missing from `before` is added, moving "new".
/// A row that failed counts nothing and gives its teams no match; so does a row whose score is
/// no count of goals.
LiveTable liveTable(const LeagueTable& before, const Round& round);

/// A live table's line in words for a text view, UTF-8.
struct LiveStandingText {
    std::string place;          // "1"
    std::string move;           // "▲", "▼", "" (the same place), "new"
    std::string team;           // the name, through `shown`
    std::string played;         // "3"
    std::string goalDifference; // "+2", "0", "-1"
    std::string points;         // "7"
    std::string score;          // the match's score from the team's side, "2–1"; "" when not
                                // playing
};
LiveStandingText liveStandingText(const LiveStanding& line, const ShownText& shown);

} // namespace frontend
