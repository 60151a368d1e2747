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

// The live table.

using frontend::Round;
using frontend::RoundPhase;

/// A goal line and the score line after it.
std::vector<std::string> goal(int minute, const std::string& home, const std::string& away) {
    return {support::minuteLine(minute, "XXX", "GOAL! A_Home01 scores."),
            support::plainLine("Score: " + home + "-" + away)};
}

/// A hand-written report of `home` against `away` with the goal lines given, half time at 45'
/// and play over at 90'.
std::string matchReport(const std::string& home, const std::string& away,
                        const std::vector<std::vector<std::string>>& goals) {
    support::TestReport report;
    report.homeTeam = home;
    report.awayTeam = away;
    report.commentary = {support::minuteLine(1, "XXX", "Kick off.")};
    bool halfTime = false;
    for (const auto& lines : goals) {
        if (!halfTime && lines.front().compare(5, 2, "45") > 0) {
            report.commentary.push_back(support::minuteLine(45, "XXX", "Half time"));
            halfTime = true;
        }
        report.commentary.insert(report.commentary.end(), lines.begin(), lines.end());
    }
    if (!halfTime)
        report.commentary.push_back(support::minuteLine(45, "XXX", "Half time"));
    report.commentary.push_back(support::minuteLine(90, "XXX", "The last kick."));
    return support::buildReport(report);
}

/// A round of three matches and a report that cannot be opened, with the table before it:
/// Dartford, fourth, go top at 2-0 up and fall back to fourth when Cray Valley draw level.
struct LeagueRound {
    LeagueRound() {
        folder.write("userdict.stat", support::TestDictionary);
        folder.write("1 erith.txt", matchReport("Erith", "Ashford Town",
                                                {goal(20, "1", "0"), goal(35, "2", "0")}));
        folder.write("2 dartford.txt", matchReport("Dartford", "Cray Valley Paper Mills",
                                                   {goal(30, "1", "0"), goal(40, "2", "0"),
                                                    goal(60, "2", "1"), goal(75, "2", "2")}));
        folder.write("3 bexley.txt", matchReport("Bexley United", "Gillingham", {}));
        folder.write("4 broken.txt", "");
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
    std::string table;
    match::Setup setup;
    std::vector<std::string> reports;
};

/// Plays the round on to its minute `minute` (or its end), Continue pressed at half time;
/// minute 0 leaves a round not yet kicked off as it is.
void playTo(Round& round, int minute) {
    if (round.phase() == RoundPhase::Ready && minute > 0)
        round.pressPlay();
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
    return "?";
}

/// Each line of the live table in words: "1 ▲ Dartford P4 GD+4 9 2–0 winning (row 1)".
std::vector<std::string> described(const frontend::LiveTable& live) {
    std::vector<std::string> lines;
    for (const frontend::LiveStanding& line : live.teams) {
        const auto t =
            frontend::liveStandingText(line, [](std::string_view s) { return std::string(s); });
        std::string text = t.place + " " + (t.move.empty() ? "=" : t.move) + " " + t.team + " P" +
                           t.played + " GD" + t.goalDifference + " " + t.points;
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
    for (size_t i = 0; i < 3; ++i)
        ASSERT_FALSE(round.row(i).error) << *round.row(i).error;
    ASSERT_TRUE(round.row(3).error) << "the empty report fails";

    struct Case {
        int minute;
        std::vector<std::string> table;
    };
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
        EXPECT_EQ(described(frontend::liveTable(before, round)), c.table);
    }
    // Over: the table after the round is the one the results make, counted one by one.
    playTo(round, 200);
    ASSERT_EQ(round.phase(), RoundPhase::Over);
    LeagueTable after = before;
    after.addResult("Erith", "Ashford Town", 2, 0);
    after.addResult("Dartford", "Cray Valley Paper Mills", 2, 2);
    after.addResult("Bexley United", "Gillingham", 0, 0);
    const frontend::LiveTable live = frontend::liveTable(before, round);
    ASSERT_EQ(live.teams.size(), after.teams.size());
    for (size_t i = 0; i < live.teams.size(); ++i)
        EXPECT_EQ(live.teams[i].standing, after.teams[i]);
}

// A match that went to penalties counts as the draw its score of play is, in its shoot-out
// and after it; a team of the round missing from an empty table is added.
TEST(LiveTable, AShootoutCountsAsTheDrawOfItsScoreOfPlay) {
    support::TempDir folder;
    folder.write("cup.txt", support::readFile(CORVANE_SAMPLES "/02-cup-tie-penalties.txt"));
    std::ostringstream ignored;
    match::Setup setup;
    setup.formats = match::loadInstalledFormats({CORVANE_FORMATS}, ignored);
    setup.programFolder = CORVANE_SAMPLES;
    Round round({folder.path("cup.txt")}, setup);
    ASSERT_FALSE(round.row(0).error) << *round.row(0).error;
    playTo(round, 200);
    ASSERT_EQ(round.phase(), RoundPhase::Over);
    ASSERT_TRUE(round.row(0).match->shootoutMatch());
    EXPECT_EQ(described(frontend::liveTable({}, round)),
              (std::vector<std::string>{"1 new ASH P1 GD0 1 1\u20131 drawing (row 0)",
                                        "2 new MBU P1 GD0 1 1\u20131 drawing (row 0)"}));
}

} // namespace
