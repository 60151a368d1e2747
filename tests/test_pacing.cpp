// Replay control: "Kick Off", "Pause" and "Continue", the tick timing on the
// speed slider, and the end of play.

#include "TestSupport.h"

#include "match/Match.h"
#include "match/MatchState.h"
#include "ui/Unit1.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using support::minuteLine;
using support::plainLine;

const char* const PenaltiesCaption = "Full time!\n This one is going to penalties!";

// Commentary lines "Line 1" to "Line <count>", without a minute.
std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(plainLine("Line " + std::to_string(i)));
    return lines;
}

class PacingTest : public testing::Test {
protected:
    void open(const std::string& report, const std::string& dictionary = support::TestDictionary) {
        prog.reset(); // one program at a time
        prog = std::make_unique<support::TestProgram>(dir.write("userdict.stat", dictionary));
        prog->open(dir.write("report.txt", report));
    }
    void kickOff(const support::ReportSpec& match) {
        open(support::buildReport(match));
        f1().SpeedButton2->press();
    }
    void kickOff(const std::vector<std::string>& commentary) {
        support::ReportSpec match;
        match.commentary = commentary;
        kickOff(match);
    }
    TForm1& f1() { return prog->f1(); }
    std::vector<int64_t> tickTimes(const std::string& event = "Form1.Timer1Timer") const {
        std::vector<int64_t> times;
        for (const support::HandlerRun& run : prog->runsOf(event))
            times.push_back(run.t);
        return times;
    }
    // The commentary each tick showed first.
    std::vector<std::string> presented(const std::string& event = "Form1.Timer1Timer") const {
        std::vector<std::string> lines;
        for (const support::HandlerRun& run : prog->runsOf(event))
            lines.push_back(run.paints.empty() ? "" : run.paints.front().caption);
        return lines;
    }

    support::TempDir dir;
    std::unique_ptr<support::TestProgram> prog;
};

TEST_F(PacingTest, ReplaysFromLine28ToTheRegularEndEvery900MsAtNormal) {
    kickOff(numberedLines(5));
    EXPECT_FALSE(f1().SpeedButton1->isEnabled());
    EXPECT_EQ(f1().SpeedButton2->caption(), "Pause");
    EXPECT_TRUE(f1().Timer1->enabled());
    EXPECT_FALSE(f1().Timer2->enabled());
    EXPECT_FALSE(prog->match().shootoutMatch());

    EXPECT_TRUE(prog->run());
    EXPECT_EQ(tickTimes(), (std::vector<int64_t>{1000, 1900, 2800, 3700, 4600}));
    EXPECT_EQ(presented(),
              (std::vector<std::string>{"Line 1", "Line 2", "Line 3", "Line 4", "Line 5"}));
    const support::HandlerRun last = prog->runsOf("Form1.Timer1Timer").back();
    ASSERT_EQ(last.paints.size(), 3u);
    EXPECT_EQ(last.paints[1].control, "Label4");
    EXPECT_EQ(last.paints[1].caption, "Full time!");
    EXPECT_EQ(last.paints[2].control, "Label9");
    EXPECT_EQ(last.paints[2].caption, "90");
    EXPECT_EQ(prog->match().state().LineCursor, 28 + 5);
    EXPECT_FALSE(f1().Timer1->enabled());
    EXPECT_FALSE(f1().SpeedButton2->isEnabled());
    EXPECT_TRUE(f1().SpeedButton3->isEnabled());
    EXPECT_FALSE(f1().SpeedButton1->isEnabled());
    EXPECT_TRUE(prog->boxes().empty());
}

