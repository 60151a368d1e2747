// The match on its own, without a window: what it tells its views, in order, and what it
// holds, for small reports built around their commentary.

#include "MatchSupport.h"
#include "TextHelpers.h"

#include "match/Match.h"
#include "play/PlayThrough.h"
#include "text/Exceptions.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using match::Event;
using support::minuteLine;
using support::plainLine;

// A match still level at the end of play: its lines, eight more, the shoot-out's start line
// and the shoot-out's lines.
support::TestReport toPenalties(std::vector<std::string> play,
                                const std::vector<std::string>& shootout) {
    // The play is followed by eight filler lines, so with two lines of play the start line of the
    // shoot-out stands at index 10 of the commentary and the first shoot-out line at index 11. The
    // start line has to come directly before the shoot-out's lines, which are appended last and
    // may be empty.
    support::TestReport report;
    report.commentary = std::move(play);
    report.commentary.resize(report.commentary.size() + 8, plainLine("Waiting."));
    report.commentary.push_back(plainLine("*** PENALTIES ***"));
    report.commentary.insert(report.commentary.end(), shootout.begin(), shootout.end());
    report.regularEnd = "Still level after extra time.";
    return report;
}

// A short name for each kind of event, so that a sequence reads as a line.
std::string kindOf(const Event& e) {
    // The position of each name is the index of its alternative in the Event variant, so "timer"
    // at 11 has to match TimerChanged. An alternative added in the middle of the variant shifts
    // every name after it, and one added at the end without a name here would read past the array.
    static const char* const names[] = {"opened",         "line",  "minute", "half-time",  "flash",
                                        "card",           "goal",  "entry",  "play-ended", "kick",
                                        "shootout-ended", "timer", "error"};
    return names[e.index()];
}

// Joins the kinds with single blanks and gives an empty string for no events. Timer events are
// left out unless asked for, so a test of what a line tells does not depend on when the pace is
// set. The blank is added only once something has been written, so a dropped timer event leaves no
// gap behind.
std::string kinds(const std::vector<Event>& events, bool withTimers = false) {
    std::string out;
    for (const Event& e : events)
        if (withTimers || !std::holds_alternative<match::TimerChanged>(e))
            out += (out.empty() ? "" : " ") + kindOf(e);
    return out;
}

// Gives each test its own directory with a player dictionary in it, and opens matches on reports
// built in memory. The two forms of open differ only in whether the test supplies a whole report
// or just its commentary.
class MatchTest : public testing::Test {
protected:
    // The events told while the report is opened are thrown away, so a test that counts events
    // sees only those of its own presses, ticks and skips.
    std::unique_ptr<support::TestMatch> open(const support::TestReport& report) {
        auto game = std::make_unique<support::TestMatch>(dictionary);
        game->m.openReportText(support::buildReport(report), "report.txt");
        game->events.clear();
        return game;
    }
    // Takes the defaults of the report builder for everything but the commentary, then goes
    // through the other open, so the events are cleared here as well.
    std::unique_ptr<support::TestMatch> open(const std::vector<std::string>& commentary) {
        support::TestReport report;
        report.commentary = commentary;
        return open(report);
    }

    // Has to stay above the dictionary: members are initialised in the order of their declaration,
    // and the dictionary's initialiser writes its file into this directory.
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
};

// Each line a replay presents, and what it tells: the events of the tick that presents it.
TEST_F(MatchTest, EachKindOfLineTellsItsEventsInOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> commentary;
        std::string events; // of the first tick
    };
    // A goal and the score line after it belong to one tick, which is why two lines of commentary
    // are expected to give only one "line". A scorer found in neither squad still gives the flash
    // and the goal, but no entry. The order counts too: a card is told before its flash, a goal
    // after it.
    const Case cases[] = {
        {"plain line", {plainLine("Quiet spell.")}, "line"},
        {"minute line", {minuteLine(5, "HAW", "A chance.")}, "line minute"},
        {"booking", {minuteLine(9, "GRN", "a_Away02 booked.")}, "line minute card flash"},
        {"sending-off", {minuteLine(9, "GRN", "a_Away02 sent off.")}, "line minute card flash"},
        {"goal with its score",
         {minuteLine(12, "HAW", "GOAL! A_Home01 scores."), plainLine("Score: HAW 1-0 GRN")},
         "line minute flash goal entry"},
        {"goal of nobody in the squads",
         {minuteLine(12, "HAW", "GOAL! Z_Nobody scores."), plainLine("Score: HAW 1-0 GRN")},
         "line minute flash goal"},
        {"substitution",
         {minuteLine(60, "HAW", "Substitution: P_Home12 on for B_Home02")},
         "line minute entry"},
        {"half time", {plainLine("Half time."), plainLine("skipped")}, "line half-time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> commentary = c.commentary;
        // Five more lines follow those of the case, so that the first tick is not also the end of
        // play, which would add events of its own to the sequence.
        commentary.resize(commentary.size() + 5, plainLine("Play goes on.")); // play goes on
        auto game = open(commentary);
        game->m.pressPlay();
        // Whatever the press told is dropped, which leaves exactly the events of the single tick
        // below.
        game->events.clear();
        game->m.tick(match::Ticker::Play);
        EXPECT_EQ(kinds(game->events), c.events);
    }
}

