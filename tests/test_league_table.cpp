// A league's table without a window: its file read and written, the results it counts, and
// the live table of a round at chosen minutes.

#include "MatchSupport.h"

#include "frontend/LeagueTable.h"
#include "frontend/Round.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using frontend::LeagueTable;
using frontend::Standing;
using frontend::TableError;

const std::string Heading = "Pl   Team                    P    W   D   L    GF   GA   GD   Pts\n"
                            "-----------------------------------------------------------------\n";

/// A team's line as the league tool's printf writes it.
std::string row(int place, const std::string& team, int p, int w, int d, int l, int gf, int ga) {
    char line[256];
    std::snprintf(line, sizeof line, "%-4d %-21s %3d %4d %3d %3d %5d %4d %4d %5d\n", place,
                  team.c_str(), p, w, d, l, gf, ga, gf - ga, 3 * w + d);
    return line;
}

std::string teamsOf(const LeagueTable& table) {
    std::string names;
    for (const Standing& s : table.teams)
        names += s.team + "|";
    return names;
}

LeagueTable parsed(const std::string& bytes) {
    auto read = frontend::parseLeagueTable(bytes, "table.txt");
    if (const auto* error = std::get_if<TableError>(&read)) {
        ADD_FAILURE() << error->text();
        return {};
    }
    return std::get<LeagueTable>(read);
}

TEST(LeagueTableFile, TheHeadingIsAsLongAsARowWithAFullName) {
    // The dashes are as long as a row whose name fills its 21 bytes, and so is the heading.
    const std::string full = row(1, std::string(21, 'X'), 0, 0, 0, 0, 0, 0);
    const std::string heading(frontend::TableHeading);
    EXPECT_EQ(heading, Heading);
    const size_t firstEnd = heading.find('\n');
    EXPECT_EQ(firstEnd, full.size() - 1);
    EXPECT_EQ(heading.size() - firstEnd - 2, full.size() - 1);
    EXPECT_EQ(frontend::leagueTableText({}), Heading);
}

// Each file reads to the teams in table order, with their figures.
TEST(LeagueTableFile, LinesReadAsTheyAreWritten) {
    const std::string longName = "Saint Aldric Harbourside Union"; // 30 bytes
    struct Case {
        const char* name;
        std::string bytes;
        std::string teams;          // in table order
        std::vector<int> firstLine; // P W D L GF GA of the first team
    };
    const std::vector<Case> cases = {
        {"one word", Heading + row(1, "Ashford", 2, 1, 1, 0, 3, 1), "Ashford|", {2, 1, 1, 0, 3, 1}},
        {"several words",
         Heading + row(1, "Brackenfold Town", 1, 1, 0, 0, 2, 0) +
             row(2, "Real   Spaced  FC", 1, 0, 0, 1, 0, 2),
         "Brackenfold Town|Real   Spaced  FC|",
         {1, 1, 0, 0, 2, 0}},
        {"a name longer than 21 bytes pushes the numbers right",
         Heading + row(1, longName, 3, 2, 1, 0, 7, 2),
         longName + "|",
         {3, 2, 1, 0, 7, 2}},
        {"a name of numbers and words",
         Heading + row(1, "1860 Munich 2", 1, 0, 1, 0, 1, 1),
         "1860 Munich 2|",
         {1, 0, 1, 0, 1, 1}},
        {"blank lines anywhere",
         "\n\n" + Heading + "\n   \n" + row(1, "Ashford", 1, 1, 0, 0, 1, 0) + "\n\n",
         "Ashford|",
         {1, 1, 0, 0, 1, 0}},
        {"CR LF line ends and no end to the last line",
         "Pl Team\r\n----\r\n1 Ashford 1 1 0 0 1 0 1 3",
         "Ashford|",
         {1, 1, 0, 0, 1, 0}},
        {"another heading and dashes line",
         "Pos  Club   Games\n=====\n" + row(1, "Ashford", 1, 1, 0, 0, 1, 0),
         "Ashford|",
         {1, 1, 0, 0, 1, 0}},
        {"no heading at all", row(1, "Ashford", 1, 1, 0, 0, 1, 0), "Ashford|", {1, 1, 0, 0, 1, 0}},
        {"places out of order are recomputed",
         Heading + row(1, "Low", 1, 0, 0, 1, 0, 1) + row(2, "High", 1, 1, 0, 0, 1, 0),
         "High|Low|",
         {1, 1, 0, 0, 1, 0}},
        {"an empty file", "", "", {}},
        {"headings only", Heading, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LeagueTable table = parsed(c.bytes);
        EXPECT_EQ(teamsOf(table), c.teams);
        if (c.firstLine.empty())
            continue;
        ASSERT_FALSE(table.teams.empty());
        const Standing& s = table.teams.front();
        EXPECT_EQ((std::vector<int>{s.played, s.won, s.drawn, s.lost, s.goalsFor, s.goalsAgainst}),
                  c.firstLine);
    }
}

// A line that is no team's, past the headings, stops the reading with its line and why.
TEST(LeagueTableFile, ALineThatCannotBeReadSaysWhichAndWhy) {
    const std::string ok = row(1, "Ashford", 1, 1, 0, 0, 1, 0);
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a third heading", Heading + "Another heading\n" + ok,
         "table.txt, line 3: it does not end in eight numbers"},
        {"a word among the numbers", Heading + ok + "2    Bexley   1 1 0 x 1 0 1 3\n",
         "table.txt, line 4: it does not end in eight numbers"},
        {"a line after blank lines counts them",
         Heading + "\n\n" + ok + "\n" + "2    Bexley   1 1 0\n",
         "table.txt, line 7: it does not end in eight numbers"},
        {"no place", Heading + "Bexley United 1 1 0 0 1 0 1 3\n",
         "table.txt, line 3: it does not begin with the team's place"},
        {"no name", Heading + "2 1 1 0 0 1 0 1 3\n",
         "table.txt, line 3: it names no team between its place and its numbers"},
        {"points that do not add up", Heading + "1 Ashford 1 1 0 0 1 0 1 1\n",
         "table.txt, line 3: its 1 points are not three a win and one a draw (3)"},
        {"a goal difference that does not add up", Heading + "1 Ashford 1 1 0 0 2 0 1 3\n",
         "table.txt, line 3: its goal difference 1 is not its goals for less its goals "
         "against (2)"},
        {"games that do not add up", Heading + "1 Ashford 2 1 0 0 1 0 1 3\n",
         "table.txt, line 3: its 2 played are not its won, drawn and lost (1)"},
        {"a count below zero", Heading + "1 Ashford 0 1 0 -1 1 0 1 3\n",
         "table.txt, line 3: a count of it is below zero"},
        {"a number too large", Heading + "1 Ashford 1 1 0 0 99999999999 0 99999999999 3\n",
         "table.txt, line 3: a number of it is too large"},
        {"a team twice", Heading + ok + "\n" + row(2, "Ashford", 0, 0, 0, 0, 0, 0),
         "table.txt, line 5: its team Ashford has a line already (line 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = frontend::parseLeagueTable(c.bytes, "table.txt");
        const auto* error = std::get_if<TableError>(&read);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->text(), c.error);
    }
}

