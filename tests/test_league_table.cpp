// A league's table without a window: its file read and written, the results it counts, and
// the live table of a round at chosen minutes.

#include "MatchSupport.h"
#include "Tmux.h"

#include "frontend/LeagueTable.h"
#include "frontend/ReportList.h"
#include "frontend/Round.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/wait.h>

namespace {

using frontend::LeagueTable;
using frontend::Standing;
using frontend::TableError;

const std::string Heading = "Pl   Team                    P    W   D   L    GF   GA   GD   Pts\n"
                            "-----------------------------------------------------------------\n";

/// A team's line as the league tool's printf writes it.
std::string row(int place, const std::string& team, int p, int w, int d, int l, int gf, int ga) {
    // The name is padded to 21 bytes but never cut, so a longer one pushes the numbers right. Goal
    // difference and points are worked out here, not passed in: row(1, "Ashford", 2, 1, 1, 0, 3,
    // 1) writes GD 2 and Pts 4. A line whose sums are wrong on purpose therefore has to be typed
    // out by hand, as the error cases do.
    char line[256];
    std::snprintf(line, sizeof line, "%-4d %-21s %3d %4d %3d %3d %5d %4d %4d %5d\n", place,
                  team.c_str(), p, w, d, l, gf, ga, gf - ga, 3 * w + d);
    return line;
}

std::string teamsOf(const LeagueTable& table) {
    // A bar follows each name, the last one too, so one string pins down both the set of teams and
    // their order: High above Low gives "High|Low|", and a table without teams gives "".
    std::string names;
    for (const Standing& s : table.teams)
        names += s.team + "|";
    return names;
}

// Reads bytes that the caller expects to be a valid table. The name "table.txt" serves error
// texts; no file of that name is opened.
LeagueTable parsed(const std::string& bytes) {
    auto read = frontend::parseLeagueTable(bytes, "table.txt");
    if (const auto* error = std::get_if<TableError>(&read)) {
        // ADD_FAILURE marks the test as failed and goes on, where the ASSERT macros could not be
        // used: they return without a value, which a function with a result does not allow. The
        // caller then gets an empty table, so its own expectations are likely to fail too; the
        // first message is the one to read.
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
    // The index of the first newline is the length of the first line, here 65. Taking that and the
    // two newlines from the whole leaves the length of the dashes: 132 - 65 - 2 = 65. The row used
    // for comparison has one newline of its own, hence its size less one.
    const size_t firstEnd = heading.find('\n');
    EXPECT_EQ(firstEnd, full.size() - 1);
    EXPECT_EQ(heading.size() - firstEnd - 2, full.size() - 1);
    // A table without teams is written as its heading alone, not as an empty file.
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
    // A line is read from both ends: the place in front, the last eight numbers behind, and
    // whatever lies between is the name. So "1860 Munich 2" keeps its own numbers and "Real
    // Spaced  FC" its inner blanks. The eight are P W D L GF GA GD Pts; "1 Ashford 1 1 0 0 1 0 1
    // 3" is one game won 1-0 for three points. In the case of the largest counts the points may
    // reach 300000000, three times the limit of a count.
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
        {"the largest counts",
         Heading + "1 Big 100000000 100000000 0 0 100000000 0 100000000 300000000\n",
         "Big|",
         {100000000, 100000000, 0, 0, 100000000, 0}},
        {"an empty file", "", "", {}},
        {"headings only", Heading, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LeagueTable table = parsed(c.bytes);
        EXPECT_EQ(teamsOf(table), c.teams);
        // The files without a team have no first line to compare. Going on from here also keeps
        // the ASSERT below from ending the test at those cases.
        if (c.firstLine.empty())
            continue;
        // Calling front() on an empty vector is undefined, so the test stops here if the reading
        // gave no team.
        ASSERT_FALSE(table.teams.empty());
        const Standing& s = table.teams.front();
        // The outer parentheses are needed: the preprocessor does not treat braces as grouping,
        // and the commas in the list would otherwise split it into several macro arguments.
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
        {"a count beyond the largest", Heading + "1 Big 100000001 100000001 0 0 0 0 0 300000003\n",
         "table.txt, line 3: a number of it is too large"},
        {"a team twice", Heading + ok + "\n" + row(2, "Ashford", 0, 0, 0, 0, 0, 0),
         "table.txt, line 5: its team Ashford has a line already (line 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = frontend::parseLeagueTable(c.bytes, "table.txt");
        // get_if gives null when the bytes were read as a table after all. The ASSERT then ends
        // the whole test, not just this case, before the pointer is used.
        const auto* error = std::get_if<TableError>(&read);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->text(), c.error);
    }
}

TEST(LeagueTableFile, AMissingFileIsAnEmptyTableAndAFolderIsAnError) {
    support::TempDir dir;
    // Nothing has been written to the new folder yet, so the path names no file. This has to come
    // before table.txt is written further down, which uses the same path.
    const auto missing = frontend::readLeagueTable(dir.path("table.txt"));
    ASSERT_TRUE(std::holds_alternative<LeagueTable>(missing));
    EXPECT_TRUE(std::get<LeagueTable>(missing).teams.empty());

    // A problem with the file as a whole has no line to point at, so the text is the path and the
    // reason, without the ", line N" that a bad line gets.
    const auto folder = frontend::readLeagueTable(dir.path(""));
    ASSERT_TRUE(std::holds_alternative<TableError>(folder));
    EXPECT_EQ(std::get<TableError>(folder).text(), dir.path("") + ": it is not a file");

    const std::string bytes = Heading + row(1, "Ashford", 1, 1, 0, 0, 1, 0);
    const std::string path = dir.write("table.txt", bytes);
    const auto file = frontend::readLeagueTable(path);
    ASSERT_TRUE(std::holds_alternative<LeagueTable>(file));
    EXPECT_EQ(frontend::leagueTableText(std::get<LeagueTable>(file)), bytes);

    // The message names the file by the full path it was read from, where parseLeagueTable used
    // the name it was handed.
    const auto bad = frontend::readLeagueTable(dir.write("bad.txt", Heading + "1 Ashford\n"));
    ASSERT_TRUE(std::holds_alternative<TableError>(bad));
    EXPECT_EQ(std::get<TableError>(bad).text(),
              dir.path("bad.txt") + ", line 3: it does not end in eight numbers");
}

// A round's folder: its table.txt, and the table --table names where it lies there, are no
// reports of the round.
TEST(LeagueTableFile, ARoundsTablesAreNoReportsOfIt) {
    // The files are empty because the expectations compare paths alone; none of these reports is
    // opened by the test.
    support::TempDir dir;
    for (const char* name : {"1 first.txt", "table.txt", "2 second.txt", "league.txt"})
        dir.write(name, "");
    struct Case {
        const char* name;
        std::optional<std::string> named;
        std::vector<std::string> reports;
        std::optional<std::string> table;
    };
    // Three rules meet here. The folder's table.txt is left out of the reports even when another
    // table is named. A named table is left out too, and is recognised as a file, not as a string:
    // "/./league.txt" is another spelling of the league.txt in the folder. And with a table named
    // elsewhere, league.txt is a report like the others.
    const std::vector<Case> cases = {
        {"the folder's table",
         std::nullopt,
         {dir.path("1 first.txt"), dir.path("2 second.txt"), dir.path("league.txt")},
         dir.path("table.txt")},
        {"another table named, by another path",
         dir.path("") + "/./league.txt",
         {dir.path("1 first.txt"), dir.path("2 second.txt")},
         dir.path("") + "/./league.txt"},
        {"a table named elsewhere",
         "/nonexistent/table.txt",
         {dir.path("1 first.txt"), dir.path("2 second.txt"), dir.path("league.txt")},
         "/nonexistent/table.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A named table takes precedence and is used exactly as spelled; the folder is searched
        // for its own table only when none is named, as in the first case.
        const std::optional<std::string> table =
            c.named ? c.named : frontend::tableFileIn(dir.path(""));
        EXPECT_EQ(table, c.table);
        EXPECT_EQ(frontend::reportsBeside(dir.path(""), table), c.reports);
    }
    support::TempDir none;
    none.write("1 first.txt", "");
    EXPECT_EQ(frontend::tableFileIn(none.path("")), std::nullopt) << "no table.txt: no table";
}

// A table as the league tool writes it reads back and is written again byte for byte.
TEST(LeagueTableFile, ATableWrittenReadsBackByteForByte) {
    // Reading recomputes the order and writing numbers the places afresh, so these rows have to
    // stand in their true order already or the bytes would differ. The last table has figures
    // wider than their columns: 1000 games, 12345 goals against and a difference of -12345. They
    // push the rest of the line right, and still have to come back the same.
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
    // In each case the rule under test has to decide, with earlier rules level. By points, B's one
    // win (3) beats A's two draws (2) although A scored 9 goals. By difference, B's 3-1 (+2) beats
    // A's 9-8 (+1). By goals for, both have +1 and B's 5 beat A's 2. In byte order capitals come
    // before small letters, so "B" precedes "b", and "Ab" precedes both.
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
        // Builds the file twice, once with the teams as given and once from the last to the first.
        // Each line carries place 1, which is harmless because the place read from a file does not
        // decide the order. Both files must then give the same order as sorting the table
        // directly.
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
    // The figures follow from the table built in the loop. After the 3-1 home win Ashford have 2+3
    // goals for and 0+1 against, Bexley 0+1 and 2+3. After the 0-2 away win both stand at 2 1 0 1
    // 2 2, level in everything, so the name alone decides their order.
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
        // Bexley are put first although Ashford rank higher, so the table starts out of order and
        // addResult has to sort it.
        LeagueTable table{{{"Bexley", 1, 0, 0, 1, 0, 2}, {"Ashford", 1, 1, 0, 0, 2, 0}}};
        // The blanks around the away name are meant: the name must still match the Bexley already
        // there. If it did not, a third team would be added and the size check below would fail.
        table.addResult("Ashford", " Bexley ", c.home, c.away);
        ASSERT_EQ(table.teams.size(), 2u);
        ASSERT_NE(table.find("Ashford"), nullptr);
        ASSERT_NE(table.find("Bexley"), nullptr);
        EXPECT_EQ(*table.find("Ashford"), c.homeAfter);
        EXPECT_EQ(*table.find("Bexley"), c.awayAfter);
        // The second half of the condition allows for two teams of which neither ranks above the
        // other; what is ruled out is the second team ranking above the first.
        EXPECT_TRUE(ranksAbove(table.teams[0], table.teams[1]) ||
                    !ranksAbove(table.teams[1], table.teams[0]))
            << "in order";
    }
}

TEST(LeagueTableRules, TeamsNotInTheTableAreAddedInOrder) {
    // The table starts with one team, so the first result adds both of its teams and the second
    // adds one. Ashford's win and draw make 4 points, ahead of Cray Valley's 3. Dartford's draw
    // gives 1 point, and Bexley United come last with none and a difference of -4, although they
    // were added before Dartford.
    LeagueTable table = parsed(Heading + row(1, "Ashford", 1, 1, 0, 0, 1, 0));
    table.addResult("Cray Valley Paper Mills", "Bexley United", 4, 0);
    table.addResult("Ashford", "Dartford", 0, 0);
    EXPECT_EQ(frontend::leagueTableText(table),
              Heading + row(1, "Ashford", 2, 1, 1, 0, 1, 0) +
                  row(2, "Cray Valley Paper Mills", 1, 1, 0, 0, 4, 0) +
                  row(3, "Dartford", 1, 0, 1, 0, 0, 0) + row(4, "Bexley United", 1, 0, 0, 1, 0, 4));
}

// The live table.

using frontend::Round;
using frontend::RoundPhase;

/// A goal line and the score line after it.
std::vector<std::string> goal(int minute, const std::string& home, const std::string& away) {
    // The score is the running score after the goal, not what the goal adds: goal(60, "2", "1") is
    // the away side's first goal at 2-0 down. The commentary names a home player in any case, so
    // the score line alone tells which side scored.
    return {support::minuteLine(minute, "XXX", "GOAL! A_Home01 scores."),
            support::plainLine("Score: " + home + "-" + away)};
}

/// A hand-written report of `home` against `away` with the goal lines given, half time at 45',
/// the second half from 46' and play over at 90'.
std::string matchReport(const std::string& home, const std::string& away,
                        const std::vector<std::vector<std::string>>& goals) {
    support::TestReport report;
    report.homeTeam = home;
    report.awayTeam = away;
    report.commentary = {support::minuteLine(1, "XXX", "Kick off.")};
    const std::vector<std::string> halfTime = {support::minuteLine(45, "XXX", "Half time"),
                                               support::minuteLine(46, "XXX", "Play resumes.")};
    // Tracks whether the half-time lines are in yet, so that they go in exactly once. The goals
    // must be given in the order of their minutes, since they are added as they come.
    bool halfTimeDone = false;
    for (const auto& lines : goals) {
        // Characters 5 and 6 of a minute line are its minute, after "Min. ", and are compared as
        // text with "45". For Dartford, "30" and "40" are not greater, "60" is, so the half-time
        // lines go in before the goal at 60. A goal at 45 itself would stay in the first half.
        if (!halfTimeDone && lines.front().compare(5, 2, "45") > 0) {
            report.commentary.insert(report.commentary.end(), halfTime.begin(), halfTime.end());
            halfTimeDone = true;
        }
        report.commentary.insert(report.commentary.end(), lines.begin(), lines.end());
    }
    // Reached without half time when no goal fell after 45', as for Erith (20 and 35) or a match
    // without goals. The break must be in before the last kick at 90', or the lines would be out
    // of order.
    if (!halfTimeDone)
        report.commentary.insert(report.commentary.end(), halfTime.begin(), halfTime.end());
    report.commentary.push_back(support::minuteLine(90, "XXX", "The last kick."));
    return support::buildReport(report);
}

/// A round of three matches and a report that cannot be opened, with the table before it:
/// Dartford, fourth, go top at 2-0 up and fall back to fourth when Cray Valley draw level.
struct LeagueRound {
    // The leading numbers fix the order of the files, so that it is the same whether the reports
    // are passed as a list or found in the folder. Tests rely on it: row 0 is Erith, row 1
    // Dartford, row 2 Bexley and row 3 the broken report.
    LeagueRound() {
        folder.write("userdict.stat", support::TestDictionary);
        folder.write("1 erith.txt", matchReport("Erith", "Ashford Town",
                                                {goal(20, "1", "0"), goal(35, "2", "0")}));
        folder.write("2 dartford.txt", matchReport("Dartford", "Cray Valley Paper Mills",
                                                   {goal(30, "1", "0"), goal(40, "2", "0"),
                                                    goal(60, "2", "1"), goal(75, "2", "2")}));
        folder.write("3 bexley.txt", matchReport("Bexley United", "Gillingham", {}));
        // An empty file is the report that cannot be opened. It still takes a row in the round,
        // but adds no team to the table, and with it among the reports the programs end with
        // status 1.
        folder.write("4 broken.txt", "");
        // Faversham have no match in this round and Gillingham are not in the table, so both kinds
        // of odd team turn up in the live table. Dartford start on 6 points with +2, three points
        // behind Ashford Town with +5.
        table = Heading + row(1, "Ashford Town", 3, 3, 0, 0, 6, 1) +
                row(2, "Bexley United", 3, 2, 1, 0, 5, 2) +
                row(3, "Cray Valley Paper Mills", 3, 2, 1, 0, 4, 2) +
                row(4, "Dartford", 3, 2, 0, 1, 5, 3) + row(5, "Erith", 3, 1, 0, 2, 3, 5) +
                row(6, "Faversham", 3, 0, 1, 2, 1, 7);
        setup.programFolder = folder.path("");
        for (const char* name : {"1 erith.txt", "2 dartford.txt", "3 bexley.txt", "4 broken.txt"})
            reports.push_back(folder.path(name));
    }
    support::TempDir folder;
    // Kept as text and not written to the folder. Tests that want it as table.txt write it
    // themselves; others depend on the folder having no table.
    std::string table;
    match::Setup setup;
    std::vector<std::string> reports;
};

/// Plays the round on to its minute `minute` (or its end), Continue pressed at half time;
/// minute 0 leaves a round not yet kicked off as it is.
void playTo(Round& round, int minute) {
    // Leaving a round at Ready for minute 0 lets a test look at the table before kick-off. The
    // round is only ever moved forward, so calls on the same round need rising minutes.
    if (round.phase() == RoundPhase::Ready && minute > 0)
        round.pressPlay();
    // Half time keeps the loop going even when the minute has been reached, so a call never leaves
    // the round waiting at the break. A minute past the end, such as 200, runs until the round is
    // over. The guard limits the number of turns: a round that stopped advancing would make the
    // test's expectations fail rather than hang.
    for (int guard = 0; guard < 10000 && round.phase() != RoundPhase::Over &&
                        (round.minute() < minute || round.phase() == RoundPhase::HalfTime);
         ++guard) {
        if (round.phase() == RoundPhase::HalfTime || round.phase() == RoundPhase::Paused)
            round.pressPlay();
        else
            round.step();
    }
}

const char* stateName(frontend::MatchState state) {
    switch (state) {
    case frontend::MatchState::Winning:
        return "winning";
    case frontend::MatchState::Drawing:
        return "drawing";
    case frontend::MatchState::Losing:
        return "losing";
    }
    // Reached for a value outside the three states. The "?" would then show up in the compared
    // text.
    return "?";
}

/// Each line of the live table in words: "1 ▲ Dartford P4 GD+4 9 2–0 winning (row 1)".
std::vector<std::string> described(const frontend::LiveTable& live) {
    std::vector<std::string> lines;
    for (const frontend::LiveStanding& line : live.teams) {
        // The function passed in turns names into the text to show; this one hands them back
        // unchanged, so the expected lines hold the names as the reports give them.
        const auto t =
            frontend::liveStandingText(line, [](std::string_view s) { return std::string(s); });
        std::string text = t.place + " " + (t.move.empty() ? "=" : t.move) + " " + t.team + " P" +
                           t.played + " GD" + t.goalDifference + " " + t.points;
        // A team without a match in the round, such as Faversham, gets neither score nor row.
        // Before kick-off the match is known by its row but has no score or state yet, which is
        // why the two parts are added separately.
        if (line.match) {
            if (line.match->kickedOff)
                text += " " + t.score + " " + stateName(line.match->state);
            text += " (row " + std::to_string(line.match->row) + ")";
        }
        lines.push_back(text);
    }
    return lines;
}

TEST(LiveTable, DartfordGoTopAndFallBackAsTheGoalsGoIn) {
    LeagueRound league;
    const LeagueTable before = parsed(league.table);
    Round round(league.reports, league.setup);
    ASSERT_EQ(round.size(), 4u);
    // The error is an optional. The text after << is evaluated only if the assertion fails, that
    // is when there is an error to dereference.
    for (size_t i = 0; i < 3; ++i)
        ASSERT_FALSE(round.row(i).error) << *round.row(i).error;
    ASSERT_TRUE(round.row(3).error) << "the empty report fails";

    struct Case {
        int minute;
        std::vector<std::string> table;
    };
    // The minutes must rise, because one round is played on from case to case. At 50 Dartford lead
    // 2-0: 6+3 points and +2+2 make 9 and +4, ahead of Ashford's 9 and 5-2 = +3. At 90 their 2-2
    // leaves 7 points, fourth again. Faversham drop a place at kick-off without playing:
    // Gillingham's goalless draw so far gives them 1 point too, with a better goal difference (0
    // against -6). Moves are measured against the table before the round, not against the previous
    // case.
    const std::vector<Case> cases = {
        {0,
         {"1 = Ashford Town P3 GD+5 9 (row 0)", "2 = Bexley United P3 GD+3 7 (row 2)",
          "3 = Cray Valley Paper Mills P3 GD+2 7 (row 1)", "4 = Dartford P3 GD+2 6 (row 1)",
          "5 = Erith P3 GD-2 3 (row 0)", "6 = Faversham P3 GD-6 1",
          "7 new Gillingham P0 GD0 0 (row 2)"}},
        // Kicked off: every match counts, at 0-0.
        {1,
         {"1 = Ashford Town P4 GD+5 10 0\u20130 drawing (row 0)",
          "2 = Bexley United P4 GD+3 8 0\u20130 drawing (row 2)",
          "3 = Cray Valley Paper Mills P4 GD+2 8 0\u20130 drawing (row 1)",
          "4 = Dartford P4 GD+2 7 0\u20130 drawing (row 1)",
          "5 = Erith P4 GD-2 4 0\u20130 drawing (row 0)",
          "6 new Gillingham P1 GD0 1 0\u20130 drawing (row 2)", "7 \u25bc Faversham P3 GD-6 1"}},
        {25,
         {"1 = Ashford Town P4 GD+4 9 0\u20131 losing (row 0)",
          "2 = Bexley United P4 GD+3 8 0\u20130 drawing (row 2)",
          "3 = Cray Valley Paper Mills P4 GD+2 8 0\u20130 drawing (row 1)",
          "4 = Dartford P4 GD+2 7 0\u20130 drawing (row 1)",
          "5 = Erith P4 GD-1 6 1\u20130 winning (row 0)",
          "6 new Gillingham P1 GD0 1 0\u20130 drawing (row 2)", "7 \u25bc Faversham P3 GD-6 1"}},
        {50,
         {"1 \u25b2 Dartford P4 GD+4 9 2\u20130 winning (row 1)",
          "2 \u25bc Ashford Town P4 GD+3 9 0\u20132 losing (row 0)",
          "3 \u25bc Bexley United P4 GD+3 8 0\u20130 drawing (row 2)",
          "4 \u25bc Cray Valley Paper Mills P4 GD0 7 0\u20132 losing (row 1)",
          "5 = Erith P4 GD0 6 2\u20130 winning (row 0)",
          "6 new Gillingham P1 GD0 1 0\u20130 drawing (row 2)", "7 \u25bc Faversham P3 GD-6 1"}},
        {90,
         {"1 = Ashford Town P4 GD+3 9 0\u20132 losing (row 0)",
          "2 = Bexley United P4 GD+3 8 0\u20130 drawing (row 2)",
          "3 = Cray Valley Paper Mills P4 GD+2 8 2\u20132 drawing (row 1)",
          "4 = Dartford P4 GD+2 7 2\u20132 drawing (row 1)",
          "5 = Erith P4 GD0 6 2\u20130 winning (row 0)",
          "6 new Gillingham P1 GD0 1 0\u20130 drawing (row 2)", "7 \u25bc Faversham P3 GD-6 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("minute " + std::to_string(c.minute));
        playTo(round, c.minute);
        const frontend::LiveTable live = frontend::liveTable(before, round);
        EXPECT_EQ(described(live), c.table);
        // Under way from kick-off to the end of play.
        for (const frontend::LiveStanding& line : live.teams)
            if (line.match) {
                // At minute 0 play has not begun and at 90 it is over, so both ends of the range
                // are left out. Teams without a match are passed over.
                EXPECT_EQ(line.match->live, c.minute > 0 && c.minute < 90) << line.standing.team;
            }
    }
    // Over: the table after the round is the one the results make, counted one by one.
    playTo(round, 200);
    ASSERT_EQ(round.phase(), RoundPhase::Over);
    // Adds the three results through addResult, a second way to the same table. The broken report
    // has no result to add. Comparing whole standings position by position checks figures and
    // order together.
    LeagueTable after = before;
    after.addResult("Erith", "Ashford Town", 2, 0);
    after.addResult("Dartford", "Cray Valley Paper Mills", 2, 2);
    after.addResult("Bexley United", "Gillingham", 0, 0);
    const frontend::LiveTable live = frontend::liveTable(before, round);
    ASSERT_EQ(live.teams.size(), after.teams.size());
    for (size_t i = 0; i < live.teams.size(); ++i) {
        EXPECT_EQ(live.teams[i].standing, after.teams[i]);
        if (live.teams[i].match) {
            EXPECT_FALSE(live.teams[i].match->live) << live.teams[i].standing.team;
        }
    }
}

// A match that went to penalties counts as the draw its score of play is, in its shoot-out
// and after it; a team of the round missing from an empty table is added.
TEST(LiveTable, AShootoutCountsAsTheDrawOfItsScoreOfPlay) {
    support::TempDir folder;
    folder.write("cup.txt", support::readFile(CORVANE_SAMPLES "/02-cup-tie-penalties.txt"));
    // The round starts from an empty table, so both sides are marked new. Level at 1-1 they have
    // one point and the same goals each, and the name puts ASH above MBU.
    Round round({folder.path("cup.txt")},
                support::installedSetup(CORVANE_FORMATS, CORVANE_SAMPLES));
    ASSERT_FALSE(round.row(0).error) << *round.row(0).error;
    playTo(round, 200);
    ASSERT_EQ(round.phase(), RoundPhase::Over);
    ASSERT_TRUE(round.row(0).match->shootoutMatch());
    EXPECT_EQ(described(frontend::liveTable({}, round)),
              (std::vector<std::string>{"1 new ASH P1 GD0 1 1\u20131 drawing (row 0)",
                                        "2 new MBU P1 GD0 1 1\u20131 drawing (row 0)"}));
}

// The table after the round on the command line: corvane-cli --table FILE REPORT...

struct Ran {
    // Stays -1 if the command could not be started or did not exit normally, which no expected
    // status equals.
    int status = -1;
    std::string out, err;
};

std::string quoted(const std::string& word) {
    // Wraps a word in single quotes, within which the shell takes all characters literally. A
    // quote inside has to close the string, be escaped and open it again: it's becomes 'it'\''s'.
    // Report names such as "1 erith.txt" hold blanks, so unquoted they would reach the program as
    // two words.
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

/// corvane-cli with its words, standard input from /dev/null; its output and errors apart.
Ran cli(const std::vector<std::string>& args, const support::TempDir& dir) {
    // popen gives one pipe, which carries standard output; the errors go to a file so that the two
    // can be compared apart. The shell creates stderr.txt before the program starts, so `dir`
    // already holds one more .txt file while the program runs.
    const std::string errors = dir.path("stderr.txt");
    std::string command = quoted(CORVANE_CLI_EXE);
    for (const std::string& a : args)
        command += " " + quoted(a);
    command += " </dev/null 2>" + quoted(errors);
    Ran r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    char buffer[4096];
    // Reads until the pipe ends, in chunks that are appended by length, so the output may be of
    // any size. It has to be drained before the wait below: a program blocked on a full pipe would
    // not end.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        r.out.append(buffer, n);
    // pclose waits for the command to finish. The error file is read after it, when it is
    // complete.
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = support::readFile(errors);
    return r;
}

/// The table after LeagueRound's three results: 2-0, 2-2 and 0-0.
std::string tableAfterTheRound() {
    // Written out by hand and not made with addResult, so that the program's output is compared
    // with figures from outside the code under test. Dartford, for example, go from 3 2 0 1 5 3 to
    // 4 2 1 1 7 5 with their 2-2. Gillingham and Faversham both have 1 point; a difference of 0
    // against -6 puts Gillingham first.
    return Heading + row(1, "Ashford Town", 4, 3, 0, 1, 6, 3) +
           row(2, "Bexley United", 4, 2, 2, 0, 5, 2) +
           row(3, "Cray Valley Paper Mills", 4, 2, 2, 0, 6, 4) +
           row(4, "Dartford", 4, 2, 1, 1, 7, 5) + row(5, "Erith", 4, 2, 0, 2, 5, 5) +
           row(6, "Gillingham", 1, 0, 1, 0, 0, 0) + row(7, "Faversham", 3, 0, 1, 2, 1, 7);
}

TEST(TableOnTheCommandLine, TheTableAfterTheRoundGoesToStandardOutputOrAFile) {
    LeagueRound league;
    const std::string table = league.folder.write("table.txt", league.table);
    // The order matters further down: the four words before the reports fix where the table is
    // inserted again, and the broken report comes last so that it can be dropped.
    std::vector<std::string> args{"--dictionary", league.folder.path("userdict.stat"), "--table",
                                  table};
    args.insert(args.end(), league.reports.begin(), league.reports.end());

    // The report that cannot be opened is told, counts nothing, and the status says so.
    const Ran out = cli(args, league.folder);
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.out, tableAfterTheRound());
    // rfind with position 0 looks for the text at the very start only, so a result of 0 means that
    // the errors begin with it. What follows the message is left open.
    EXPECT_EQ(out.err.rfind("corvane: " + league.folder.path("4 broken.txt") +
                                ": List index out of bounds",
                            0),
              0u)
        << out.err;
    EXPECT_EQ(support::readFile(table), league.table) << "the table read is left as it was";

    // The three that play: status 0.
    std::vector<std::string> good(args.begin(), args.end() - 1);
    // Drops the last word, the broken report, leaving the three that can be played.
    EXPECT_EQ(cli(good, league.folder).status, 0);
    // The table among the reports, as round/*.txt names it, is no report of the round.
    std::vector<std::string> withTheTable = good;
    // Position 4 is just after the table's path, so the table's file is also the first of the
    // reports.
    withTheTable.insert(withTheTable.begin() + 4, table);
    const Ran globbed = cli(withTheTable, league.folder);
    EXPECT_EQ(globbed.status, 0) << globbed.err;
    EXPECT_EQ(globbed.err, "");
    EXPECT_EQ(globbed.out, tableAfterTheRound());

    struct Case {
        const char* name;
        std::string output; // -o
        std::string file;   // where the table goes ("" for standard output)
    };
    // The last case overwrites the table that every run here reads, so it must stay last; an
    // earlier place would make the following cases count the round twice.
    const std::vector<Case> cases = {
        {"-o - is standard output", "-", ""},
        {"a new file", league.folder.path("after.txt"), league.folder.path("after.txt")},
        {"a link to a file, whose target is replaced", league.folder.path("link.txt"),
         league.folder.path("target.txt")},
        {"the table itself, replaced whole (last: the next run reads it)", table, table},
    };
    league.folder.write("target.txt", "old");
    std::filesystem::create_symlink(league.folder.path("target.txt"),
                                    league.folder.path("link.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> withOutput = good;
        withOutput.insert(withOutput.end(), {"-o", c.output});
        const Ran r = cli(withOutput, league.folder);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // With a file to write to, standard output must stay empty, so the table goes to one place
        // and never to both.
        EXPECT_EQ(r.out, c.file.empty() ? tableAfterTheRound() : "");
        if (!c.file.empty()) {
            EXPECT_EQ(support::readFile(c.file), tableAfterTheRound());
        }
    }
    // The table went into the file the link points to. Had the link itself been replaced, it would
    // now be a plain file and target.txt would still hold "old".
    EXPECT_TRUE(std::filesystem::is_symlink(league.folder.path("link.txt")));

    // The table written over the one read: played again, the round counts twice.
    const Ran twice = cli(good, league.folder);
    // The table read is now the one after the round, so each match is added again: Gillingham go
    // from 1 played to 2, and Dartford from 4 to 5.
    const LeagueTable again = parsed(twice.out);
    ASSERT_NE(again.find("Gillingham"), nullptr);
    EXPECT_EQ(again.find("Gillingham")->played, 2);
    EXPECT_EQ(again.find("Dartford")->played, 5);
}

TEST(TableOnTheCommandLine, ATableThatCannotBeReadWritesNothing) {
    LeagueRound league;
    const std::string bad =
        league.folder.write("table.txt", Heading + row(1, "Ashford Town", 3, 3, 0, 0, 6, 1) +
                                             "\n2    Bexley United   3 2 1\n");
    const std::string after = league.folder.path("after.txt");
    const Ran r = cli({"--dictionary", league.folder.path("userdict.stat"), "--table", bad,
                       league.reports.front(), "-o", after},
                      league.folder);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "corvane: the table " + bad + ", line 5: it does not end in eight numbers\n");
    // The output must not even be created, and the unreadable table must be left byte for byte as
    // it was.
    EXPECT_FALSE(std::filesystem::exists(after));
    EXPECT_EQ(support::readFile(bad), Heading + row(1, "Ashford Town", 3, 3, 0, 0, 6, 1) +
                                          "\n2    Bexley United   3 2 1\n");
}

TEST(TableOnTheCommandLine, AMissingTableStartsFromNoneAndAShootoutIsADraw) {
    support::TempDir dir;
    const Ran r = cli({"--table", dir.path("none.txt"), CORVANE_SAMPLES "/02-cup-tie-penalties.txt",
                       CORVANE_SAMPLES "/01-derby-decided-in-play.txt"},
                      dir);
    EXPECT_EQ(r.status, 0) << r.err;
    // The derby: 2-1 to its home side (as its summary says); the cup tie 1-1 on play.
    const LeagueTable table = parsed(r.out);
    // Two matches give four different teams. The cup tie's two share its 1-1 draw with a point
    // each, and the derby's winner leads with 3 points.
    ASSERT_EQ(table.teams.size(), 4u) << r.out;
    for (const char* team : {"ASH", "MBU"}) {
        ASSERT_NE(table.find(team), nullptr) << team;
        EXPECT_EQ(*table.find(team), (Standing{team, 1, 0, 1, 0, 1, 1}));
    }
    EXPECT_EQ(table.teams.front().points(), 3) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir.path("none.txt"))) << "nothing written but -o";

    // A file that cannot be written is told, with status 1.
    const std::string nowhere = dir.path("no such folder/table.txt");
    // The folder in the path does not exist, so the file cannot be created. The reason after the
    // path is left out of the comparison and just the start of the message is checked.
    const Ran unwritten = cli({"--table", dir.path("none.txt"),
                               CORVANE_SAMPLES "/01-derby-decided-in-play.txt", "-o", nowhere},
                              dir);
    EXPECT_EQ(unwritten.status, 1);
    EXPECT_EQ(unwritten.out, "");
    EXPECT_EQ(unwritten.err.rfind("corvane: cannot write " + nowhere + ": ", 0), 0u)
        << unwritten.err;
}

// A report whose side has no name counts nothing: the table could not name the team.
TEST(TableOnTheCommandLine, AMatchWithANamelessSideCountsNothing) {
    LeagueRound league;
    // Faversham win this match 1-0 away, so a mistaken count would show: they would have four
    // games and more points than before. The good report beside it makes sure that the rest of the
    // round is still counted.
    const std::string nameless =
        league.folder.write("5 nameless.txt", matchReport("", "Faversham", {goal(10, "0", "1")}));
    const Ran r =
        cli({"--dictionary", league.folder.path("userdict.stat"), "--table",
             league.folder.write("table.txt", league.table), nameless, league.reports.front()},
            league.folder);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "corvane: " + nameless +
                         ": It names no team on one side: the match counts nothing.\n");
    LeagueTable expected = parsed(league.table);
    expected.addResult("Erith", "Ashford Town", 2, 0);
    EXPECT_EQ(r.out, frontend::leagueTableText(expected)) << "Faversham's win is not counted";

    // Nor does the live table count it.
    Round round({nameless}, league.setup);
    ASSERT_FALSE(round.row(0).error) << *round.row(0).error;
    playTo(round, 200);
    const frontend::LiveTable live = frontend::liveTable(parsed(league.table), round);
    // Six teams means that no team with an empty name was added, and three games each that
    // Faversham were not credited. The report itself opens without error; it is the table that
    // passes it over.
    ASSERT_EQ(live.teams.size(), 6u);
    for (const frontend::LiveStanding& line : live.teams)
        EXPECT_EQ(line.standing.played, 3) << line.standing.team;
}

TEST(TableOnTheCommandLine, UsageErrorsAndAnOutputThatIsAReport) {
    support::TempDir dir;
    const std::string report =
        dir.write("r.txt", support::readFile(CORVANE_SAMPLES "/01-derby-decided-in-play.txt"));
    struct Case {
        std::vector<std::string> args;
        std::string error; // the start of the one line
    };
    // Wrong usage ends with status 2, apart from the 1 of a run that failed. t.txt and u.txt are
    // never created, and the errors are about the words and not about missing files. In the last
    // case the output is one of the reports, which must be refused before it is overwritten; the
    // check after the loop confirms it.
    const std::vector<Case> cases = {
        {{"--table", "t.txt"}, "corvane-cli: --table needs at least one report"},
        {{"--table"}, "corvane-cli: --table needs an argument"},
        {{"--table", "t.txt", "--table", "u.txt", report}, "corvane-cli: --table given twice"},
        {{"--table", "t.txt", "--summary", report}, "corvane-cli: --table with reports goes alone"},
        {{"--table", "t.txt", "--tty", report}, "corvane-cli: --table with reports goes alone"},
        {{"--table", "t.txt", "--round", dir.path("")}, "corvane-cli: this program has no windows"},
        {{"--summary", report, "-o", "x.txt"},
         "corvane-cli: -o goes with --html, --table or --radio"},
        {{"--table", "t.txt", report, "-o", report}, "corvane: -o " + report + " is the input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " ... " + c.args.back());
        const Ran r = cli(c.args, dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
        // Exactly one newline means one message, ended properly, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_EQ(support::readFile(report),
              support::readFile(CORVANE_SAMPLES "/01-derby-decided-in-play.txt"));
}

// The live table in the terminal round.

std::vector<std::string> screenLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The screen's lines that hold `text`, trailing spaces cut.
std::vector<std::string> linesHolding(const std::string& screen, const std::string& text) {
    // Works on a copy of each line, as the trailing blanks are cut after the match. Leading blanks
    // stay, so expected lines have to include the margin.
    std::vector<std::string> found;
    for (std::string line : screenLines(screen)) {
        if (line.find(text) == std::string::npos)
            continue;
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        found.push_back(line);
    }
    return found;
}

/// The live table's line of `team` on the screen (a line that begins with a place), trailing
/// spaces cut; "" when there is none.
std::string tableLineOf(const std::string& screen, const std::string& team) {
    // A team may also be named in its match's line, so the first character other than a blank has
    // to be a digit, the place. The blanks around the name keep a longer name from matching, and
    // the search comes before the trailing blanks are cut. The cast is needed because isdigit is
    // undefined for negative values, which bytes of UTF-8 text can be where char is signed. It
    // suits the layout with the table below the matches, where a table line begins with its place.
    for (std::string line : screenLines(screen)) {
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[first])) ||
            line.find(" " + team + " ") == std::string::npos)
            continue;
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        return line;
    }
    return "";
}