TEST_F(MatchTest, AGoalFlashesThenTellsTheScoreAndTheScorerWithTheMinute) {
    auto game =
        open({minuteLine(12, "HAW", "GOAL! A_Home01 scores."), plainLine("Score: HAW 1-0 GRN")});
    game->m.pressPlay();
    game->m.tick(match::Ticker::Play);
    const auto flashes = game->eventsOf<match::Flash>();
    // Stops the test here if there is no flash, since the lines below read the first element. The
    // same guard stands before the other indexed reads of events.
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0].kind, match::Flash::Goal);
    ASSERT_EQ(flashes[0].steps.size(), 30u);
    // Only the sum of the steps is checked: 30 steps that add up to 1500 ms last 50 ms on average.
    // The colours start with red at index 0 and alternate, so the last step, index 29, is yellow
    // before the colour comes to rest at silver.
    int ms = 0;
    for (size_t i = 0; i < flashes[0].steps.size(); ++i) {
        EXPECT_EQ(flashes[0].steps[i].colour, i % 2 ? match::Yellow : match::Red);
        ms += flashes[0].steps[i].ms;
    }
    EXPECT_EQ(ms, 1500);
    EXPECT_EQ(flashes[0].rest, match::Silver);
    const auto goals = game->eventsOf<match::Goal>();
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0].home, "1");
    EXPECT_EQ(goals[0].away, "0");
    EXPECT_TRUE(goals[0].scoreRead);
    const auto entries = game->eventsOf<match::EntryAdded>();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, match::EntryAdded::Scorer);
    EXPECT_EQ(entries[0].side, match::Side::Home);
    EXPECT_EQ(entries[0].entry, "A_Home01 (12)");
    // The board holds the entries as one text in which each ends in a line break, while the event
    // carries the bare entry without one.
    EXPECT_EQ(game->m.board().homeEntries, "A_Home01 (12)\n");
    EXPECT_EQ(game->m.board().homeGoals, "1");
    EXPECT_EQ(game->m.board().minute, "12");
}

TEST_F(MatchTest, CardsFlashInTheirColourForOnePointThreeSeconds) {
    const std::pair<const char*, match::Colour> cases[] = {{"booked", match::Yellow},
                                                           {"sent off", match::Red}};
    for (const auto& [phrase, colour] : cases) {
        SCOPED_TRACE(phrase);
        auto game = open({minuteLine(30, "GRN", std::string("a_Away03 ") + phrase)});
        game->m.pressPlay();
        game->m.tick(match::Ticker::Play);
        const auto cards = game->eventsOf<match::Card>();
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].colour, colour);
        const auto flashes = game->eventsOf<match::Flash>();
        ASSERT_EQ(flashes.size(), 1u);
        // A card is a single step held for 1300 ms, unlike the goal's thirty alternating ones, so
        // both its colour and its length can be read from the first step.
        ASSERT_EQ(flashes[0].steps.size(), 1u);
        EXPECT_EQ(flashes[0].steps[0].colour, colour);
        EXPECT_EQ(flashes[0].steps[0].ms, 1300);
    }
}

