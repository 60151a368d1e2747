// The penalty shoot-out: the hand-over from play, the kick-by-kick replay at its own
// pace, the shoot-out score, and the end of the shoot-out.

#include "MatchSupport.h"

#include "match/Match.h"
#include "match/MatchState.h"
#include "text/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using match::Ticker;
using support::minuteLine;
using support::plainLine;

const char* const PenaltiesCaption = "Full time!\n This one is going to penalties!";

// The running shoot-out score line: home count in column 20, away count in column 22.
std::string shootoutScore(char home, char away) {
    // The caption's 14 characters, four spaces and the bracket fill columns 1 to 19, which puts
    // the counts in 20 and 22. Each count is a single char because a second digit would shift the
    // away column.
    return std::string("Penalty count:    (") + home + ":" + away + ")";
}

// A match level after play (3-3), its shoot-out opening on line 39 and won 2-1 by
// the home side with the kick that ends it.
support::TestReport penaltiesMatch() {
    support::TestReport match;
    match.commentary = {
        minuteLine(2, "HAW", "A bright start."),          // 28
        minuteLine(63, "HAW", "GOAL! P_Home16 taps in."), // 29
        plainLine("Score: HAW 3-3 GRN"),                  // 30
        minuteLine(90, "GRN", "Level after extra time."), // 31, last line of play
    };
    for (int i = 0; i < 7; ++i) // 32 to 38
        match.commentary.push_back(plainLine("Not shown."));
    const std::vector<std::string> shootout = {
        plainLine("*** PENALTIES ***"),                                // 39
        plainLine("P_Home16 steps up... GOAL!"),                       // 40
        shootoutScore('1', '0'),                                       // 41
        plainLine("a_Away01 steps up... saved!"),                      // 42
        plainLine("b_Away02 steps up... GOAL!"),                       // 43
        shootoutScore('1', '1'),                                       // 44
        plainLine("D_Home04 steps up... GOAL! HAW wins on penalties"), // 45
        shootoutScore('2', '1'),                                       // 46, not shown
        plainLine("PENALTIES decided the cup."),                       // 47, not shown
    };
    match.commentary.insert(match.commentary.end(), shootout.begin(), shootout.end());
    match.regularEnd = "The cup goes to the home side.";
    return match;
}

class ShootoutTest : public testing::Test {
protected:
    // Replaces the fixture's game, so a reference returned by an earlier call dangles afterwards.
    // Tests that loop over cases therefore take a new one each round.
    match::Match& kickOff(const std::string& report) {
        game = std::make_unique<support::TestMatch>(dictionary);
        game->m.openReportText(report, "report.txt");
        game->m.pressPlay();
        return game->m;
    }
    // Ticks play until it hands over to the shoot-out; what each tick told.
    std::vector<std::vector<std::string>> playUntilTheShootout() {
        std::vector<std::vector<std::string>> ticks;
        // The cap of 100 ends the loop even if the hand-over never comes; the caller's checks then
        // fail instead of the test hanging.
        while (game->m.timer(Ticker::PlayToPenalties).enabled && ticks.size() < 100)
            ticks.push_back(game->tick(Ticker::PlayToPenalties));
        return ticks;
    }

    // The order of these members matters: dictionary is initialised by writing into dir, and the
    // game, declared last, is destroyed before the directory.
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    std::unique_ptr<support::TestMatch> game;
};