// A slider move shows in the wait after the next tick, which reads it.
TEST_F(PacingTest, SliderMoveTakesEffectOneTickLate) {
    const int intervals[] = {2500, 1500, 900, 500, 100};
    for (int position = 0; position < 5; ++position) {
        SCOPED_TRACE("slider at " + std::to_string(position));
        const int interval = intervals[position];
        kickOff(numberedLines(5));
        prog->wait(1500);
        f1().TrackBar1->setPosition(position);
        EXPECT_EQ(prog->match().state().TickInterval, 900);
        EXPECT_EQ(f1().Timer1->interval(), 900);
        prog->run();
        EXPECT_EQ(tickTimes(), (std::vector<int64_t>{1000, 1900, 1900 + interval,
                                                     1900 + 2 * interval, 1900 + 3 * interval}));
        EXPECT_EQ(prog->match().state().TickInterval, interval);
        EXPECT_EQ(f1().Timer1->interval(), interval);
    }
}

// The tick after a flash comes the moment the flash ends; the one after it on the grid.
TEST_F(PacingTest, FlashDelaysTheNextTickWithoutCatchingUp) {
    kickOff({plainLine("Line 1"), minuteLine(17, "HAW", "GOAL! A_Home01 scores."),
             plainLine("Score: HAW 1-0 GRN"), plainLine("Line 4"), plainLine("Line 5")});
    prog->run();
    EXPECT_EQ(tickTimes(), (std::vector<int64_t>{1000, 1900, 3400, 3700, 4600}));
}

TEST_F(PacingTest, PauseAndContinueResumeWithTheNextLine) {
    kickOff(numberedLines(4));
    prog->wait(2000);
    f1().SpeedButton2->press();
    EXPECT_EQ(f1().SpeedButton2->caption(), "Continue");
    EXPECT_FALSE(f1().Timer1->enabled());
    prog->wait(5000);
    f1().SpeedButton2->press();
    EXPECT_EQ(f1().SpeedButton2->caption(), "Pause");
    EXPECT_TRUE(f1().Timer1->enabled());
    prog->run();
    EXPECT_EQ(tickTimes(), (std::vector<int64_t>{1000, 1900, 7900, 8800}));
    EXPECT_EQ(presented(), (std::vector<std::string>{"Line 1", "Line 2", "Line 3", "Line 4"}));
    EXPECT_FALSE(f1().SpeedButton1->isEnabled());
}

// A report too short to hold the regular-end line can still be opened when the
// dictionary names no footer; with regular-end phrases, its "Kick Off" fails
// and leaves the user free to open another.
TEST_F(PacingTest, KickOffOnAReportTooShortForTheRegularEndLine) {
    std::vector<std::string> lines(60, "A_Home01        squad");
    lines[4] = "Fixture:                  Cup Round 1";
    lines[60 - 40] = "Home team:          HAW";
    lines[60 - 20] = "Away team:          GRN";
    std::string shortReport;
    for (const std::string& line : lines)
        shortReport += line + "\r\n";

    open(shortReport, support::dictionaryWith({{FooterPhrases, ""}}));
    ASSERT_TRUE(prog->boxes().empty());
    f1().SpeedButton2->press();
    const std::vector<support::Box> boxes = prog->boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "List index out of bounds (-24)");
    EXPECT_EQ(boxes[0].caption, "Corvane");
    EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Error);
    EXPECT_TRUE(f1().SpeedButton1->isEnabled());
    EXPECT_TRUE(f1().SpeedButton2->isEnabled());
    EXPECT_EQ(f1().SpeedButton2->caption(), "Kick Off");
    EXPECT_FALSE(f1().Timer1->enabled());
    EXPECT_FALSE(f1().Timer2->enabled());
    EXPECT_FALSE(prog->match().shootoutMatch());

    support::ReportSpec match;
    match.commentary = numberedLines(2);
    prog->open(dir.write("full.txt", support::buildReport(match)));
    f1().SpeedButton2->press();
    EXPECT_TRUE(f1().Timer1->enabled());
    prog->run();
    EXPECT_EQ(presented(), (std::vector<std::string>{"Line 1", "Line 2"}));

    // Without regular-end phrases the line is never read: every match goes to penalties.
    open(shortReport, support::dictionaryWith({{FooterPhrases, ""}, {RegularEndPhrases, ""}}));
    f1().SpeedButton2->press();
    EXPECT_TRUE(prog->boxes().empty());
    EXPECT_TRUE(prog->match().shootoutMatch());
    EXPECT_TRUE(f1().Timer2->enabled());
    EXPECT_FALSE(f1().SpeedButton1->isEnabled());
    EXPECT_TRUE(prog->run());
    EXPECT_TRUE(prog->boxes().empty());
}