// A whole match through its phases: ready, running, paused, half time, running, over.
TEST_F(MatchTest, PhasesAndPacesFromKickOffToTheEnd) {
    auto game = open({minuteLine(1, "HAW", "Kick off."), plainLine("Half time."),
                      plainLine("skipped"), minuteLine(46, "GRN", "Second half.")});
    match::Match& m = game->m;
    EXPECT_EQ(m.phase(), match::Phase::Ready);
    // The same press starts, pauses and resumes: the first leads to Running, the second to Paused
    // with no ticker running, the third back to Running. After half time it is the press that
    // carries play on.
    m.pressPlay();
    EXPECT_EQ(m.phase(), match::Phase::Running);
    EXPECT_EQ(m.runningTicker(), match::Ticker::Play);
    EXPECT_EQ(m.controls().playCaption, "Pause");
    EXPECT_FALSE(m.controls().openEnabled);
    m.pressPlay();
    EXPECT_EQ(m.phase(), match::Phase::Paused);
    EXPECT_FALSE(m.runningTicker());
    m.pressPlay();
    m.setSpeed(4);
    m.tick(match::Ticker::Play);
    // Speed 4 is expected to give a pace of 100 ms. It is set while the match is running and read
    // back after the next tick, which presents the first line; the tick after that reaches half
    // time.
    EXPECT_EQ(m.timer(match::Ticker::Play).interval, 100);
    m.tick(match::Ticker::Play);
    EXPECT_EQ(m.phase(), match::Phase::HalfTime);
    EXPECT_EQ(m.board().commentary, "Half time whistle");
    EXPECT_EQ(m.board().minute, "45");
    EXPECT_EQ(m.controls().playCaption, "Continue");
    m.pressPlay();
    // Ticks whichever ticker is running at the moment, asking again each time because a tick may
    // stop it or hand over to another. The loop has no limit, so a match that never stopped its
    // last ticker would hang the test here.
    while (m.runningTicker())
        m.tick(*m.runningTicker());
    EXPECT_EQ(m.phase(), match::Phase::Over);
    EXPECT_EQ(m.board().commentary, "Full time!");
    EXPECT_EQ(m.board().minute, "90");
    EXPECT_TRUE(m.controls().statsEnabled);
    EXPECT_FALSE(m.controls().playEnabled);
    const auto ends = game->eventsOf<match::PlayEnded>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].toPenalties);
    EXPECT_EQ(ends[0].home, "0");
    EXPECT_EQ(ends[0].away, "0");
    // The paces the window follows: on at kick off, off at the pause, on, off at half time.
    std::vector<bool> play;
    // A timer event that leaves the ticker in the state it already had is passed over, so only
    // real switches between on and off remain. Without this, an event telling just a new interval
    // would put a second "true" in the list and break the comparison.
    for (const auto& t : game->eventsOf<match::TimerChanged>())
        if (t.ticker == match::Ticker::Play && (play.empty() || play.back() != t.enabled))
            play.push_back(t.enabled);
    EXPECT_EQ(play, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(MatchTest, AShootoutIsToldKickByKickWithTheScoreOfPlayKept) {
    auto game = open(toPenalties(
        {minuteLine(30, "HAW", "GOAL! A_Home01 scores."), plainLine("Score: HAW 1-1 GRN")},
        {plainLine("A_Home01 steps up... GOAL!"), "                   1 0",
         plainLine("a_Away01 steps up... saved!"), plainLine("HAW wins on penalties")}));
    ASSERT_TRUE(game->playToTheEnd());
    const auto ends = game->eventsOf<match::PlayEnded>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].toPenalties);
    EXPECT_EQ(ends[0].home, "1");
    EXPECT_EQ(ends[0].away, "1");
    const auto kicks = game->eventsOf<match::ShootoutKick>();
    // The third element is read below, so fewer events have to stop the test. The shoot-out tells
    // more kick events than the two takers named in its lines, so an index here is not the number
    // of a taker.
    ASSERT_GE(kicks.size(), 3u);
    EXPECT_EQ(kicks[0].taker, "A_Home01");
    EXPECT_TRUE(kicks[0].scored);
    EXPECT_EQ(kicks[0].home, "1");
    EXPECT_EQ(kicks[0].away, "0");
    EXPECT_FALSE(kicks[2].scored);
    const auto over = game->eventsOf<match::ShootoutEnded>();
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].home, "1");
    EXPECT_EQ(over[0].away, "0");
    EXPECT_TRUE(game->m.shootoutOver());
    // The shoot-out ends 1-0, yet the score of play is still the 1-1 read from the score line. The
    // two are held apart, and neither may overwrite the other.
    EXPECT_EQ(game->m.scoreOfPlay(), std::make_pair(std::string("1"), std::string("1")));
}