TEST_F(ShootoutTest, ReplaysKickByKickUntilTheEndPhrase) {
    match::Match& m = kickOff(support::buildReport(penaltiesMatch()));
    EXPECT_TRUE(m.shootoutMatch());
    const auto play = playUntilTheShootout();
    // One tick for each line of play, 28 to 31. Stopping here on a mismatch also keeps back()
    // below off an empty vector.
    ASSERT_EQ(play.size(), 4u);

    // The hand-over: the last line of play, its minute, then the end of play.
    EXPECT_EQ(play.back(), (std::vector<std::string>{"line Level after extra time.", "minute 90",
                                                     "play-ended " + std::string(PenaltiesCaption) +
                                                         " 90 3-3 to penalties"}));
    EXPECT_EQ(m.board().commentary, PenaltiesCaption);
    EXPECT_EQ(m.board().minute, "90");
    EXPECT_EQ(m.shootoutStartLine(), 39);
    EXPECT_EQ(m.state().ShootoutCursor, 40);
    EXPECT_EQ(m.state().LineCursor, 32);
    EXPECT_TRUE(m.timer(Ticker::Shootout).enabled);
    EXPECT_FALSE(m.timer(Ticker::PlayToPenalties).enabled);
    EXPECT_TRUE(m.controls().statsEnabled);
    EXPECT_FALSE(m.controls().playEnabled);
    EXPECT_EQ(m.phase(), match::Phase::Shootout);
    EXPECT_EQ(m.scoreOfPlay(), std::make_pair(std::string("3"), std::string("3")));

    struct Kick {
        std::string commentary;
        bool scored;
        std::string home, away;
    };
    const Kick expected[] = {
        {"P_Home16 steps up... GOAL!", true, "1", "0"},
        {"   (1:0)", false, "1", "0"},
        {"a_Away01 steps up... saved!", false, "1", "0"},
        {"b_Away02 steps up... GOAL!", true, "1", "1"},
        {"   (1:1)", false, "1", "1"},
        {"D_Home04 steps up... GOAL! HAW wins on penalties", true, "2", "1"},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("kick tick " + std::to_string(i));
        ASSERT_EQ(m.runningTicker(), Ticker::Shootout);
        const auto told = game->tick(Ticker::Shootout);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.front(), "line " + expected[i].commentary);
        // The log keeps the kicks of earlier ticks too, so the newest is the last one.
        const auto kick = game->eventsOf<match::ShootoutKick>().back();
        EXPECT_EQ(kick.text, expected[i].commentary);
        EXPECT_EQ(kick.scored, expected[i].scored);
        EXPECT_EQ(kick.home, expected[i].home);
        EXPECT_EQ(kick.away, expected[i].away);
        // A scored kick flashes as a goal does.
        EXPECT_EQ(told.size() > 1 && told[1].rfind("flash ", 0) == 0, expected[i].scored);
        EXPECT_EQ(m.board().commentary, expected[i].commentary);
        EXPECT_EQ(m.board().homeGoals, expected[i].home);
        EXPECT_EQ(m.board().awayGoals, expected[i].away);
        EXPECT_EQ(m.state().HomeGoals, expected[i].home);
        EXPECT_EQ(m.state().AwayGoals, expected[i].away);
        EXPECT_EQ(m.timer(Ticker::Shootout).interval, 900);
        // Stays true through i = 4 and turns false at i = 5, the tick that shows the end phrase,
        // so no further tick is needed to end the shoot-out.
        EXPECT_EQ(m.timer(Ticker::Shootout).enabled, i + 1 < std::size(expected));
        EXPECT_EQ(m.state().ShootoutCursor, 41 + int(i));
        EXPECT_EQ(m.board().minute, "90");
        // The statistics window shows the shoot-out's score while it runs.
        EXPECT_EQ(m.statistics().homeGoals, expected[i].home);
        EXPECT_EQ(m.statistics().awayGoals, expected[i].away);
    }
    EXPECT_EQ(m.phase(), match::Phase::Over);
    EXPECT_TRUE(m.shootoutOver());
    EXPECT_EQ(game->eventsOf<match::ShootoutEnded>().size(), 1u);
    EXPECT_TRUE(game->eventsOf<match::ErrorRaised>().empty());
    EXPECT_EQ(game->eventsOf<match::PlayEnded>().size(), 1u);
}