/// A live table's line as the terminal writes it: place, move (one column for an arrow),
/// team, P, GD, Pts and the live score.
std::string tableRow(int place, const std::string& move, const std::string& team, int played,
                     const std::string& goalDifference, int points, const std::string& score = "") {
    // An arrow is one column on the screen but three bytes in UTF-8, so a printf width, which
    // counts bytes, would pad it wrongly. The columns are counted here and filled up to three by
    // hand: "new" gets no blank, an arrow two and no move three. The name's width of 20 is counted
    // in bytes as well, which fits the plain names used here.
    const size_t moveColumns = move == "new" ? 3 : move.empty() ? 0 : 1;
    char head[8], rest[64];
    std::snprintf(head, sizeof head, "%3d ", place);
    std::snprintf(rest, sizeof rest, " %-20s %3d %4s %4d", team.c_str(), played,
                  goalDifference.c_str(), points);
    std::string line = head + move + std::string(3 - moveColumns, ' ') + rest;
    return score.empty() ? line : line + "  " + score;
}

bool titleEndsIn(const std::string& screen, const std::string& clock) {
    const std::string title = screen.substr(0, screen.find('\n'));
    // Finds the last character that is not a blank, since the title may be padded to the screen's
    // width. A blank title gives npos and false. The length is checked before the subtraction,
    // which would wrap around for a title shorter than the clock.
    size_t end = title.find_last_not_of(' ');
    return end != std::string::npos && end + 1 >= clock.size() &&
           title.compare(end + 1 - clock.size(), clock.size(), clock) == 0;
}