// An error is told, explained, and still raised to whoever called the operation.
TEST_F(MatchTest, ErrorsAreToldExplainedAndRaised) {
    support::TestMatch game(dictionary);
    try {
        game.m.openReportText("just one line\n", "short.txt");
        // Reached only if opening raised nothing. Without this line the test would go on quietly,
        // with the check in the handler never made.
        ADD_FAILURE() << "a report of one line opened";
    } catch (const text::EListError& e) {
        EXPECT_NE(e.explanation().find("short.txt"), std::string::npos) << e.explanation();
    }
    const auto errors = game.eventsOf<match::ErrorRaised>();
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The index and the rest of the message are left open.
    EXPECT_EQ(errors[0].message.rfind("List index out of bounds (", 0), 0u);
    EXPECT_FALSE(errors[0].explanation.empty());
    EXPECT_FALSE(game.m.controls().playEnabled);

    // A replay that runs past the report's last line stops its pace and says why.
    auto replay = open({plainLine("Only line.")});
    replay->m.pressPlay();
    // Puts the cursor far past the end of a report of a few dozen lines, so the next tick has to
    // ask for a line that does not exist. It is done after the press, so that the pace is already
    // running and the test can see the error stop it.
    match::MatchProbe::state(replay->m).LineCursor = 1'000'000;
    EXPECT_THROW(replay->m.tick(match::Ticker::Play), text::EListError);
    EXPECT_FALSE(replay->m.runningTicker());
    const auto told = replay->eventsOf<match::ErrorRaised>();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].explanation.find("report.txt"), std::string::npos);
}

TEST_F(MatchTest, StatisticsComeFromTheReportAndTheBoard) {
    auto game =
        open({minuteLine(12, "HAW", "GOAL! A_Home01 scores."), plainLine("Score: HAW 1-0 GRN")});
    ASSERT_TRUE(game->playToTheEnd());
    const match::Statistics s = game->m.statistics();
    // The goals come from the score line played in the commentary, so the match has to be played
    // to its end first. The other figures come from the report's own rows and keep their padding
    // to two columns, as in " 5" against "13".
    EXPECT_EQ(s.homeGoals, "1");
    EXPECT_EQ(s.awayGoals, "0");
    // The rows the report builder writes: shots on target N-54, corners N-52, ...
    EXPECT_EQ(s.home[match::ShotsOnTarget], " 5");
    EXPECT_EQ(s.away[match::ShotsOnTarget], " 3");
    EXPECT_EQ(s.home[match::Fouls], " 9");
    EXPECT_EQ(s.away[match::Fouls], "13");
}

// Two matches never share anything: the state of one is not the other's.
TEST_F(MatchTest, MatchesAreIndependent) {
    auto first =
        open({minuteLine(12, "HAW", "GOAL! A_Home01 scores."), plainLine("Score: HAW 1-0 GRN")});
    support::TestMatch second(dictionary);
    ASSERT_TRUE(first->playToTheEnd());
    EXPECT_EQ(second.m.phase(), match::Phase::NoReport);
    EXPECT_EQ(second.m.board().homeGoals, "");
    EXPECT_EQ(second.m.state().LineCursor, 0);
    EXPECT_EQ(second.m.reportLines().line(0), "Match Commentry");
}

// A report that cannot be opened says what a user can do about it.
TEST_F(MatchTest, AnOpeningThatFailsSaysWhatIsWrongWithTheFile) {
    auto playerTables = match::loadReportFormat(CORVANE_FORMATS "/player-tables.format");
    // Guards the std::get further down, which would throw if loading the format had given the
    // other alternative instead of a layout.
    ASSERT_TRUE(std::holds_alternative<match::ReportFormat>(playerTables));
    std::string tablesOnly; // that layout's tables where it has them, and nothing more
    // Sixty lines with table titles at 60 - 48 = 12 and 60 - 25 = 35, counted from the end as the
    // layout does. The condition groups as (first or second) ? title : plain line, because the
    // conditional operator binds more loosely than the "or".
    for (int i = 0; i < 60; ++i)
        tablesOnly +=
            i == 60 - 48 || i == 60 - 25 ? "<<< Player statistics for: X >>>\n" : "line\n";
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The binary text is built with an explicit length of 10, since its zero bytes would otherwise
    // end it early. Its literal is split after \x7f because the E that follows is itself a
    // hexadecimal digit and would be read as part of the escape.
    const Case cases[] = {
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10) +
             std::string(300, 'x'),
         "is not a text report"},
        {"control bytes", "MATCH REPORT\x01\x02\x03\n", "is not a text report"},
        {"one line", "MATCH REPORT\n", "has 1 line, where the classic layout needs"},
        {"two lines", "MATCH REPORT\nsecond\n", "has 2 lines, where the classic layout needs"},
        {"a player-tables report's end alone", tablesOnly,
         "looks like a report of the player-tables layout, but its tables are not where that "
         "layout puts them: it may have been cut short or changed. It has 60 lines."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the player-tables layout is passed in, yet the short texts are expected to be
        // measured against the classic one, so that layout has to be known to the match without
        // being supplied.
        match::Match m(
            match::Setup{dictionary, {}, {std::get<match::ReportFormat>(playerTables)}, {}});
        try {
            m.openReportText(c.text, "report.txt");
            ADD_FAILURE() << "opened";
        } catch (const text::Exception& e) {
            // The advice for the user is in the explanation, while what() keeps the plain list
            // index message. Both are checked, because code may depend on the wording of either.
            EXPECT_NE(e.explanation().find(c.says), std::string::npos) << e.explanation();
            EXPECT_EQ(std::string(e.what()).rfind("List index out of bounds (", 0), 0u);
        }
    }
}