// Without its end phrase the shoot-out ends at the report's last line, never
// reading past it.
TEST_F(ShootoutTest, EndsAtTheLastLineOfTheReport) {
    struct Case {
        const char* what;
        std::string lastLine; // replaces the report's (empty) last line
        bool penaltiesOnLastLine;
        size_t kickTicks;
        std::string commentary;
        std::string home, away;
    };
    const Case cases[] = {
        {"no end phrase", "", false, 87, "", "1", "0"},
        {"scored kick on the last line", plainLine("Z_Last steps up... GOAL!"), false, 87,
         "Z_Last steps up... GOAL!", "1", "0"},
        {"shoot-out opens on the last line", plainLine("*** PENALTIES ***"), true, 1,
         PenaltiesCaption, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TestReport report;
        report.commentary = {plainLine("Level after extra time.")}; // 28
        for (int i = 0; i < 7; ++i)                                 // 29 to 35
            report.commentary.push_back(plainLine("Not shown."));
        // A filler takes the heading's place in the third case, so the heading stands only on the
        // last line and the line count is unchanged.
        report.commentary.push_back(c.penaltiesOnLastLine ? plainLine("Not shown.")
                                                          : plainLine("*** PENALTIES ***")); // 36
        report.commentary.push_back(plainLine("P_Home16 steps up... GOAL!"));
        report.commentary.push_back(shootoutScore('1', '0'));
        report.commentary.push_back(plainLine("a_Away01 steps up... saved!"));
        report.regularEnd = "Still level after extra time.";
        std::string text = support::buildReport(report);
        // The report ends with an empty line and its CR LF. Cutting those two characters and
        // adding the new text with its own CR LF fills that line without adding one; an empty
        // lastLine gives back the same text.
        text = text.substr(0, text.size() - 2) + c.lastLine + "\r\n";

        match::Match& m = kickOff(text);
        const long long n = m.reportLines().count();
        playUntilTheShootout();
        std::vector<std::vector<std::string>> kicks;
        while (m.timer(Ticker::Shootout).enabled && kicks.size() < 1000)
            kicks.push_back(game->tick(Ticker::Shootout));

        // Every case expects at least one tick, so passing this also makes the calls of
        // kicks.back() below valid.
        ASSERT_EQ(kicks.size(), c.kickTicks);
        EXPECT_TRUE(game->eventsOf<match::ErrorRaised>().empty());
        EXPECT_TRUE(m.shootoutOver());
        EXPECT_EQ(m.state().ShootoutCursor, n);
        EXPECT_EQ(m.board().commentary, c.commentary);
        EXPECT_EQ(m.board().homeGoals, c.home);
        EXPECT_EQ(m.board().awayGoals, c.away);
        // The last tick flashes only for a goal on the last line.
        bool flashed = false;
        for (const std::string& told : kicks.back())
            flashed = flashed || told.rfind("flash ", 0) == 0;
        EXPECT_EQ(flashed, c.lastLine.find("GOAL!") != std::string::npos);
        if (c.penaltiesOnLastLine) {
            // Past the last line already: the tick only ends the shoot-out.
            EXPECT_EQ(kicks.back(), (std::vector<std::string>{"shootout-ended 0-0"}));
            // Ticks that show a line leave the interval at 900, as the kick-by-kick test checks;
            // this one shows none, so 1000 remains.
            EXPECT_EQ(m.timer(Ticker::Shootout).interval, 1000);
        }
    }
}

// A shoot-out tick that fails switches its pace off: the error is told once.
TEST_F(ShootoutTest, FailedTickStopsTheShootout) {
    match::Match& m = kickOff(support::buildReport(penaltiesMatch()));
    playUntilTheShootout();
    ASSERT_TRUE(m.timer(Ticker::Shootout).enabled);
    // An index below zero makes the next read of the report throw, a failure no report text is
    // needed for.
    match::MatchProbe::state(m).ShootoutCursor = -1;
    try {
        game->tick(Ticker::Shootout);
        ADD_FAILURE() << "the kick was taken";
    } catch (const text::EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
    EXPECT_FALSE(m.timer(Ticker::Shootout).enabled);
    // An empty result means that no other ticker took over from the one that failed.
    EXPECT_FALSE(m.runningTicker());
    // Must hold before element 0 is read below. The error reaches the test twice, as the exception
    // from tick() and as this single event.
    ASSERT_EQ(game->eventsOf<match::ErrorRaised>().size(), 1u);
    EXPECT_EQ(game->eventsOf<match::ErrorRaised>()[0].message, "List index out of bounds (-1)");
}

// Once the shoot-out has the score boxes, a note keeps what play ended; a match decided in
// play has none.
TEST_F(ShootoutTest, ThePenaltiesNoteKeepsTheScoreOfPlay) {
    struct Case {
        const char* scoreLine;
        bool shootout;
        const char* note;
    };
    // The middle dot is the single byte B7. The space after it also ends the hex escape, which
    // would otherwise swallow a digit that followed directly.
    const Case cases[] = {
        {"Score: HAW 3-3 GRN", true, "pens \xB7 3-3 after play"},
        {"Score: HAW 10-10 GRN", true, "pens \xB7 10-10 after play"},
        {"Score: HAW 3-2 GRN", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoreLine);
        support::TestReport report = penaltiesMatch();
        report.commentary[2] = plainLine(c.scoreLine);
        // The shoot-out lines from 39 on stay in the report, so a heading alone must not make
        // shootoutMatch() true.
        if (!c.shootout)
            report.regularEnd = "Match over: the referee ends it.";
        match::Match& m = kickOff(support::buildReport(report));
        EXPECT_EQ(m.penaltiesNote(), "");
        // The two kinds of match run play on different tickers, so the one to tick is chosen by
        // what the match found in its report.
        game->tick(m.shootoutMatch() ? Ticker::PlayToPenalties : Ticker::Play);
        EXPECT_EQ(m.penaltiesNote(), "") << "before play is over";
        ASSERT_TRUE(game->playToTheEnd());
        EXPECT_EQ(m.penaltiesNote(), c.note);
        if (c.shootout) { // the score boxes hold the shoot-out's score
            EXPECT_EQ(m.board().homeGoals, "2");
            EXPECT_EQ(m.board().awayGoals, "1");
        }
    }
}

} // namespace
