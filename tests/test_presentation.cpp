// Presenting a replayed line: the commentary and minute, the flashes, the score,
// the scorer and substitution entries, and the half-time stop.

#include "MatchSupport.h"

#include "match/Match.h"
#include "match/MatchState.h"

#include <gtest/gtest.h>

namespace {

using support::minuteLine;
using support::plainLine;

// A match of a report built around the given commentary, started with "Kick Off".
class PresentationTest : public testing::Test {
protected:
    match::Match& kickOff(const support::TestReport& report) {
        // A new match replaces the one before, so looped cases start afresh, and a reference kept
        // from an earlier kickOff dangles.
        game = std::make_unique<support::TestMatch>(dictionary);
        game->m.openReportText(support::buildReport(report), "report.txt");
        game->m.pressPlay();
        EXPECT_TRUE(game->m.timer(match::Ticker::Play).enabled);
        return game->m;
    }
    match::Match& kickOff(const std::vector<std::string>& commentary) {
        support::TestReport report;
        report.commentary = commentary;
        return kickOff(report);
    }
    // Needs a kickOff first, since game is empty until then.
    const match::Board& board() const { return game->m.board(); }

    // Members are set up in this order and destroyed in reverse: dictionary is written into dir,
    // so dir has to come first, and the match is gone before either.
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    std::unique_ptr<support::TestMatch> game;
};

// A goal's flash: red and yellow, fifteen times 50 ms each.
std::string goalFlash() {
    // Must be spelled as support::describe spells a Flash, colour then milliseconds. The 30 steps
    // last 1500 ms.
    std::string flash = "flash";
    for (int i = 0; i < 15; ++i)
        flash += " #ff0000:50 #ffff00:50";
    return flash;
}

TEST(SquadName, IsTheFirstFourteenCharactersUpToTheirFirstSpace) {
    // Both limits apply: 17 letters without a space give the first 14, a space in column 14 leaves
    // 13 letters, and a space in column 1 leaves an empty name.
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
        std::vector<std::string> told;
    };
    const std::string longText = std::string(99, 'x') + "yz";
    // The minute is read from column 6, so "Min. 7" gives "7", while a one-digit minute in a full
    // line keeps its padding blank and "Min." ends too early and gives an empty minute. A line
    // without "Min." tells no minute at all. The last text has 101 characters, and its final "z"
    // is cut off.
    const Case cases[] = {
        {minuteLine(4, "HAW", "Early pressure."), {"line Early pressure.", "minute  4"}},
        {"Min. 7", {"line ", "minute 7"}},
        {"Min.", {"line ", "minute "}},
        {"Short line.", {"line "}},
        {plainLine(longText), {"line " + longText.substr(0, 100)}},
    };
    std::vector<std::string> commentary;
    for (const Case& c : cases)
        commentary.push_back(c.line);
    commentary.push_back(plainLine("The last line of play."));
    kickOff(commentary);
    const auto ticks = game->run();
    ASSERT_EQ(ticks.size(), commentary.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(ticks[i], cases[i].told);
    }
}

TEST_F(PresentationTest, CardsFlashBeforeTheGoalAndEndInSilver) {
    kickOff({minuteLine(30, "HAW", "A_Home01 booked, then sent off, then GOAL!"),
             plainLine("Score: HAW 1-0 GRN"), plainLine("Play restarts.")});
    // One tick tells all of this, in this order. The score is read ahead from the next line, yet
    // that line is still told as commentary on the following tick: looking ahead does not move the
    // replay on.
    EXPECT_EQ(game->tick(match::Ticker::Play),
              (std::vector<std::string>{"line A_Home01 booked, then sent off, then GOAL!",
                                        "minute 30", "card #ffff00", "flash #ffff00:1300",
                                        "card #ff0000", "flash #ff0000:1300", goalFlash(),
                                        "goal 1-0", "entry home scorer A_Home01 (30)"}));
    for (const auto& flash : game->eventsOf<match::Flash>())
        EXPECT_EQ(flash.rest, match::Silver);
    EXPECT_EQ(game->tick(match::Ticker::Play).front(), "line Score: HAW 1-0 GRN");
}

