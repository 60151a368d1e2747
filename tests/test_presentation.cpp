// Presenting a replayed line: the commentary and minute, the flashes, the score,
// the scorer and substitution entries, and the half-time stop.

#include "TestSupport.h"

#include "match/Match.h"
#include "match/MatchState.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>

namespace {

using support::minuteLine;
using support::plainLine;

// A replay of a report built around the given commentary, started with "Kick Off".
class PresentationTest : public testing::Test {
protected:
    void kickOff(const support::ReportSpec& match) {
        prog.reset(); // one program at a time
        prog = std::make_unique<support::TestProgram>(
            dir.write("userdict.stat", support::TestDictionary));
        prog->open(dir.write("report.txt", support::buildReport(match)));
        prog->f1().SpeedButton2->press();
        ASSERT_TRUE(prog->f1().Timer1->enabled());
    }
    void kickOff(const std::vector<std::string>& commentary) {
        support::ReportSpec match;
        match.commentary = commentary;
        kickOff(match);
    }
    std::vector<support::HandlerRun> ticks() const { return prog->runsOf("Form1.Timer1Timer"); }
    TForm1& f1() { return prog->f1(); }

    support::TempDir dir;
    std::unique_ptr<support::TestProgram> prog;
};

// What a tick showed at once, one text per repaint or wait.
std::vector<std::string> shown(const support::HandlerRun& run) {
    std::vector<std::string> out;
    for (const support::Paint& p : run.paints)
        out.push_back(p.control.empty()
                          ? "sleep " + std::to_string(p.sleep)
                          : p.control + " " + p.color.name().toStdString() + " " + p.caption);
    return out;
}

const std::string Silver = "#c0c0c0";

TEST(SquadName, IsTheFirstFourteenCharactersUpToTheirFirstSpace) {
    const std::pair<std::string, std::string> cases[] = {
        {"A_Home01        squad", "A_Home01"},
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKLM OP", "ABCDEFGHIJKLM"},
        {"Jo Smith", "Jo"},
        {" leading space", ""},
        {"", ""},
    };
    for (const auto& [line, name] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(match::SquadName(line), name);
    }
}

TEST_F(PresentationTest, CommentaryAndMinuteComeFromFixedColumns) {
    struct Case {
        std::string line;
        std::vector<std::string> shown;
    };
    const std::string longText = std::string(99, 'x') + "yz";
    const Case cases[] = {
        {minuteLine(4, "HAW", "Early pressure."),
         {"Label4 " + Silver + " Early pressure.", "Label9 " + Silver + "  4"}},
        {"Min. 7", {"Label4 " + Silver + " ", "Label9 " + Silver + " 7"}},
        {"Min.", {"Label4 " + Silver + " ", "Label9 " + Silver + " "}},
        {"Short line.", {"Label4 " + Silver + " "}},
        {plainLine(longText), {"Label4 " + Silver + " " + longText.substr(0, 100)}},
    };
    std::vector<std::string> commentary;
    for (const Case& c : cases)
        commentary.push_back(c.line);
    commentary.push_back(plainLine("The last line of play."));
    kickOff(commentary);
    prog->run();
    const auto runs = ticks();
    ASSERT_EQ(runs.size(), commentary.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(shown(runs[i]), cases[i].shown);
    }
}

TEST_F(PresentationTest, CardsFlashBeforeTheGoalAndEndInSilver) {
    kickOff({minuteLine(30, "HAW", "A_Home01 booked, then sent off, then GOAL!"),
             plainLine("Score: HAW 1-0 GRN"), plainLine("Play restarts.")});
    prog->wait(1000);
    const std::string text = "A_Home01 booked, then sent off, then GOAL!";
    std::vector<std::string> expected = {
        "Label4 " + Silver + " " + text, "Label9 " + Silver + " 30",
        "Label4 #ffff00 " + text,        "sleep 1300",
        "Label4 #ff0000 " + text,        "sleep 1300"};
    for (int i = 0; i < 15; ++i)
        expected.insert(expected.end(), {"Label4 #ff0000 " + text, "sleep 50",
                                         "Label4 #ffff00 " + text, "sleep 50"});
    ASSERT_EQ(ticks().size(), 1u);
    EXPECT_EQ(shown(ticks()[0]), expected);
    EXPECT_EQ(f1().Label4->color(), QColor(192, 192, 192));
    EXPECT_EQ(prog->now(), 1000 + 2 * 1300 + 1500);

    prog->run();
    EXPECT_EQ(shown(ticks()[1]).front(), "Label4 " + Silver + " Score: HAW 1-0 GRN");
}

TEST_F(PresentationTest, ScoreIsTheNumberOnEachSideOfTheFirstDash) {
    struct Case {
        const char* what;
        std::vector<std::string> after; // the lines after the goal line
        std::string home, away;
        bool credited;
    };
    const Case cases[] = {
        {"next line", {plainLine("Score: HAW 2-1 GRN")}, "2", "1", true},
        {"ten goals", {plainLine("Score: HAW 10-2 GRN")}, "10", "2", true},
        {"spaced dash", {plainLine("Score: HAW 2 - 1 GRN")}, " ", " ", true},
        {"first dash decides", {plainLine("Score: 3-1 (2-0)")}, "3", "1", true},
        {"dash in column 1", {"-4 to the visitors"}, "", "4", true},
        {"dash ends the line", {plainLine("Score: 5-")}, "5", "", true},
        {"fourth line after",
         {plainLine("A"), plainLine("B"), plainLine("C"), plainLine("3-0")},
         "3",
         "0",
         true},
        {"fifth line after",
         {plainLine("A"), plainLine("B"), plainLine("C"), plainLine("D"), plainLine("3-0")},
         "0",
         "0",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> commentary = {minuteLine(17, "HAW", "GOAL! A_Home01 scores.")};
        commentary.insert(commentary.end(), c.after.begin(), c.after.end());
        kickOff(commentary);
        prog->run();
        EXPECT_EQ(f1().Label7->caption(), c.home);
        EXPECT_EQ(f1().Label8->caption(), c.away);
        EXPECT_EQ(f1().Label5->caption(), c.credited ? "A_Home01 (17)\n" : "");
        EXPECT_EQ(f1().Label6->caption(), "");
        EXPECT_EQ(ticks()[0].sleptMs(), 1500); // the goal flashes either way
    }
}

TEST_F(PresentationTest, ScorerIsCreditedWithTheMinuteShown) {
    kickOff({minuteLine(5, "HAW", "Kick off."), minuteLine(17, "HAW", "GOAL! A_Home01 scores."),
             plainLine("Score: HAW 1-0 GRN"), plainLine("GOAL! b_Away02 equalises."),
             plainLine("Score: HAW 1-1 GRN"), minuteLine(40, "GRN", "c_Away03 tries his luck."),
             plainLine("GOAL! Deflected in off the post."), plainLine("Score: HAW 1-2 GRN")});
    prog->run();
    EXPECT_EQ(f1().Label5->caption(), "A_Home01 (17)\n");
    // A goal line without a name is credited to the last name read.
    EXPECT_EQ(f1().Label6->caption(), "b_Away02 (17)\nc_Away03 (40)\n");
    EXPECT_EQ(f1().Label7->caption(), "1");
    EXPECT_EQ(f1().Label8->caption(), "2");
    EXPECT_EQ(prog->match().state().HomeGoals, "1");
    EXPECT_EQ(prog->match().state().AwayGoals, "2");
}

TEST_F(PresentationTest, ScorerIsCreditedOncePerSquadLineThatNamesHim) {
    support::ReportSpec match;
    match.commentary = {
        minuteLine(17, "HAW", "GOAL! A_Home01 scores."), plainLine("Score: HAW 1-0 GRN"),
        minuteLine(20, "HAW", "GOAL! _ nobody in particular."), plainLine("Score: HAW 2-0 GRN")};
    match.homeSquad[5] = "F_Home06        cousin of A_Home01";
    match.awaySquad[2] = "c_Away03        ex A_Home01";
    kickOff(match);
    prog->run();
    EXPECT_EQ(f1().Label5->caption(), "A_Home01 (17)\nA_Home01 (17)\n");
    EXPECT_EQ(f1().Label6->caption(), "A_Home01 (17)\n");
    // An empty name credits nobody, though the score still moves.
    EXPECT_EQ(prog->match().state().PlayerToken, "");
    EXPECT_EQ(f1().Label7->caption(), "2");
}

TEST_F(PresentationTest, SubstitutionEntersBothNamesOnTheSideOfItsTeamCode) {
    struct Case {
        const char* what;
        std::string homeTeam;
        std::string line;
        std::string home, away;
    };
    const Case cases[] = {
        {"home", "HAW", minuteLine(52, "HAW", "Substitution: L_Home12 on for C_Home03"),
         "L_Home12->C_Home03 (52)\n", ""},
        {"away", "HAW", minuteLine(60, "GRN", "Substitution: m_Away13 on for b_Away02"), "",
         "m_Away13->b_Away02 (60)\n"},
        {"later squad line wins", "HAW",
         minuteLine(61, "HAW", "Substitution: L_Home12 on for D_Home04, B_Home02 moves"),
         "L_Home12->D_Home04 (61)\n", ""},
        {"only a substitute named", "HAW", minuteLine(63, "HAW", "Substitution: N_Home14 on"),
         "N_Home14-> (63)\n", ""},
        {"nobody named", "HAW", minuteLine(70, "HAW", "Substitution: a tactical change"),
         "-> (70)\n", ""},
        {"code of neither team", "HAW",
         minuteLine(75, "XYZ", "Substitution: L_Home12 on for C_Home03"), "", ""},
        {"team name not three characters", "HAWKS",
         minuteLine(80, "HAW", "Substitution: L_Home12 on for C_Home03"), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::ReportSpec match;
        match.homeTeam = c.homeTeam;
        match.commentary = {c.line, plainLine("Play goes on.")};
        kickOff(match);
        prog->run();
        EXPECT_EQ(f1().Label5->caption(), c.home);
        EXPECT_EQ(f1().Label6->caption(), c.away);
    }
}

// With both teams under one code a substitution line enters on both sides, and the names
// found on the home side stay for the away side unless its squad replaces them.
TEST_F(PresentationTest, SubstitutionNamesCarryOverToTheAwaySideWhenBothTeamsShareACode) {
    struct Case {
        const char* what;
        std::string line;
        std::string home, away;
    };
    const Case cases[] = {
        {"home names only", minuteLine(52, "HAW", "Substitution: L_Home12 on for C_Home03"),
         "L_Home12->C_Home03 (52)\n", "L_Home12->C_Home03 (52)\n"},
        {"home player off, away substitute on",
         minuteLine(60, "HAW", "Substitution: m_Away13 on for C_Home03"), "->C_Home03 (60)\n",
         "m_Away13->C_Home03 (60)\n"},
        {"home substitute on, away player off",
         minuteLine(70, "HAW", "Substitution: L_Home12 on for b_Away02"), "L_Home12-> (70)\n",
         "L_Home12->b_Away02 (70)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::ReportSpec match;
        match.homeTeam = "HAW";
        match.awayTeam = "HAW";
        match.commentary = {c.line, plainLine("Play goes on.")};
        kickOff(match);
        prog->run();
        EXPECT_EQ(f1().Label5->caption(), c.home);
        EXPECT_EQ(f1().Label6->caption(), c.away);
    }
}

TEST_F(PresentationTest, HalfTimeStopsTheReplayAndPassesOverTheNextLine) {
    kickOff({minuteLine(44, "HAW", "Pressure before the break."),
             plainLine("Half time, HAW lead at the break."),
             plainLine("Never shown: the teams walk off."),
             minuteLine(46, "GRN", "The second half is under way."), plainLine("Play goes on.")});
    prog->run();
    ASSERT_EQ(ticks().size(), 2u);
    EXPECT_EQ(shown(ticks()[1]),
              (std::vector<std::string>{"Label4 " + Silver + " Half time, HAW lead at the break.",
                                        "Label4 " + Silver + " Half time whistle",
                                        "Label9 " + Silver + " 45"}));
    EXPECT_EQ(f1().Label4->caption(), "Half time whistle");
    EXPECT_EQ(f1().Label9->caption(), "45");
    EXPECT_FALSE(f1().Timer1->enabled());
    EXPECT_FALSE(f1().Timer2->enabled());
    EXPECT_EQ(f1().SpeedButton2->caption(), "Continue");
    EXPECT_TRUE(f1().SpeedButton2->isEnabled());
    EXPECT_EQ(prog->match().state().LineCursor, 28 + 3);

    f1().SpeedButton2->press();
    prog->run();
    ASSERT_EQ(ticks().size(), 4u);
    EXPECT_EQ(shown(ticks()[2]),
              (std::vector<std::string>{"Label4 " + Silver + " The second half is under way.",
                                        "Label9 " + Silver + " 46"}));
    for (const support::HandlerRun& run : prog->runs)
        for (const support::Paint& p : run.paints)
            EXPECT_EQ(p.caption.find("Never shown"), std::string::npos);
}

// A goal on the half-time line looks for its score beyond the line passed over:
// up to the report's last line, the score unchanged when no line holds a "-".
TEST_F(PresentationTest, GoalOnTheHalfTimeLineTakesTheNextScoreFurtherOn) {
    struct Case {
        const char* what;
        std::string laterLine;
        std::string home, away;
    };
    const Case cases[] = {
        {"no later dash", plainLine("Second half under way."), "0", "0"},
        {"later dash", plainLine("Score: HAW 3-4 GRN"), "3", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kickOff({plainLine("GOAL! A_Home01 scores right on Half time."),
                 plainLine("Score: HAW 1-0 GRN"), plainLine("Play goes on."),
                 plainLine("Play goes on."), plainLine("Play goes on."), c.laterLine});
        prog->run();
        EXPECT_TRUE(prog->boxes().empty());
        EXPECT_EQ(prog->match().state().LineCursor, 30);
        EXPECT_EQ(f1().Label7->caption(), c.home);
        EXPECT_EQ(f1().Label8->caption(), c.away);
        EXPECT_EQ(f1().Label5->caption(), "A_Home01 (45)\n");
    }
}

} // namespace
