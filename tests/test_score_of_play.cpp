// The score of play once a shoot-out has taken over the score boxes: the note under the main
// window's boxes and beside the statistics window's score, and the commentary log's lines for
// the end of play and the end of the shoot-out. The score labels themselves keep the
// shoot-out's score.
#include "TestSupport.h"
#include "app/desktop/Program.h"
#include "ui/CommentaryWindow.h"
#include "ui/Desktop.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using support::minuteLine;
using support::plainLine;

/// Play to the score line given, then, with `shootout`, a shoot-out of two
/// scored kicks that ends 2-1; else a match decided in play.
std::string report(const std::string& scoreLine, bool shootout) {
    support::TestReport match;
    match.commentary = {minuteLine(30, "HAW", "GOAL! A_Home01 scores"), plainLine(scoreLine),
                        minuteLine(89, "GRN", "Last chance.")};
    if (shootout) {
        for (int i = 0; i < 7; ++i) // play stops seven lines before the shoot-out's start
            match.commentary.push_back(plainLine("Extra time goes by."));
        match.commentary.insert(match.commentary.end(),
                                {plainLine("PENALTIES"), plainLine("GOAL! A_Home01 scores"),
                                 "                   1 0", plainLine("a_Away01 misses"),
                                 plainLine("GOAL! B_Home02 scores"), "                   2 0",
                                 plainLine("HAW wins on penalties")});
        match.regularEnd = "";
    }
    return support::buildReport(match);
}

struct Case {
    const char* scoreLine;
    bool shootout;
    const char* note;    // once the replay is over
    const char* homeBox; // the score boxes then
    const char* awayBox;
    std::vector<std::string> endOfPlay; // lines that follow each other in the commentary log
    const char* lastLogLine;
};

class ScoreOfPlay : public testing::TestWithParam<Case> {};

TEST_P(ScoreOfPlay, NotedBesideTheShootoutScoreAndLogged) {
    const Case& c = GetParam();
    support::TempDir dir;
    support::TestProgram prog(dir.write("userdict.stat", support::TestDictionary));
    TForm1& f1 = prog.f1();
    prog.open(dir.write("match.txt", report(c.scoreLine, c.shootout)));
    EXPECT_EQ(f1.PenaltiesNote->caption(), "");
    f1.SpeedButton2->press();
    ASSERT_TRUE(prog.run());

    EXPECT_EQ(f1.PenaltiesNote->caption(), c.note);
    EXPECT_TRUE(f1.PenaltiesNote->isVisibleTo(&f1));
    EXPECT_EQ(f1.Label7->caption(), c.homeBox);
    EXPECT_EQ(f1.Label8->caption(), c.awayBox);
    // Shown as Windows-1252: the dot is a middle dot.
    EXPECT_EQ(f1.PenaltiesNote->displayText().contains(QChar(0xB7)), *c.note != '\0');

    f1.SpeedButton3->press();
    ASSERT_TRUE(prog.f2().isVisible());
    EXPECT_EQ(prog.f2().label(3)->caption(), c.homeBox);
    EXPECT_EQ(prog.f2().label(4)->caption(), c.awayBox);
    EXPECT_EQ(prog.f2().PenaltiesNote->caption(), c.note);

    CommentaryWindow& log = prog.program().desktop().commentary();
    log.toggle();
    const std::string text = log.text().toStdString();
    std::string run;
    for (const std::string& line : c.endOfPlay)
        run += line + "\n";
    EXPECT_NE(text.find(run), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.lastLogLine) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Matches, ScoreOfPlay,
    testing::Values(
        Case{"HAW 1-1 GRN",
             true,
             "pens \xB7 1-1 after play",
             "2",
             "0",
             {"90'  Full time!  This one is going to penalties!",
              "90'  End of play: 1-1, and now penalties", "90'  GOAL! A_Home01 scores"},
             "End of the shoot-out: 2-0 on penalties"},
        Case{"HAW 10-10 GRN",
             true,
             "pens \xB7 10-10 after play",
             "2",
             "0",
             {"90'  End of play: 10-10, and now penalties"},
             "End of the shoot-out: 2-0 on penalties"},
        Case{"HAW 1-0 GRN", false, "", "1", "0", {"90'  Full time!"}, "90'  End of play: 1-0"}),
    [](const testing::TestParamInfo<Case>& info) {
        return std::string(info.param.shootout ? "Shootout" : "DecidedInPlay") +
               std::to_string(info.index);
    });

} // namespace