TEST_F(PresentationTest, ScoreIsTheNumberOnEachSideOfTheFirstDash) {
    struct Case {
        const char* what;
        std::vector<std::string> after; // the lines after the goal line
        std::string home, away;
        bool credited;
    };
    // The digits touching the dash count, so "10-2" gives 10 and 2, but with "2 - 1" the blank on
    // each side is taken instead. The "-4" line goes in without plainLine to keep its dash in
    // column 1, where nothing stands to the left. The last two cases mark the limit: the search
    // covers four lines after the goal, and a score on the fifth leaves 0-0 and no scorer entry.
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
        game->run();
        EXPECT_EQ(board().homeGoals, c.home);
        EXPECT_EQ(board().awayGoals, c.away);
        EXPECT_EQ(board().homeEntries, c.credited ? "A_Home01 (17)\n" : "");
        EXPECT_EQ(board().awayEntries, "");
        // The goal flashes either way.
        const auto flashes = game->eventsOf<match::Flash>();
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(support::describe(flashes[0]), goalFlash());
    }
}

TEST_F(PresentationTest, ScorerIsCreditedWithTheMinuteShown) {
    // Lines without a minute leave the last one showing, so b_Away02's goal counts for 17. The
    // deflected goal names nobody; its minute, 40, and its scorer both come from the c_Away03 line
    // before it.
    kickOff({minuteLine(5, "HAW", "Kick off."), minuteLine(17, "HAW", "GOAL! A_Home01 scores."),
             plainLine("Score: HAW 1-0 GRN"), plainLine("GOAL! b_Away02 equalises."),
             plainLine("Score: HAW 1-1 GRN"), minuteLine(40, "GRN", "c_Away03 tries his luck."),
             plainLine("GOAL! Deflected in off the post."), plainLine("Score: HAW 1-2 GRN")});
    game->run();
    EXPECT_EQ(board().homeEntries, "A_Home01 (17)\n");
    // A goal line without a name is credited to the last name read.
    EXPECT_EQ(board().awayEntries, "b_Away02 (17)\nc_Away03 (40)\n");
    EXPECT_EQ(board().homeGoals, "1");
    EXPECT_EQ(board().awayGoals, "2");
    EXPECT_EQ(game->m.state().HomeGoals, "1");
    EXPECT_EQ(game->m.state().AwayGoals, "2");
}

TEST_F(PresentationTest, ScorerIsCreditedOncePerSquadLineThatNamesHim) {
    support::TestReport report;
    // The lone "_" leaves the name empty. An empty string is found in any text, so a plain search
    // would match every squad line; the empty name needs a rule of its own.
    report.commentary = {
        minuteLine(17, "HAW", "GOAL! A_Home01 scores."), plainLine("Score: HAW 1-0 GRN"),
        minuteLine(20, "HAW", "GOAL! _ nobody in particular."), plainLine("Score: HAW 2-0 GRN")};
    // The name is looked for anywhere in a squad line. His own line and this one make two home
    // entries for one goal, and the line below adds one on the away side.
    report.homeSquad[5] = "F_Home06        cousin of A_Home01";
    report.awaySquad[2] = "c_Away03        ex A_Home01";
    kickOff(report);
    game->run();
    EXPECT_EQ(board().homeEntries, "A_Home01 (17)\nA_Home01 (17)\n");
    EXPECT_EQ(board().awayEntries, "A_Home01 (17)\n");
    // An empty name credits nobody, though the score still moves.
    EXPECT_EQ(game->m.state().PlayerToken, "");
    EXPECT_EQ(board().homeGoals, "2");
}