std::string roundCommand(const LeagueRound& league, const std::string& more = "") {
    // NO_COLOR asks the program for plain text, so the lines can be compared as they stand. `more`
    // is appended unquoted and has to bring its own leading blank and quotes.
    return std::string("NO_COLOR=1 '") + CORVANE_CLI_EXE + "' --dictionary '" +
           league.folder.path("userdict.stat") + "' --tty --round '" + league.folder.path("") +
           "'" + more;
}

// 80 columns: the table below the matches. At half time Dartford, fourth, stand top; at the
// end they are fourth again.
TEST(TableInTheTerminalRound, BelowTheMatchesDartfordGoTopAndFallBack) {
    LeagueRound league;
    league.folder.write("table.txt", league.table);
    support::Tmux tmux(roundCommand(league), 80, 24);
    ASSERT_TRUE(tmux.waitFor("Space: Kick Off")) << tmux.screen();
    // Before kick-off: the table as it was, Gillingham new at the foot; under the matches.
    std::vector<std::string> screen = screenLines(tmux.screen());
    // The fixed rows are counted from the top: matches on 2 to 5, a blank line on 6, the heading
    // on 7 and the seven teams on 8 to 14. The size is asserted first because the rows are then
    // indexed.
    ASSERT_GE(screen.size(), 18u);
    EXPECT_NE(screen[5].find("4 broken.txt"), std::string::npos) << tmux.screen();
    EXPECT_EQ(screen[6].find_first_not_of(' '), std::string::npos) << screen[6];
    EXPECT_NE(screen[7].find("#     Team"), std::string::npos) << tmux.screen();
    EXPECT_NE(screen[8].find("  1     Ashford Town"), std::string::npos) << tmux.screen();
    EXPECT_NE(screen[14].find("  7 new Gillingham"), std::string::npos) << tmux.screen();

    tmux.keys("Right Right Space");
    ASSERT_TRUE(tmux.waitFor([](const std::string& s) { return titleEndsIn(s, "HT"); }))
        << tmux.screen();
    const std::string halfTime = tmux.screen();
    // The leading blank is the margin of the live screen. The same line has none once the program
    // has ended, as the last check of this test shows.
    EXPECT_EQ(tableLineOf(halfTime, "Dartford"),
              " " + tableRow(1, "\u25b2", "Dartford", 4, "+4", 9, "2\u20130"))
        << halfTime;
    EXPECT_EQ(tableLineOf(halfTime, "Ashford Town"),
              " " + tableRow(2, "\u25bc", "Ashford Town", 4, "+3", 9, "0\u20132"))
        << halfTime;
    // The full name has 23 characters and its column 20, so it is cut to 19 and a "~".
    EXPECT_EQ(tableLineOf(halfTime, "Cray Valley Paper M~"),
              " " + tableRow(4, "\u25bc", "Cray Valley Paper M~", 4, "0", 7, "0\u20132"))
        << "a name cut to its column: " << halfTime;
    tmux.keys("Space");
    ASSERT_TRUE(tmux.waitFor([](const std::string& s) { return titleEndsIn(s, "FT"); }))
        << tmux.screen();
    const std::string end = tmux.screen();
    EXPECT_EQ(tableLineOf(end, "Dartford"),
              " " + tableRow(4, "", "Dartford", 4, "+2", 7, "2\u20132"))
        << end;
    EXPECT_EQ(tableLineOf(end, "Faversham"), " " + tableRow(7, "\u25bc", "Faversham", 3, "-6", 1))
        << end;
    tmux.keys("q");
    // The matches and the table stay written; a report failed, so the status is 1.
    ASSERT_TRUE(tmux.waitFor("EXITED 1")) << tmux.screen();
    EXPECT_EQ(tableLineOf(tmux.screen(), "Ashford Town"),
              tableRow(1, "", "Ashford Town", 4, "+3", 9, "0\u20132"))
        << tmux.screen();
}