TEST(LeagueTableFile, AMissingFileIsAnEmptyTableAndAFolderIsAnError) {
    support::TempDir dir;
    const auto missing = frontend::readLeagueTable(dir.path("table.txt"));
    ASSERT_TRUE(std::holds_alternative<LeagueTable>(missing));
    EXPECT_TRUE(std::get<LeagueTable>(missing).teams.empty());

    const auto folder = frontend::readLeagueTable(dir.path(""));
    ASSERT_TRUE(std::holds_alternative<TableError>(folder));
    EXPECT_EQ(std::get<TableError>(folder).text(), dir.path("") + ": it is not a file");

    const std::string bytes = Heading + row(1, "Ashford", 1, 1, 0, 0, 1, 0);
    const std::string path = dir.write("table.txt", bytes);
    const auto file = frontend::readLeagueTable(path);
    ASSERT_TRUE(std::holds_alternative<LeagueTable>(file));
    EXPECT_EQ(frontend::leagueTableText(std::get<LeagueTable>(file)), bytes);

    const auto bad = frontend::readLeagueTable(dir.write("bad.txt", Heading + "1 Ashford\n"));
    ASSERT_TRUE(std::holds_alternative<TableError>(bad));
    EXPECT_EQ(std::get<TableError>(bad).text(),
              dir.path("bad.txt") + ", line 3: it does not end in eight numbers");
}

// A table as the league tool writes it reads back and is written again byte for byte.
TEST(LeagueTableFile, ATableWrittenReadsBackByteForByte) {
    const std::vector<std::string> tables = {
        Heading,
        Heading + row(1, "Saint Aldric Harbourside Union", 3, 2, 1, 0, 7, 2) +
            row(2, "Brackenfold Town", 3, 2, 0, 1, 5, 4) + row(3, "Ashford", 3, 1, 0, 2, 3, 3) +
            row(4, "Cray Valley Paper Mills", 3, 0, 1, 2, 2, 8),
        Heading + row(1, "Exactly21BytesLongNam", 10, 3, 7, 0, 100, 99) +
            row(2, "B", 10, 3, 7, 0, 99, 99) + row(3, "C", 1000, 0, 0, 1000, 0, 12345),
    };
    for (const std::string& bytes : tables) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(frontend::leagueTableText(parsed(bytes)), bytes);
    }
}

