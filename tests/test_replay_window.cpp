// What the main window does with a replay that only a window can: the repaints and colours of
// each tick, the flashes performed as blocking waits, the ticks on the clock as the paces set
// them, and the message box of a tick that fails.

#include "TestSupport.h"

#include "match/Match.h"
#include "match/MatchState.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

using support::minuteLine;
using support::plainLine;

const char* const PenaltiesCaption = "Full time!\n This one is going to penalties!";
const std::string Silver = "#c0c0c0";

// Commentary lines "Line 1" to "Line <count>", without a minute.
std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(plainLine("Line " + std::to_string(i)));
    return lines;
}

// What a tick showed at once, one text per repaint or wait.
std::vector<std::string> shown(const support::HandlerRun& run) {
    std::vector<std::string> out;
    for (const support::Paint& p : run.paints)
        out.push_back(p.control.empty()
                          ? "sleep " + std::to_string(p.sleep)
                          : p.control + " " + p.color.name().toStdString() + " " + p.caption);
    return out;
}

// A level match whose shoot-out opens on line 39 and is won 2-1 with the kick that ends it.
support::TestReport penaltiesMatch() {
    const auto count = [](char home, char away) {
        return std::string("Penalty count:    (") + home + ":" + away + ")";
    };
    support::TestReport match;
    match.commentary = {
        minuteLine(2, "HAW", "A bright start."), minuteLine(63, "HAW", "GOAL! P_Home16 taps in."),
        plainLine("Score: HAW 3-3 GRN"), minuteLine(90, "GRN", "Level after extra time.")};
    match.commentary.resize(11, plainLine("Not shown."));
    const std::vector<std::string> shootout = {
        plainLine("*** PENALTIES ***"),
        plainLine("P_Home16 steps up... GOAL!"),
        count('1', '0'),
        plainLine("a_Away01 steps up... saved!"),
        plainLine("b_Away02 steps up... GOAL!"),
        count('1', '1'),
        plainLine("D_Home04 steps up... GOAL! HAW wins on penalties"),
        count('2', '1'),
        plainLine("PENALTIES decided the cup.")};
    match.commentary.insert(match.commentary.end(), shootout.begin(), shootout.end());
    match.regularEnd = "The cup goes to the home side.";
    return match;
}