// Play ends on the tick that reaches or steps past its stop line.
TEST_F(PacingTest, PlayEndsWhenTheStopLineIsReachedOrPassed) {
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
        support::ReportSpec match;
        match.commentary = c.commentary;
        if (c.shootout)
            match.regularEnd = "Still level after extra time.";
        kickOff(match);
        const platform::Timer& playTimer = c.shootout ? *f1().Timer2 : *f1().Timer1;
        const std::string event = c.shootout ? "Form1.Timer2Timer" : "Form1.Timer1Timer";
        ASSERT_TRUE(playTimer.enabled());
        while (playTimer.enabled() && prog->now() < 60000)
            prog->wait(100);

        EXPECT_EQ(prog->runsOf(event).size(), c.ticks);
        EXPECT_EQ(f1().Label4->caption(), c.shootout ? PenaltiesCaption : "Full time!");
        EXPECT_EQ(f1().Label9->caption(), "90");
        EXPECT_FALSE(f1().SpeedButton2->isEnabled());
        EXPECT_EQ(f1().SpeedButton2->caption(), c.caption);
        EXPECT_TRUE(f1().SpeedButton3->isEnabled());
        EXPECT_EQ(f1().Timer3->enabled(), c.shootout);
        if (c.shootout) {
            EXPECT_EQ(prog->match().state().ShootoutCursor, prog->match().shootoutStartLine() + 1);
        }

        EXPECT_TRUE(prog->run());
        EXPECT_EQ(prog->runsOf(event).size(), c.ticks);
        EXPECT_TRUE(prog->boxes().empty());
    }
}

// A tick that fails switches its timer off: the error is shown once, not at every tick.
TEST_F(PacingTest, FailedTickStopsItsTimerUntilContinue) {
    for (const bool shootout : {false, true}) {
        SCOPED_TRACE(shootout ? "Timer2" : "Timer1");
        support::ReportSpec match;
        match.commentary = numberedLines(10);
        if (shootout) {
            match.commentary[9] = plainLine("*** PENALTIES ***");
            match.regularEnd = "Still level after extra time.";
        }
        kickOff(match);
        const platform::Timer& playTimer = shootout ? *f1().Timer2 : *f1().Timer1;
        const std::string event = shootout ? "Form1.Timer2Timer" : "Form1.Timer1Timer";
        const long long n = prog->match().reportLines().count();
        prog->wait(1000);
        // Three lines from the end, the look-ahead runs past the last line.
        match::MatchProbe::state(prog->match()).LineCursor = static_cast<int32_t>(n - 3);
        prog->wait(900);

        const std::string message = "List index out of bounds (" + std::to_string(n) + ")";
        ASSERT_EQ(prog->boxes().size(), 1u);
        EXPECT_EQ(prog->boxes()[0].text, message);
        EXPECT_FALSE(playTimer.enabled());
        EXPECT_EQ(f1().SpeedButton2->caption(), "Continue");
        EXPECT_TRUE(f1().SpeedButton2->isEnabled());
        EXPECT_EQ(f1().Label4->caption(), "Line 1");
        EXPECT_TRUE(prog->run());
        EXPECT_EQ(prog->runsOf(event).size(), 2u);

        f1().SpeedButton2->press();
        EXPECT_EQ(f1().SpeedButton2->caption(), "Pause");
        prog->run();
        EXPECT_EQ(prog->runsOf(event).size(), 3u);
        EXPECT_EQ(prog->boxes().size(), 2u);
        EXPECT_FALSE(playTimer.enabled());
        EXPECT_EQ(f1().SpeedButton2->caption(), "Continue");
    }
}

} // namespace