// A NUL byte ends a report's text. One that more text follows leaves the report damaged where
// it stands, and is told so, with its line and its byte; NULs that pad the end of a report
// change nothing, and a file of no text is still told as one.
TEST_F(MatchTest, ANulByteWithTextAfterItIsToldWhereItStands) {
    const std::string whole = support::buildReport({});
    const auto lineStart = [&](int line) {
        size_t at = 0;
        for (int i = 0; i < line; ++i)
            at = whole.find('\n', at) + 1;
        return at;
    };
    const size_t line4 = lineStart(4), line23 = lineStart(23); // the header; a blank line
    const auto withNulAt = [&](size_t at) { return whole.substr(0, at) + '\0' + whole.substr(at); };
    std::string utf16;
    for (char c : whole.substr(0, 600))
        utf16 += std::string{c, '\0'};
    struct Case {
        const char* what;
        std::string text;
        std::string message; // empty: it opens
        std::string explanation;
    };
    const Case cases[] = {
        {"in a line", withNulAt(line4 + 5), "This report holds a NUL byte in line 4, column 6",
         "at byte " + std::to_string(line4 + 5) + " of the file, in line 4 "},
        {"at a line's start", withNulAt(line23),
         "This report holds a NUL byte in line 23, column 1", "and more text after it"},
        {"padding the end", whole + std::string(40, '\0'), "", ""},
        {"then only line ends and spaces", whole + std::string("\0\r\n  \t\x1a\0", 8), "", ""},
        {"text of two bytes a character", utf16, "List index out of bounds (",
         "is not a text report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        match::Match m(match::Setup{dictionary, {}, {}, {}});
        try {
            m.openReportText(c.text, "report.txt");
            EXPECT_EQ(c.message, "") << "opened";
            EXPECT_TRUE(m.controls().playEnabled);
            EXPECT_EQ(play::playThrough(m), std::nullopt);
        } catch (const text::Exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            EXPECT_NE(e.explanation().find(c.explanation), std::string::npos) << e.explanation();
            EXPECT_FALSE(m.controls().playEnabled);
        }
    }
}

// --- Skip to the next goal -------------------------------------------------------

// Skipping presents at once every line before the next goal line, which the next tick plays as
// ever; it stops at half time on the way, plays to the end when no goal is left, and in the
// shoot-out stops at the next kick.
TEST_F(MatchTest, SkipToTheNextGoalStopsAtTheGoalLineAtHalfTimeAndAtTheNextKick) {
    auto game = open({minuteLine(1, "HAW", "Kick off."), minuteLine(2, "HAW", "A pass."),
                      minuteLine(3, "HAW", "GOAL! A_Home01 scores."), plainLine("1-0"),
                      minuteLine(4, "GRN", "A long ball."), plainLine("Half time"),
                      plainLine("(passed over)"), minuteLine(46, "GRN", "Under way again."),
                      minuteLine(47, "GRN", "GOAL! a_Away01 scores."), plainLine("1-1"),
                      minuteLine(48, "HAW", "A shot.")});
    match::Match& m = game->m;
    EXPECT_FALSE(m.canSkip()); // nothing under way
    // A skip before the first press has to do nothing: the minute stays at "0".
    m.skipToNextGoal();
    EXPECT_EQ(m.board().minute, "0");
    m.pressPlay();
    ASSERT_TRUE(m.canSkip());
    game->events.clear();
    m.skipToNextGoal();
    // Up to the goal line, without a flash or a wait; the goal line itself not yet.
    EXPECT_EQ(m.board().commentary, "A pass.");
    EXPECT_EQ(m.board().minute, " 2"); // as the classic layout writes it
    EXPECT_EQ(m.state().LineCursor, 30);
    // Two minute lines are presented, each with its usual two events. Timer events would not show
    // in this list, and a flash or a goal in it would mean the skip had gone too far.
    EXPECT_EQ(kinds(game->events), "line minute line minute");
    EXPECT_EQ(m.phase(), match::Phase::Running);
    // This tick plays the goal line in full: the line first, exactly one flash, the goal once, and
    // the scorer's entry last. The minute keeps its padding inside the entry, hence "( 3)".
    const std::vector<std::string> played = game->tick(match::Ticker::Play);
    ASSERT_GE(played.size(), 4u);
    EXPECT_EQ(played.front(), "line GOAL! A_Home01 scores.");
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](const std::string& e) { return e.rfind("flash ", 0) == 0; }),
              1);
    EXPECT_EQ(std::count(played.begin(), played.end(), "goal 1-0"), 1);
    EXPECT_EQ(played.back(), "entry home scorer A_Home01 ( 3)");
    m.skipToNextGoal(); // half time comes first
    EXPECT_EQ(m.phase(), match::Phase::HalfTime);
    EXPECT_EQ(m.board().commentary, "Half time whistle");
    EXPECT_FALSE(m.canSkip());
    m.pressPlay();
    // The skip in the second half stops short of the goal in minute 47, so the last line shown is
    // that of minute 46. It takes the ordinary tick after it to bring the away goal onto the
    // board.
    m.skipToNextGoal();
    EXPECT_EQ(m.board().commentary, "Under way again.");
    m.tick(match::Ticker::Play);
    EXPECT_EQ(m.board().awayGoals, "1");
    m.skipToNextGoal(); // no goal left: to the end of play
    EXPECT_EQ(m.phase(), match::Phase::Over);
    EXPECT_EQ(m.board().minute, "90");
    EXPECT_EQ(m.board().homeEntries, "A_Home01 ( 3)\n");
    EXPECT_EQ(m.board().awayEntries, "a_Away01 (47)\n");
}

