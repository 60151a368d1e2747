// Replay control: "Kick Off", "Pause" and "Continue", the tick interval on the
// speed slider, and the end of play.

#include "MatchSupport.h"

#include "match/Match.h"
#include "match/MatchState.h"
#include "text/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using match::Ticker;
using support::minuteLine;
using support::plainLine;

// Compared character for character with the board's commentary, so the line break and the space
// after it are part of the expected text. Matches decided in play show only "Full time!".
const char* const PenaltiesCaption = "Full time!\n This one is going to penalties!";

// Commentary lines "Line 1" to "Line <count>", without a minute.
std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(plainLine("Line " + std::to_string(i)));
    return lines;
}

// The line each tick showed first.
std::vector<std::string> presented(const std::vector<std::vector<std::string>>& ticks) {
    // A tick that told nothing becomes an empty string, so the result keeps one entry per tick.
    // Whatever a tick told after its first entry, such as "play-ended", is dropped and has to be
    // checked on the ticks themselves.
    std::vector<std::string> lines;
    for (const auto& told : ticks)
        lines.push_back(told.empty() ? "" : told.front());
    return lines;
}

// Holds one match at a time: both kickOff overloads end in open(), which replaces the match in
// game. A test that calls them repeatedly therefore starts from a fresh match each time, and must
// use the reference from the latest call, not an earlier one.
class PacingTest : public testing::Test {
protected:
    match::Match& open(const std::string& report,
                       const std::string& dictionary = support::TestDictionary) {
        // The dictionary goes to disk before the match is built from its path. The file name stays
        // the same, so a second open() in one test overwrites the first dictionary.
        game = std::make_unique<support::TestMatch>(dir.write("userdict.stat", dictionary));
        game->m.openReportText(report, "report.txt");
        return game->m;
    }
    match::Match& kickOff(const support::TestReport& report) {
        open(support::buildReport(report));
        // An error from the button press leaves this helper as an exception, so a test that
        // expects "Kick Off" to fail calls open() and presses the button itself.
        game->m.pressPlay();
        return game->m;
    }
    match::Match& kickOff(const std::vector<std::string>& commentary) {
        support::TestReport report;
        report.commentary = commentary;
        return kickOff(report);
    }

    // Declared before game so that it is destroyed after it: the directory outlives the match that
    // was given a path inside it.
    support::TempDir dir;
    std::unique_ptr<support::TestMatch> game;
};

TEST_F(PacingTest, ReplaysFromLine28ToTheRegularEndEvery900MsAtNormal) {
    match::Match& m = kickOff(numberedLines(5));
    EXPECT_FALSE(m.controls().openEnabled);
    EXPECT_EQ(m.controls().playCaption, "Pause");
    EXPECT_TRUE(m.timer(Ticker::Play).enabled);
    EXPECT_EQ(m.timer(Ticker::Play).interval, 1000); // the first tick comes after a second
    EXPECT_FALSE(m.timer(Ticker::PlayToPenalties).enabled);
    EXPECT_FALSE(m.shootoutMatch());

    const auto ticks = game->run();
    EXPECT_EQ(presented(ticks),
              (std::vector<std::string>{"line Line 1", "line Line 2", "line Line 3", "line Line 4",
                                        "line Line 5"}));
    // The last tick tells two things: it shows the fifth line and, having moved the cursor on to
    // the regular-end line, also ends play.
    EXPECT_EQ(ticks.back(),
              (std::vector<std::string>{"line Line 5", "play-ended Full time! 90 0-0"}));
    // Each tick sets the pace of the next: 900 ms at Normal.
    for (const auto& t : game->eventsOf<match::TimerChanged>()) {
        // Events that switch a timer off are skipped. 1000 is accepted because the kick-off sets
        // it for the first tick.
        if (t.enabled) {
            EXPECT_TRUE(t.interval == 900 || t.interval == 1000) << t.interval;
        }
    }
    EXPECT_EQ(m.timer(Ticker::Play).interval, 900);
    EXPECT_EQ(m.state().LineCursor, 28 + 5);
    EXPECT_EQ(m.phase(), match::Phase::Over);
    EXPECT_FALSE(m.timer(Ticker::Play).enabled);
    EXPECT_FALSE(m.controls().playEnabled);
    EXPECT_TRUE(m.controls().statsEnabled);
    EXPECT_FALSE(m.controls().openEnabled);
    EXPECT_TRUE(game->eventsOf<match::ErrorRaised>().empty());
}

