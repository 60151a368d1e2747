// The penalty shoot-out: the hand-over from play, the kick-by-kick replay on its
// own timer, the shoot-out score, and the end of the shoot-out.

#include "TestSupport.h"

#include "match/MatchState.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

using support::minuteLine;
using support::plainLine;

const char* const PenaltiesCaption = "Full time!\n This one is going to penalties!";

// The running shoot-out score line: home count in column 20, away count in column 22.
std::string shootoutScore(char home, char away) {
    return std::string("Penalty count:    (") + home + ":" + away + ")";
}

// A match level after play (3-3), its shoot-out opening on line 39 and won 2-1 by
// the home side with the kick that ends it.
support::ReportSpec penaltiesMatch() {
    support::ReportSpec match;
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

std::string text(const QJsonObject& line, const std::string& path) {
    return support::at(line, path).toString().toStdString();
}

TEST(Shootout, ReplaysKickByKickUntilTheEndPhrase) {
    support::TempDir dir;
    const std::string report = dir.write("report.txt", support::buildReport(penaltiesMatch()));
    const support::ScriptResult result =
        support::runScriptText("open " + report + "\npress SpeedButton2\nrun\n",
                               dir.write("userdict.stat", support::TestDictionary));
    ASSERT_EQ(result.status, 0) << result.err;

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
    EXPECT_EQ(text(handOver, "state.Form1.Label4"), PenaltiesCaption);
    EXPECT_EQ(text(handOver, "state.Form1.Label9"), "90");
    EXPECT_EQ(support::at(handOver, "state.Form1.ShootoutStartLine").toInt(), 39);
    EXPECT_EQ(support::at(handOver, "state.MatchState.ShootoutCursor").toInt(), 40);
    EXPECT_EQ(support::at(handOver, "state.MatchState.LineCursor").toInt(), 32);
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

    struct Kick {
        int64_t t;
        std::string commentary;
        bool scored;
        std::string home, away;
    };
    // The first kick 1000 ms after the hand-over; each later one on a 900 ms grid
    // from the first, or the moment a goal flash ends.
    const Kick expected[] = {
        {4700, "P_Home16 steps up... GOAL!", true, "1", "0"},
        {6200, "   (1:0)", false, "1", "0"},
        {6500, "a_Away01 steps up... saved!", false, "1", "0"},
        {7400, "b_Away02 steps up... GOAL!", true, "1", "1"},
        {8900, "   (1:1)", false, "1", "1"},
        {9200, "D_Home04 steps up... GOAL! HAW wins on penalties", true, "2", "1"},
    };
    ASSERT_EQ(kicks.size(), std::size(expected));
    for (size_t i = 0; i < kicks.size(); ++i) {
        SCOPED_TRACE("kick tick " + std::to_string(i));
        const QJsonObject& k = kicks[i];
        EXPECT_EQ(support::at(k, "t").toInteger(), expected[i].t);
        EXPECT_EQ(text(k, "state.Form1.Label4"), expected[i].commentary);
        EXPECT_EQ(support::at(k, "state.Form1").toObject().value("Label4.color").toString(),
                  "#c0c0c0");
        EXPECT_EQ(text(k, "state.Form1.Label7"), expected[i].home);
        EXPECT_EQ(text(k, "state.Form1.Label8"), expected[i].away);
        EXPECT_EQ(text(k, "state.MatchState.HomeGoals"), expected[i].home);
        EXPECT_EQ(text(k, "state.MatchState.AwayGoals"), expected[i].away);
        EXPECT_EQ(support::at(k, "state.Form1.Timer3.interval").toInt(), 900);
        EXPECT_EQ(support::at(k, "state.Form1.Timer3.enabled").toBool(), i + 1 < kicks.size());
        EXPECT_EQ(support::at(k, "state.MatchState.ShootoutCursor").toInt(), 41 + int(i));
        EXPECT_EQ(text(k, "state.Form1.Label9"), "90");
        const QJsonArray paints = support::at(k, "paints").toArray();
        ASSERT_FALSE(paints.isEmpty());
        EXPECT_EQ(text(paints[0].toObject(), "caption"), expected[i].commentary);
        EXPECT_EQ(paints.size(), expected[i].scored ? 61 : 1);
    }
}

TEST(Shootout, StatisticsWindowShowsTheShootoutScore) {
    support::TempDir dir;
    support::TestProgram prog(dir.write("userdict.stat", support::TestDictionary));
    prog.open(dir.write("report.txt", support::buildReport(penaltiesMatch())));
    prog.f1().SpeedButton2->press();
    prog.wait(6000); // play ends at 3700; the first kick is scored at 4700
    ASSERT_TRUE(prog.f1().Timer3->enabled());

    prog.f1().SpeedButton3->press();
    EXPECT_TRUE(prog.f2().isVisible());
    EXPECT_EQ(prog.f2().label(3)->caption(), "1");
    EXPECT_EQ(prog.f2().label(4)->caption(), "0");

    // The shoot-out goes on behind the statistics window.
    EXPECT_TRUE(prog.run());
    EXPECT_EQ(prog.runsOf("Form1.Timer3Timer").size(), 6u);
    prog.f2().SpeedButton1->press();
    prog.f1().SpeedButton3->press();
    EXPECT_EQ(prog.f2().label(3)->caption(), "2");
    EXPECT_EQ(prog.f2().label(4)->caption(), "1");
}

// Without its end phrase the shoot-out ends at the report's last line, never
// reading past it.
TEST(Shootout, EndsAtTheLastLineOfTheReport) {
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
        support::ReportSpec match;
        match.commentary = {plainLine("Level after extra time.")}; // 28
        for (int i = 0; i < 7; ++i)                                // 29 to 35
            match.commentary.push_back(plainLine("Not shown."));
        match.commentary.push_back(c.penaltiesOnLastLine ? plainLine("Not shown.")
                                                         : plainLine("*** PENALTIES ***")); // 36
        match.commentary.push_back(plainLine("P_Home16 steps up... GOAL!"));
        match.commentary.push_back(shootoutScore('1', '0'));
        match.commentary.push_back(plainLine("a_Away01 steps up... saved!"));
        match.regularEnd = "Still level after extra time.";
        std::string report = support::buildReport(match);
        report = report.substr(0, report.size() - 2) + c.lastLine + "\r\n";

        support::TempDir dir;
        support::TestProgram prog(dir.write("userdict.stat", support::TestDictionary));
        prog.open(dir.write("report.txt", report));
        const int n = static_cast<int>(prog.match().reportLines().count());
        prog.f1().SpeedButton2->press();
        EXPECT_TRUE(prog.run());

        const auto kicks = prog.runsOf("Form1.Timer3Timer");
        ASSERT_EQ(kicks.size(), c.kickTicks);
        EXPECT_TRUE(prog.boxes().empty());
        EXPECT_FALSE(prog.f1().Timer3->enabled());
        EXPECT_EQ(prog.match().state().ShootoutCursor, n);
        EXPECT_EQ(prog.f1().Label4->caption(), c.commentary);
        EXPECT_EQ(prog.f1().Label7->caption(), c.home);
        EXPECT_EQ(prog.f1().Label8->caption(), c.away);
        EXPECT_EQ(kicks.back().sleptMs(), c.lastLine.find("GOAL!") != std::string::npos ? 1500 : 0);
        if (c.penaltiesOnLastLine) {
            EXPECT_TRUE(kicks.back().paints.empty());
            EXPECT_EQ(prog.f1().Timer3->interval(), 1000);
        }
    }
}

// A shoot-out tick that fails switches its timer off: the error is shown once.
TEST(Shootout, FailedTickStopsTheShootout) {
    support::TempDir dir;
    support::TestProgram prog(dir.write("userdict.stat", support::TestDictionary));
    prog.open(dir.write("report.txt", support::buildReport(penaltiesMatch())));
    prog.f1().SpeedButton2->press();
    prog.wait(4000); // play is over, the first kick not yet taken
    ASSERT_TRUE(prog.f1().Timer3->enabled());
    match::MatchProbe::state(prog.match()).ShootoutCursor = -1;
    EXPECT_TRUE(prog.run());
    EXPECT_EQ(prog.runsOf("Form1.Timer3Timer").size(), 1u);
    ASSERT_EQ(prog.boxes().size(), 1u);
    EXPECT_EQ(prog.boxes()[0].text, "List index out of bounds (-1)");
    EXPECT_FALSE(prog.f1().Timer3->enabled());
}

} // namespace