// A goal line that leaves the score as it was (a goal ruled out) is no goal to skip to: the
// skip plays on over it, quietly, to the next goal that counts.
TEST_F(MatchTest, SkipToTheNextGoalPassesOverAGoalRuledOut) {
    auto game = open({minuteLine(1, "HAW", "Kick off."),
                      minuteLine(2, "HAW", "GOAL! A_Home01 scores, or does he?"),
                      plainLine("No: the flag is up."), plainLine("Offside, says the linesman."),
                      plainLine("Play goes on."), plainLine("Still nothing."),
                      minuteLine(5, "GRN", "GOAL! a_Away01 scores."), plainLine("HAW 0-1 GRN"),
                      minuteLine(8, "HAW", "GOAL! A_Home01 again?"), plainLine("HAW 0-1 GRN"),
                      minuteLine(9, "HAW", "Ruled out again."),
                      minuteLine(12, "HAW", "GOAL! A_Home01 scores."), plainLine("HAW 1-1 GRN"),
                      minuteLine(20, "GRN", "A shot.")});
    match::Match& m = game->m;
    m.pressPlay();
    m.skipToNextGoal();
    EXPECT_EQ(m.state().LineCursor, 28 + 6) << "at the away side's goal at 5'";
    game->tick(match::Ticker::Play);
    EXPECT_EQ(m.board().awayGoals, "1");
    m.skipToNextGoal();
    EXPECT_EQ(m.state().LineCursor, 28 + 11) << "past the goal line at 8', at the goal at 12'";
    EXPECT_EQ(m.board().homeGoals, "0");
}