// A slider move is read by the next tick, which sets the pace after it.
TEST_F(PacingTest, SliderMoveTakesEffectOneTickLate) {
    for (int position = 0; position < match::SpeedCount; ++position) {
        SCOPED_TRACE("slider at " + std::to_string(position));
        const int interval = match::TickIntervals[position];
        // A new match for each position, so the first tick runs at the starting speed again and
        // not at the position tried before.
        match::Match& m = kickOff(numberedLines(5));
        game->tick(Ticker::Play);
        m.setSpeed(position);
        // Moving the slider alone changes neither the stored interval nor the timer; both still
        // hold the 900 set by the first tick.
        EXPECT_EQ(m.state().TickInterval, 900);
        EXPECT_EQ(m.timer(Ticker::Play).interval, 900);
        game->tick(Ticker::Play);
        EXPECT_EQ(m.state().TickInterval, interval);
        EXPECT_EQ(m.timer(Ticker::Play).interval, interval);
        game->run();
        EXPECT_EQ(m.timer(Ticker::Play).interval, interval);
    }
}

TEST_F(PacingTest, PauseAndContinueResumeWithTheNextLine) {
    match::Match& m = kickOff(numberedLines(4));
    auto ticks = game->run(2);
    m.pressPlay();
    EXPECT_EQ(m.controls().playCaption, "Continue");
    EXPECT_EQ(m.phase(), match::Phase::Paused);
    EXPECT_FALSE(m.timer(Ticker::Play).enabled);
    EXPECT_TRUE(game->run().empty()); // no pace runs while paused
    m.pressPlay();
    EXPECT_EQ(m.controls().playCaption, "Pause");
    EXPECT_TRUE(m.timer(Ticker::Play).enabled);
    // The later ticks are appended to the first two, so the comparison below would show a line
    // skipped or repeated across the pause.
    for (auto& told : game->run())
        ticks.push_back(told);
    EXPECT_EQ(presented(ticks), (std::vector<std::string>{"line Line 1", "line Line 2",
                                                          "line Line 3", "line Line 4"}));
    EXPECT_FALSE(m.controls().openEnabled);
}

// A report too short to hold the regular-end line can still be opened when the
// dictionary names no footer; with regular-end phrases, its "Kick Off" fails
// and leaves the user free to open another.
TEST_F(PacingTest, KickOffOnAReportTooShortForTheRegularEndLine) {
    const std::string shortReport = support::reportWithoutItsRegularEnd();

    // A pointer, because the last part of the test opens another match and has to point m at it.
    match::Match* m = &open(shortReport, support::dictionaryWith({{FooterPhrases, ""}}));
    try {
        m->pressPlay();
        ADD_FAILURE() << "kicked off";
    } catch (const text::EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-24)");
    }
    // The failure is reported in two ways, as an exception to the caller and as an event to
    // subscribers, with the same text.
    ASSERT_EQ(game->eventsOf<match::ErrorRaised>().size(), 1u);
    EXPECT_EQ(game->eventsOf<match::ErrorRaised>()[0].message, "List index out of bounds (-24)");
    EXPECT_TRUE(m->controls().openEnabled);
    EXPECT_TRUE(m->controls().playEnabled);
    EXPECT_EQ(m->controls().playCaption, "Kick Off");
    EXPECT_FALSE(m->timer(Ticker::Play).enabled);
    EXPECT_FALSE(m->timer(Ticker::PlayToPenalties).enabled);
    EXPECT_FALSE(m->shootoutMatch());

    support::TestReport report;
    report.commentary = numberedLines(2);
    // Opened on the same match, not through the fixture's open(), to show that the failed kick-off
    // left this match usable.
    m->openReportText(support::buildReport(report), "full.txt");
    m->pressPlay();
    EXPECT_TRUE(m->timer(Ticker::Play).enabled);
    EXPECT_EQ(presented(game->run()), (std::vector<std::string>{"line Line 1", "line Line 2"}));

    // Without regular-end phrases the line is never read: every match goes to penalties.
    m = &open(shortReport, support::dictionaryWith({{FooterPhrases, ""}, {RegularEndPhrases, ""}}));
    ASSERT_NO_THROW(m->pressPlay());
    EXPECT_TRUE(m->shootoutMatch());
    EXPECT_TRUE(m->timer(Ticker::PlayToPenalties).enabled);
    EXPECT_FALSE(m->controls().openEnabled);
    EXPECT_TRUE(game->playToTheEnd());
    EXPECT_TRUE(game->eventsOf<match::ErrorRaised>().empty());
}