// The order: points, then goal difference, then goals scored, then the name in byte order.
TEST(LeagueTableRules, TiesAreBrokenByGoalDifferenceThenGoalsThenName) {
    struct Case {
        const char* name;
        std::vector<Standing> teams; // given in the wrong order
        std::string order;
    };
    const std::vector<Case> cases = {
        {"points", {{"A", 2, 0, 2, 0, 9, 9}, {"B", 1, 1, 0, 0, 1, 0}}, "B|A|"},
        {"goal difference, points level",
         {{"A", 2, 1, 0, 1, 9, 8}, {"B", 2, 1, 0, 1, 3, 1}},
         "B|A|"},
        {"goals for, points and goal difference level",
         {{"A", 2, 1, 0, 1, 2, 1}, {"B", 2, 1, 0, 1, 5, 4}},
         "B|A|"},
        {"the name in byte order, all else level",
         {{"b", 1, 1, 0, 0, 1, 0}, {"B", 1, 1, 0, 0, 1, 0}, {"Ab", 1, 1, 0, 0, 1, 0}},
         "Ab|B|b|"},
        {"a negative goal difference below none",
         {{"A", 1, 0, 0, 1, 0, 1}, {"B", 0, 0, 0, 0, 0, 0}},
         "B|A|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeagueTable table{c.teams};
        table.order();
        EXPECT_EQ(teamsOf(table), c.order);
        // The file's order does not matter: the same teams read in either order come alike.
        std::string forwards = Heading, backwards = Heading;
        for (size_t i = 0; i < c.teams.size(); ++i) {
            const Standing& s = c.teams[i];
            const Standing& t = c.teams[c.teams.size() - 1 - i];
            forwards +=
                row(1, s.team, s.played, s.won, s.drawn, s.lost, s.goalsFor, s.goalsAgainst);
            backwards +=
                row(1, t.team, t.played, t.won, t.drawn, t.lost, t.goalsFor, t.goalsAgainst);
        }
        EXPECT_EQ(teamsOf(parsed(forwards)), c.order);
        EXPECT_EQ(teamsOf(parsed(backwards)), c.order);
    }
}

// Each result counts for both teams: a win three points, a draw one, a loss none.
TEST(LeagueTableRules, AResultCountsForBothTeams) {
    struct Case {
        const char* name;
        int home, away;
        Standing homeAfter, awayAfter; // from Ashford 1 1 0 0 2 0 and Bexley 1 0 0 1 0 2
    };
    const std::vector<Case> cases = {
        {"a home win", 3, 1, {"Ashford", 2, 2, 0, 0, 5, 1}, {"Bexley", 2, 0, 0, 2, 1, 5}},
        {"an away win", 0, 2, {"Ashford", 2, 1, 0, 1, 2, 2}, {"Bexley", 2, 1, 0, 1, 2, 2}},
        {"a draw", 2, 2, {"Ashford", 2, 1, 1, 0, 4, 2}, {"Bexley", 2, 0, 1, 1, 2, 4}},
        {"a goalless draw (as a shoot-out's score of play)",
         0,
         0,
         {"Ashford", 2, 1, 1, 0, 2, 0},
         {"Bexley", 2, 0, 1, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeagueTable table{{{"Bexley", 1, 0, 0, 1, 0, 2}, {"Ashford", 1, 1, 0, 0, 2, 0}}};
        table.addResult("Ashford", " Bexley ", c.home, c.away);
        ASSERT_EQ(table.teams.size(), 2u);
        ASSERT_NE(table.find("Ashford"), nullptr);
        ASSERT_NE(table.find("Bexley"), nullptr);
        EXPECT_EQ(*table.find("Ashford"), c.homeAfter);
        EXPECT_EQ(*table.find("Bexley"), c.awayAfter);
        EXPECT_TRUE(ranksAbove(table.teams[0], table.teams[1]) ||
                    !ranksAbove(table.teams[1], table.teams[0]))
            << "in order";
    }
}

TEST(LeagueTableRules, TeamsNotInTheTableAreAddedInOrder) {
    LeagueTable table = parsed(Heading + row(1, "Ashford", 1, 1, 0, 0, 1, 0));
    table.addResult("Cray Valley Paper Mills", "Bexley United", 4, 0);
    table.addResult("Ashford", "Dartford", 0, 0);
    EXPECT_EQ(frontend::leagueTableText(table),
              Heading + row(1, "Ashford", 2, 1, 1, 0, 1, 0) +
                  row(2, "Cray Valley Paper Mills", 1, 1, 0, 0, 4, 0) +
                  row(3, "Dartford", 1, 0, 1, 0, 0, 0) + row(4, "Bexley United", 1, 0, 0, 1, 0, 4));
}

} // namespace