TEST_F(MatchTest, SkipInTheShootoutStopsAtTheNextKick) {
    auto game = open(
        toPenalties({minuteLine(30, "HAW", "Level."), plainLine("Still level.")},
                    {plainLine("The keepers warm up."), plainLine("A_Home01 steps up... GOAL!"),
                     "                   1 0", plainLine("a_Away01 steps up... saved!"),
                     plainLine("HAW wins on penalties")}));
    match::Match& m = game->m;
    m.pressPlay();
    m.skipToNextGoal(); // no goal in play: on to the shoot-out
    // Plays whatever the skip left before the shoot-out's own ticker starts. If the match stopped
    // altogether the loop ends as well, and the check of the phase below catches it.
    while (m.runningTicker() && *m.runningTicker() != match::Ticker::Shootout)
        m.tick(*m.runningTicker());
    ASSERT_EQ(m.phase(), match::Phase::Shootout);
    ASSERT_TRUE(m.canSkip());
    m.skipToNextGoal();
    // The cursor points at the kick that is still to be played, the line about the keepers having
    // been passed. The first 15 characters are the margin that a plain line has before its text,
    // so they are cut off before comparing.
    EXPECT_EQ(m.reportLines().line(m.state().ShootoutCursor).substr(15),
              "A_Home01 steps up... GOAL!");
    game->events.clear();
    m.tick(match::Ticker::Shootout);
    const auto kicks = game->eventsOf<match::ShootoutKick>();
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks[0].taker, "A_Home01");
    EXPECT_TRUE(kicks[0].scored);
    // The tick has played the first kick. Between it and the next stands the line "1 0", which is
    // not a kick, so the skip must not stop there.
    m.skipToNextGoal(); // past the score line, to the next kick
    EXPECT_EQ(m.reportLines().line(m.state().ShootoutCursor).substr(15),
              "a_Away01 steps up... saved!");
}

// The main window's activation makes the match forget it goes to penalties; the next press
// finds it out again.
TEST_F(MatchTest, ActivationForgetsPenaltiesUntilTheNextPress) {
    auto game = open(toPenalties({plainLine("Kick off."), plainLine("Level.")}, {}));
    match::Match& m = game->m;
    m.activated();
    EXPECT_FALSE(m.shootoutMatch());
    m.pressPlay();
    EXPECT_TRUE(m.shootoutMatch());
    // A match bound for penalties runs its play on a ticker of its own rather than on Play, so
    // code that follows the pace has to watch both.
    EXPECT_EQ(m.runningTicker(), match::Ticker::PlayToPenalties);
    m.activated();
    EXPECT_FALSE(m.shootoutMatch());
    m.pressPlay(); // the press decides afresh: still a shoot-out match, its pace paused
    EXPECT_TRUE(m.shootoutMatch());
    EXPECT_FALSE(m.runningTicker());
    EXPECT_EQ(m.controls().playCaption, "Continue");

    // In a match without penalties there is nothing to forget: activation in the middle of play
    // leaves the Play ticker running.
    auto inPlay = open({minuteLine(1, "HAW", "Kick off.")});
    inPlay->m.pressPlay();
    inPlay->m.activated();
    EXPECT_FALSE(inPlay->m.shootoutMatch());
    EXPECT_EQ(inPlay->m.runningTicker(), match::Ticker::Play);
}

// --- The samples, played to their end --------------------------------------------

// Every bundled sample, played on the match alone to its end, leaves the board its outcome
// file gives: teams, score (the shoot-out's where there is one), entries and statistics.
TEST(SampleOutcomes, EverySamplePlayedToItsEndLeavesItsBoard) {
    std::vector<match::ReportFormat> formats;
    for (const char* name : {"/player-tables.format", "/classic.format"})
        formats.push_back(std::get<match::ReportFormat>(
            match::loadReportFormat(std::string(CORVANE_FORMATS) + name)));
    int played = 0;
    for (const char* file : {"sample-outcomes.json", "sample-outcomes-player-tables.json"}) {
        const support::Json outcomes =
            support::parseJson(support::readFile(std::string(CORVANE_FIXTURES) + "/" + file));
        for (const auto& [sample, want] : outcomes.object) {
            SCOPED_TRACE(sample);
            match::Match m(match::Setup{std::nullopt, std::nullopt, formats, CORVANE_SAMPLES});
            m.openReport(std::string(CORVANE_SAMPLES) + "/" + sample);
            ASSERT_EQ(play::playThrough(m), std::nullopt);
            ASSERT_EQ(m.phase(), match::Phase::Over);
            const match::Board& b = m.board();
            EXPECT_EQ(b.homeName, want["home"].text);
            EXPECT_EQ(b.awayName, want["away"].text);
            const support::Json& shown = want["shootout"].isNull ? want["score"] : want["shootout"];
            EXPECT_EQ(b.homeGoals, shown[0].text);
            EXPECT_EQ(b.awayGoals, shown[1].text);
            ASSERT_TRUE(m.scoreOfPlay());
            EXPECT_EQ(m.scoreOfPlay()->first, want["score"][0].text);
            EXPECT_EQ(m.scoreOfPlay()->second, want["score"][1].text);
            EXPECT_EQ(m.shootoutOver(), !want["shootout"].isNull);
            auto entries = [](const support::Json& list) {
                std::string text;
                for (const support::Json& entry : list.array)
                    text += entry.text + "\n";
                return text;
            };
            EXPECT_EQ(b.homeEntries, entries(want["home_events"]));
            EXPECT_EQ(b.awayEntries, entries(want["away_events"]));
            const char* const keys[] = {"shots_on_target", "shots_off_target", "corners",
                                        "fouls",           "yellow_cards",     "red_cards"};
            for (int s = 0; s < match::StatisticCount; ++s) {
                const support::Json& cells = want["statistics"][keys[s]];
                EXPECT_EQ(m.statistic(match::Side::Home, match::Statistic(s)), cells[0].text)
                    << keys[s];
                EXPECT_EQ(m.statistic(match::Side::Away, match::Statistic(s)), cells[1].text)
                    << keys[s];
            }
            ++played;
        }
    }
    EXPECT_EQ(played, 6);
}

} // namespace