TEST_F(PresentationTest, SubstitutionEntersBothNamesOnTheSideOfItsTeamCode) {
    struct Case {
        const char* what;
        std::string homeTeam;
        std::string line;
        std::string home, away;
    };
    // An entry reads substitute, arrow, player replaced, minute. In the "later squad line wins"
    // case D_Home04 is kept over B_Home02 because his squad line comes later, although the
    // commentary names him first. A missing name leaves its side of the arrow empty, but the entry
    // is still made. The code in the line must equal the whole team name, so HAW does not match
    // HAWKS.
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
        support::TestReport report;
        report.homeTeam = c.homeTeam;
        report.commentary = {c.line, plainLine("Play goes on.")};
        kickOff(report);
        game->run();
        EXPECT_EQ(board().homeEntries, c.home);
        EXPECT_EQ(board().awayEntries, c.away);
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
    // The home side is entered first, from home names alone; then the away squad is searched with
    // those names still in place. In the second case home finds only C_Home03 and enters
    // "->C_Home03"; away then finds m_Away13 as the substitute and no player of its own going off,
    // so its entry is "m_Away13->C_Home03".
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
        support::TestReport report;
        report.homeTeam = "HAW";
        report.awayTeam = "HAW";
        report.commentary = {c.line, plainLine("Play goes on.")};
        kickOff(report);
        game->run();
        EXPECT_EQ(board().homeEntries, c.home);
        EXPECT_EQ(board().awayEntries, c.away);
    }
}

TEST_F(PresentationTest, HalfTimeStopsTheReplayAndPassesOverTheNextLine) {
    match::Match& m = kickOff({minuteLine(44, "HAW", "Pressure before the break."),
                               plainLine("Half time, HAW lead at the break."),
                               plainLine("Never shown: the teams walk off."),
                               minuteLine(46, "GRN", "The second half is under way."),
                               plainLine("Play goes on.")});
    auto ticks = game->run();
    ASSERT_EQ(ticks.size(), 2u);
    // The half-time event brings its own text and minute: 45 takes the place of the 44 shown
    // before.
    EXPECT_EQ(ticks[1], (std::vector<std::string>{"line Half time, HAW lead at the break.",
                                                  "half-time Half time whistle 45"}));
    EXPECT_EQ(board().commentary, "Half time whistle");
    EXPECT_EQ(board().minute, "45");
    EXPECT_EQ(m.phase(), match::Phase::HalfTime);
    // With both timers off, the replay waits for the next press of play.
    EXPECT_FALSE(m.timer(match::Ticker::Play).enabled);
    EXPECT_FALSE(m.timer(match::Ticker::PlayToPenalties).enabled);
    EXPECT_EQ(m.controls().playCaption, "Continue");
    EXPECT_TRUE(m.controls().playEnabled);
    // The commentary starts at cursor 28. Three lines are used up, two told and one passed over,
    // so the cursor stands on the line of minute 46.
    EXPECT_EQ(m.state().LineCursor, 28 + 3);

    m.pressPlay();
    ticks = game->run();
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0],
              (std::vector<std::string>{"line The second half is under way.", "minute 46"}));
    for (const match::Event& e : game->events)
        EXPECT_EQ(support::describe(e).find("Never shown"), std::string::npos);
}

// A goal on the half-time line looks for its score beyond the line passed over:
// up to the report's last line, the score unchanged when no line holds a "-".
TEST_F(PresentationTest, GoalOnTheHalfTimeLineTakesTheNextScoreFurtherOn) {
    struct Case {
        const char* what;
        std::string laterLine;
        std::string home, away;
    };
    // The goal line is at 28 and "1-0" at 29, the line passed over. The search begins at 30, so it
    // misses that score, and the later line at 33 is the fourth one it looks at.
    const Case cases[] = {
        {"no later dash", plainLine("Second half under way."), "0", "0"},
        {"later dash", plainLine("Score: HAW 3-4 GRN"), "3", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kickOff({plainLine("GOAL! A_Home01 scores right on Half time."),
                 plainLine("Score: HAW 1-0 GRN"), plainLine("Play goes on."),
                 plainLine("Play goes on."), plainLine("Play goes on."), c.laterLine});
        // An error could leave run() or be told as an ErrorRaised event, so both ways are checked.
        ASSERT_NO_THROW(game->run());
        EXPECT_TRUE(game->eventsOf<match::ErrorRaised>().empty());
        EXPECT_EQ(game->m.state().LineCursor, 30);
        EXPECT_EQ(board().homeGoals, c.home);
        EXPECT_EQ(board().awayGoals, c.away);
        // Here the scorer is credited even when no score is found. The commentary has given no
        // minute; the 45 is that of the half-time whistle, which is therefore set before the entry
        // is made.
        EXPECT_EQ(board().homeEntries, "A_Home01 (45)\n");
    }
}

} // namespace