// A wide terminal: the table beside the matches, after a rule, its heading on the first
// match's line.
TEST(TableInTheTerminalRound, BesideTheMatchesOnAWideTerminal) {
    LeagueRound league;
    league.folder.write("table.txt", league.table);
    support::Tmux tmux(roundCommand(league), 140, 24);
    ASSERT_TRUE(tmux.waitFor("Space: Kick Off")) << tmux.screen();
    const std::vector<std::string> screen = screenLines(tmux.screen());
    ASSERT_GE(screen.size(), 12u);
    // Four matches stand beside a heading and seven teams, so the rule has to run on from row 6 to
    // row 9, where there are no more matches on the left.
    for (size_t i = 2; i < 10; ++i) {
        SCOPED_TRACE(screen[i]);
        EXPECT_NE(screen[i].find(" | "), std::string::npos);
    }
    EXPECT_NE(screen[2].find("Erith"), std::string::npos);
    EXPECT_NE(screen[2].find("#     Team"), std::string::npos);
    EXPECT_NE(screen[3].find("  1     Ashford Town"), std::string::npos);
    EXPECT_NE(screen[5].find("4 broken.txt"), std::string::npos);
    EXPECT_NE(screen[9].find("  7 new Gillingham"), std::string::npos);
    EXPECT_EQ(tmux.screen().find("Up/Down"), std::string::npos) << "nothing to scroll";
    tmux.keys("q");
    ASSERT_TRUE(tmux.waitFor("EXITED 1")) << tmux.screen();
}