namespace {

// Presses play wherever it is enabled and ticks the pace that runs, until `there`.
void playUntil(match::Match& m, const std::function<bool()>& there) {
    for (int steps = 0; !there() && steps < 100000; ++steps) {
        if (const auto ticker = m.runningTicker())
            m.tick(*ticker);
        else if (m.controls().playEnabled)
            m.pressPlay();
        else
            break;
    }
    ASSERT_TRUE(there());
}

// A copy stands where the match stands, every field alike, with its report in a buffer of its
// own (it outlives the match) and none of the match's subscribers; played on, it ends as the
// match would have.
TEST(MatchCopy, ACopyStandsWhereTheMatchStandsWithItsOwnTextAndNoSubscribers) {
    const std::string samples = CORVANE_SAMPLES;
    const std::string dictionary = samples + "/userdict.stat";
    const std::string report = samples + "/02-cup-tie-penalties.txt";
    const struct {
        const char* when;
        std::function<bool(const match::Match&)> there;
    } stops[] = {
        {"at half time", [](const match::Match& m) { return m.phase() == match::Phase::HalfTime; }},
        {"in the shoot-out",
         [](const match::Match& m) {
             return m.shootoutStarted() && m.state().ShootoutCursor >= m.shootoutStartLine() + 4;
         }},
    };
    // The match played straight to its end, for the copies to end alike.
    support::TestMatch straight(dictionary);
    support::expectOpens(straight, report);
    ASSERT_TRUE(straight.playToTheEnd());

    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.when);
        auto original = std::make_unique<support::TestMatch>(dictionary);
        support::expectOpens(*original, report);
        playUntil(original->m, [&] { return stop.there(original->m); });
        match::Match copy(original->m);
        EXPECT_EQ(support::differences(support::fieldsOf(original->m), support::fieldsOf(copy)),
                  "");
        EXPECT_EQ(copy.phase(), original->m.phase());
        EXPECT_NE(copy.reportLines().line(0).data(), original->m.reportLines().line(0).data());

        // The copy's events go to no one of the match's.
        const size_t told = original->events.size();
        playUntil(copy, [&] { return copy.phase() != original->m.phase(); });
        EXPECT_EQ(original->events.size(), told);

        // The match goes; the copy plays on from its own text.
        original.reset();
        EXPECT_EQ(play::playThrough(copy), std::nullopt);
        EXPECT_EQ(support::differences(support::fieldsOf(straight.m), support::fieldsOf(copy)), "");
    }
}

// An assigned match takes the other's state and keeps its own subscribers.
TEST(MatchCopy, AnAssignedMatchKeepsItsOwnSubscribers) {
    const std::string samples = CORVANE_SAMPLES;
    support::TestMatch played(samples + "/userdict.stat");
    support::expectOpens(played, samples + "/01-derby-decided-in-play.txt");
    playUntil(played.m, [&] { return played.m.phase() == match::Phase::HalfTime; });
    support::TestMatch other(samples + "/userdict.stat");
    other.m = played.m;
    EXPECT_EQ(support::differences(support::fieldsOf(played.m), support::fieldsOf(other.m)), "");
    const size_t toldPlayed = played.events.size();
    other.events.clear();
    other.m.pressPlay(); // "Continue"
    EXPECT_FALSE(other.events.empty());
    EXPECT_EQ(played.events.size(), toldPlayed);
}

} // namespace