// Play ends on the tick that reaches or steps past its stop line.
TEST_F(PacingTest, PlayEndsWhenTheStopLineIsReachedOrPassed) {
    // One way for play to end; ticks counts the ticks until the pace switches itself off, and
    // shootout also selects which timer is expected to run.
    struct Case {
        const char* what;
        std::vector<std::string> commentary;
        bool shootout;
        size_t ticks;
        const char* caption; // of the play button at the end
    };
    const auto withPenaltiesAt = [](int line, size_t length) {
        std::vector<std::string> commentary = numberedLines(static_cast<int>(length));
        if (line >= 28)
            commentary[static_cast<size_t>(line - 28)] = plainLine("*** PENALTIES ***");
        return commentary;
    };
    std::vector<std::string> halfTimeBeforePenalties = numberedLines(10);
    halfTimeBeforePenalties[1] = plainLine("Half time, all square.");
    halfTimeBeforePenalties[9] = plainLine("*** PENALTIES ***"); // stop line 30
    const Case cases[] = {
        {"regular-end line is line 28", {}, false, 1, "Pause"},
        {"half time just before the regular end",
         {plainLine("Line 1"), plainLine("Half time, all square.")},
         false,
         2,
         "Continue"},
        {"no shoot-out start", withPenaltiesAt(0, 12), true, 1, "Pause"},
        {"shoot-out start on line 28", withPenaltiesAt(28, 12), true, 1, "Pause"},
        {"shoot-out start on line 35", withPenaltiesAt(35, 12), true, 1, "Pause"},
        {"shoot-out start on line 36", withPenaltiesAt(36, 12), true, 1, "Pause"},
        {"shoot-out start on line 37", withPenaltiesAt(37, 12), true, 2, "Pause"},
        {"half time just before the shoot-out stop", halfTimeBeforePenalties, true, 2, "Continue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TestReport report;
        report.commentary = c.commentary;
        if (c.shootout)
            report.regularEnd = "Still level after extra time.";
        match::Match& m = kickOff(report);
        const Ticker play = c.shootout ? Ticker::PlayToPenalties : Ticker::Play;
        ASSERT_EQ(m.runningTicker(), play);
        size_t ticks = 0;
        // Only the play timer is ticked, so the shoot-out is seen below before its first tick. The
        // limit of 100 turns a pace that never stops into a wrong count instead of an endless
        // loop.
        for (; m.timer(play).enabled && ticks < 100; ++ticks)
            game->tick(play);

        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(m.board().commentary, c.shootout ? PenaltiesCaption : "Full time!");
        EXPECT_EQ(m.board().minute, "90");
        EXPECT_FALSE(m.controls().playEnabled);
        // Ending play disables the button but leaves its caption, so "Continue" remains where the
        // last tick read a half-time line.
        EXPECT_EQ(m.controls().playCaption, c.caption);
        EXPECT_TRUE(m.controls().statsEnabled);
        EXPECT_EQ(m.timer(Ticker::Shootout).enabled, c.shootout);
        if (c.shootout) {
            EXPECT_EQ(m.state().ShootoutCursor, m.shootoutStartLine() + 1);
        }

        // Whatever runs after play (the shoot-out) runs to its end without an error.
        game->run();
        EXPECT_FALSE(m.runningTicker());
        EXPECT_TRUE(game->eventsOf<match::ErrorRaised>().empty());
        EXPECT_EQ(game->eventsOf<match::PlayEnded>().size(), 1u);
    }
}

// A tick that fails switches its pace off, so that the error is told once, not at every
// tick; "Continue" tries the line again.
TEST_F(PacingTest, FailedTickStopsItsPaceUntilContinue) {
    for (const bool shootout : {false, true}) {
        SCOPED_TRACE(shootout ? "to penalties" : "decided in play");
        support::TestReport report;
        report.commentary = numberedLines(10);
        if (shootout) {
            report.commentary[9] = plainLine("*** PENALTIES ***");
            report.regularEnd = "Still level after extra time.";
        }
        match::Match& m = kickOff(report);
        const Ticker play = shootout ? Ticker::PlayToPenalties : Ticker::Play;
        const long long n = m.reportLines().count();
        game->tick(play);
        // Three lines from the end, the look-ahead runs past the last line.
        match::MatchProbe::state(m).LineCursor = static_cast<int32_t>(n - 3);

        // The cursor is at n - 3 and the failing read is three lines further, at index n. With 60
        // lines that is cursor 57 and index 60, while the last valid index is 59.
        const std::string message = "List index out of bounds (" + std::to_string(n) + ")";
        // The second attempt must fail with the same message, which shows that a failed tick does
        // not move the cursor past the line.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            try {
                game->tick(play);
                ADD_FAILURE() << "the tick went through";
            } catch (const text::EListError& e) {
                EXPECT_EQ(e.what(), message);
            }
            // Events add up over the attempts: one error after the first, two after the second.
            EXPECT_EQ(game->eventsOf<match::ErrorRaised>().size(), size_t(attempt));
            EXPECT_FALSE(m.timer(play).enabled);
            EXPECT_FALSE(m.runningTicker());
            EXPECT_EQ(m.controls().playCaption, "Continue");
            EXPECT_TRUE(m.controls().playEnabled);
            EXPECT_EQ(m.board().commentary, "Line 1");
            // Pressing the button only restarts the pace; the line is tried again by the next
            // tick.
            m.pressPlay();
            EXPECT_EQ(m.controls().playCaption, "Pause");
            EXPECT_TRUE(m.timer(play).enabled);
        }
    }
}

} // namespace