class ReplayWindowTest : public testing::Test {
protected:
    void open(const std::string& report, const std::string& dictionary = support::TestDictionary) {
        prog.reset(); // one program at a time
        prog = std::make_unique<support::TestProgram>(dir.write("userdict.stat", dictionary));
        prog->open(dir.write("report.txt", report));
    }
    void kickOff(const support::TestReport& match) {
        open(support::buildReport(match));
        f1().SpeedButton2->press();
    }
    void kickOff(const std::vector<std::string>& commentary) {
        support::TestReport match;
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

    support::TempDir dir;
    std::unique_ptr<support::TestProgram> prog;
};

// Each line in silver on the commentary label, the minute on its own; half time and the end
// of play repaint both.
TEST_F(ReplayWindowTest, EachTickRepaintsTheCommentaryAndTheMinute) {
    kickOff({minuteLine(4, "HAW", "Early pressure."), plainLine("Quiet spell."),
             plainLine("Half time, HAW lead at the break."), plainLine("Never shown."),
             plainLine("The last line of play.")});
    prog->run();
    auto ticks = prog->runsOf("Form1.Timer1Timer");
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(shown(ticks[0]), (std::vector<std::string>{"Label4 " + Silver + " Early pressure.",
                                                         "Label9 " + Silver + "  4"}));
    EXPECT_EQ(shown(ticks[1]), (std::vector<std::string>{"Label4 " + Silver + " Quiet spell."}));
    EXPECT_EQ(shown(ticks[2]),
              (std::vector<std::string>{"Label4 " + Silver + " Half time, HAW lead at the break.",
                                        "Label4 " + Silver + " Half time whistle",
                                        "Label9 " + Silver + " 45"}));
    EXPECT_EQ(f1().Label4->caption(), "Half time whistle");
    EXPECT_EQ(f1().Label9->caption(), "45");
    EXPECT_FALSE(f1().Timer1->enabled());
    EXPECT_EQ(f1().SpeedButton2->caption(), "Continue");
    EXPECT_TRUE(f1().SpeedButton2->isEnabled());

    f1().SpeedButton2->press();
    prog->run();
    ticks = prog->runsOf("Form1.Timer1Timer");
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(
        shown(ticks[3]),
        (std::vector<std::string>{"Label4 " + Silver + " The last line of play.",
                                  "Label4 " + Silver + " Full time!", "Label9 " + Silver + " 90"}));
    EXPECT_FALSE(f1().Timer1->enabled());
    EXPECT_FALSE(f1().SpeedButton2->isEnabled());
    EXPECT_TRUE(f1().SpeedButton3->isEnabled());
    EXPECT_FALSE(f1().SpeedButton1->isEnabled());
    EXPECT_TRUE(prog->boxes().empty());
}

// A flash is drawn step by step, each step a blocking wait on the clock, and ends in silver.
TEST_F(ReplayWindowTest, FlashesAreDrawnStepByStepAndEndInSilver) {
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
    const auto ticks = [&] { return prog->runsOf("Form1.Timer1Timer"); };
    ASSERT_EQ(ticks().size(), 1u);
    EXPECT_EQ(shown(ticks()[0]), expected);
    EXPECT_EQ(f1().Label4->color(), QColor(192, 192, 192));
    EXPECT_EQ(prog->now(), 1000 + 2 * 1300 + 1500);

    prog->run();
    EXPECT_EQ(shown(ticks()[1]).front(), "Label4 " + Silver + " Score: HAW 1-0 GRN");
}

// The first tick a second after "Kick Off", then one per pace: a slider move shows in the
// wait after the next tick, which reads it; the tick after a flash comes the moment the
// flash ends, the one after it on the grid; a pause holds the clock's ticks back.
TEST_F(ReplayWindowTest, TicksComeOnTheClockAsThePacesSetThem) {
    kickOff(numberedLines(5));
    prog->run();
    EXPECT_EQ(tickTimes(), (std::vector<int64_t>{1000, 1900, 2800, 3700, 4600}));

    for (int position = 0; position < match::SpeedCount; ++position) {
        SCOPED_TRACE("slider at " + std::to_string(position));
        const int interval = match::TickIntervals[position];
        kickOff(numberedLines(5));
        prog->wait(1500);
        f1().TrackBar1->setPosition(position);
        EXPECT_EQ(f1().Timer1->interval(), 900);
        prog->run();
        EXPECT_EQ(tickTimes(), (std::vector<int64_t>{1000, 1900, 1900 + interval,
                                                     1900 + 2 * interval, 1900 + 3 * interval}));
        EXPECT_EQ(f1().Timer1->interval(), interval);
    }

    kickOff({plainLine("Line 1"), minuteLine(17, "HAW", "GOAL! A_Home01 scores."),
             plainLine("Score: HAW 1-0 GRN"), plainLine("Line 4"), plainLine("Line 5")});
    prog->run();
    EXPECT_EQ(tickTimes(), (std::vector<int64_t>{1000, 1900, 3400, 3700, 4600}));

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
}

// The shoot-out on its own timer: the hand-over from play, then a kick every 900 ms from a
// second after it, or the moment a goal's flash ends; as a script's trace shows it.
TEST_F(ReplayWindowTest, TheShootoutTicksOnItsOwnTimer) {
    const std::string report = dir.write("report.txt", support::buildReport(penaltiesMatch()));
    const support::ScriptResult result =
        support::runScriptText("open " + report + "\npress SpeedButton2\nrun\n",
                               dir.write("userdict.stat", support::TestDictionary));
    ASSERT_EQ(result.status, 0) << result.err;
    const auto text = [](const QJsonObject& line, const std::string& path) {
        return support::at(line, path).toString().toStdString();
    };

    std::vector<QJsonObject> play, kicks;
    for (const QJsonObject& line : result.lines) {
        const std::string event = text(line, "event");
        if (event == "Form1.Timer2Timer")
            play.push_back(line);
        if (event == "Form1.Timer3Timer")
            kicks.push_back(line);
        EXPECT_TRUE(support::at(line, "boxes").toArray().isEmpty());
    }
    ASSERT_EQ(play.size(), 4u);
    const QJsonObject& handOver = play.back();
    EXPECT_EQ(support::at(handOver, "t").toInteger(), 3700);
    EXPECT_TRUE(support::at(handOver, "state.Form1.Timer3.enabled").toBool());
    EXPECT_FALSE(support::at(handOver, "state.Form1.Timer2.enabled").toBool());
    EXPECT_TRUE(support::at(handOver, "state.Form1.SpeedButton3.enabled").toBool());
    EXPECT_FALSE(support::at(handOver, "state.Form1.SpeedButton2.enabled").toBool());
    const QJsonArray handOverPaints = support::at(handOver, "paints").toArray();
    ASSERT_EQ(handOverPaints.size(), 4); // the line, its minute, then the end of play
    EXPECT_EQ(text(handOverPaints[2].toObject(), "control"), "Label4");
    EXPECT_EQ(text(handOverPaints[2].toObject(), "caption"), PenaltiesCaption);
    EXPECT_EQ(text(handOverPaints[3].toObject(), "control"), "Label9");
    EXPECT_EQ(text(handOverPaints[3].toObject(), "caption"), "90");

    const std::pair<int64_t, bool> expected[] = {{4700, true}, {6200, false}, {6500, false},
                                                 {7400, true}, {8900, false}, {9200, true}};
    ASSERT_EQ(kicks.size(), std::size(expected));
    for (size_t i = 0; i < kicks.size(); ++i) {
        SCOPED_TRACE("kick tick " + std::to_string(i));
        const auto [t, scored] = expected[i];
        EXPECT_EQ(support::at(kicks[i], "t").toInteger(), t);
        EXPECT_EQ(support::at(kicks[i], "state.Form1").toObject().value("Label4.color").toString(),
                  QString::fromStdString(Silver));
        EXPECT_EQ(support::at(kicks[i], "state.Form1.Timer3.enabled").toBool(),
                  i + 1 < kicks.size());
        // A scored kick: the line, then the goal's thirty steps, each a repaint and a wait.
        EXPECT_EQ(support::at(kicks[i], "paints").toArray().size(), scored ? 61 : 1);
    }
}

TEST_F(ReplayWindowTest, StatisticsWindowShowsTheShootoutScore) {
    kickOff(penaltiesMatch());
    prog->wait(6000); // play ends at 3700; the first kick is scored at 4700
    ASSERT_TRUE(f1().Timer3->enabled());

    f1().SpeedButton3->press();
    EXPECT_TRUE(prog->f2().isVisible());
    EXPECT_EQ(prog->f2().label(3)->caption(), "1");
    EXPECT_EQ(prog->f2().label(4)->caption(), "0");

    // The shoot-out goes on behind the statistics window.
    EXPECT_TRUE(prog->run());
    EXPECT_EQ(prog->runsOf("Form1.Timer3Timer").size(), 6u);
    prog->f2().SpeedButton1->press();
    f1().SpeedButton3->press();
    EXPECT_EQ(prog->f2().label(3)->caption(), "2");
    EXPECT_EQ(prog->f2().label(4)->caption(), "1");
}

// A tick that fails shows its error in one box and stops its timer, so that the box is not
// shown again at every tick; "Continue" tries again.
TEST_F(ReplayWindowTest, AFailedTickShowsOneBoxAndStopsItsTimer) {
    struct Case {
        const char* event;
        bool toPenalties;
    };
    const Case cases[] = {
        {"Form1.Timer1Timer", false}, {"Form1.Timer2Timer", true}, {"Form1.Timer3Timer", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const bool shootout = c.event == std::string("Form1.Timer3Timer");
        support::TestReport match = shootout ? penaltiesMatch() : support::TestReport{};
        if (!shootout) {
            match.commentary = numberedLines(10);
            if (c.toPenalties) {
                match.commentary[9] = plainLine("*** PENALTIES ***");
                match.regularEnd = "Still level after extra time.";
            }
        }
        kickOff(match);
        const platform::Timer& timer = c.event == std::string("Form1.Timer1Timer")   ? *f1().Timer1
                                       : c.event == std::string("Form1.Timer2Timer") ? *f1().Timer2
                                                                                     : *f1().Timer3;
        std::string message;
        if (shootout) {
            prog->wait(4000); // play is over, the first kick not yet taken
            ASSERT_TRUE(timer.enabled());
            match::MatchProbe::state(prog->match()).ShootoutCursor = -1;
            message = "List index out of bounds (-1)";
        } else {
            prog->wait(1000);
            // Three lines from the end, the look-ahead runs past the last line.
            const long long n = prog->match().reportLines().count();
            match::MatchProbe::state(prog->match()).LineCursor = static_cast<int32_t>(n - 3);
            message = "List index out of bounds (" + std::to_string(n) + ")";
        }
        const size_t before = prog->runsOf(c.event).size();
        EXPECT_TRUE(prog->run());
        EXPECT_EQ(prog->runsOf(c.event).size(), before + 1);
        ASSERT_EQ(prog->boxes().size(), 1u);
        EXPECT_EQ(prog->boxes()[0].text, message);
        EXPECT_EQ(prog->boxes()[0].caption, "Corvane");
        EXPECT_EQ(prog->boxes()[0].icon, platform::BoxIcon::Error);
        EXPECT_FALSE(timer.enabled());
        if (shootout)
            continue; // the play button is disabled once play is over
        EXPECT_EQ(f1().SpeedButton2->caption(), "Continue");
        f1().SpeedButton2->press();
        EXPECT_EQ(f1().SpeedButton2->caption(), "Pause");
        prog->run();
        EXPECT_EQ(prog->runsOf(c.event).size(), before + 2);
        EXPECT_EQ(prog->boxes().size(), 2u);
        EXPECT_FALSE(timer.enabled());
        EXPECT_EQ(f1().SpeedButton2->caption(), "Continue");
    }
}

// "Kick Off" on a report too short for its regular-end line: the box, and the buttons as
// they were, free to open another report.
TEST_F(ReplayWindowTest, AKickOffThatFailsShowsItsBoxAndLeavesTheButtons) {
    const std::string shortReport = support::reportWithoutItsRegularEnd();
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
}

} // namespace