// A low terminal: the table below the matches scrolls with them.
TEST(TableInTheTerminalRound, TheTableBelowScrollsWithTheMatches) {
    LeagueRound league;
    league.folder.write("table.txt", league.table);
    support::Tmux tmux(roundCommand(league), 80, 12); // seven lines of matches and table
    // The 13 lines are four matches, a blank, the heading and seven teams. Seven fit at a time, so
    // the view at first ends with Ashford Town, and Faversham are out of sight.
    ASSERT_TRUE(tmux.waitFor("Up/Down: lines 1-7 of 13")) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("Faversham"), std::string::npos);
    tmux.keys("Down Down Down Down Down Down Down Down");
    ASSERT_TRUE(tmux.waitFor("Up/Down: lines 7-13 of 13")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("  7 new Gillingham"), std::string::npos) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("broken.txt"), std::string::npos) << "the matches scrolled away";
    tmux.keys("q");
    ASSERT_TRUE(tmux.waitFor("EXITED 1")) << tmux.screen();
}

// --table names the file; one that cannot be read is told once in the status line, and the
// round plays without a table.
TEST(TableInTheTerminalRound, ATableThatCannotBeReadIsToldAndTheRoundPlaysWithoutIt) {
    LeagueRound league;
    league.folder.write("table.txt", league.table); // passed over: --table names another
    const std::string bad = league.folder.write("other.txt", Heading + "1 Ashford Town 3\n");
    support::Tmux tmux(roundCommand(league, " --table '" + bad + "'"), 80, 24);
    ASSERT_TRUE(tmux.waitFor("Space: Kick Off")) << tmux.screen();
    const std::string screen = tmux.screen();
    // Comparing the whole list checks that the problem is shown on one line only. The file is
    // named without its folder here, while corvane-cli --table gives the full path.
    EXPECT_EQ(linesHolding(screen, "No table"),
              (std::vector<std::string>{
                  " No table: other.txt, line 3: it does not end in eight numbers"}))
        << screen;
    EXPECT_EQ(screen.find("#     Team"), std::string::npos) << "no table: " << screen;
    EXPECT_EQ(screen.find("\n other.txt"), std::string::npos) << "the table is no report";
    tmux.keys("Right Right Space");
    ASSERT_TRUE(tmux.waitFor([](const std::string& s) { return titleEndsIn(s, "HT"); }))
        << tmux.screen();
    tmux.keys("q");
    ASSERT_TRUE(tmux.waitFor("EXITED 1")) << tmux.screen();

    // Without a terminal, the problem is the log's first line.
    const Ran log = cli({"--dictionary", league.folder.path("userdict.stat"), "--tty", "--round",
                         league.folder.path(""), "--table", bad},
                        league.folder);
    EXPECT_EQ(log.status, 1);
    // Only the first line of the output is compared, so what the log says about the matches may
    // change without touching this test.
    EXPECT_EQ(log.out.substr(0, log.out.find('\n')),
              "table: No table: other.txt, line 3: it does not end in eight numbers");
}

// --table naming a file not there yet: the round's teams only, every one new.
TEST(TableInTheTerminalRound, ATableNotThereYetHoldsTheRoundsTeams) {
    LeagueRound league;
    support::Tmux tmux(roundCommand(league, " --table '" + league.folder.path("new.txt") + "'"), 80,
                       24);
    ASSERT_TRUE(tmux.waitFor("Space: Kick Off")) << tmux.screen();
    const std::string screen = tmux.screen();
    // Three playable matches bring six teams, each marked new because there is no table to compare
    // with. The broken report adds none, and Faversham, known only from league.table, must not
    // appear.
    EXPECT_EQ(linesHolding(screen, " new ").size(), 6u) << screen;
    EXPECT_EQ(screen.find("Faversham"), std::string::npos) << screen;
    tmux.keys("q");
    ASSERT_TRUE(tmux.waitFor("EXITED 1")) << tmux.screen();
    // Playing the round does not create the table's file, even though --table names it.
    EXPECT_FALSE(std::filesystem::exists(league.folder.path("new.txt")));
}

} // namespace
