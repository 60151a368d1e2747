#include "TestSupport.h"

#include "ui/CommentaryWindow.h"
#include "ui/Desktop.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

struct Commentary : testing::Test {
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    std::string report = dir.write("match.txt", [] {
        support::ReportSpec layout;
        layout.commentary = {
            support::plainLine("The teams are out."),
            support::minuteLine(1, "HAW", "Kick off."),
            support::plainLine("A long ball."),
            support::plainLine("A long ball."), // shown twice, listed twice
            support::minuteLine(2, "GRN", "GOAL! A_Home01 scores."),
            support::plainLine("1-0"),
            support::plainLine("Half time"),
            support::plainLine("(passed over)"),
            support::minuteLine(46, "HAW", "Under way again."),
        };
        return support::buildReport(layout);
    }());

    static std::string linesOf(const CommentaryWindow& w) { return w.text().toStdString(); }
};

TEST_F(Commentary, TheWindowListsEveryLineShownWithItsMinuteAndFollowsTheReplay) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    CommentaryWindow& window = prog.program().desktop().commentary();
    EXPECT_FALSE(window.isVisible());
    prog.open(report);
    f.SpeedButton2->press();
    prog.wait(1000 + 900); // two ticks: the first after a second, then at Normal pace
    EXPECT_EQ(f.Label4->caption(), "Kick off.");

    QAction* toggle = nullptr;
    for (QAction* a : f.actions())
        if (a->text() == "Commentary So Far")
            toggle = a;
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->shortcut().toString(), "Ctrl+L");
    toggle->trigger();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(linesOf(window), "0'  The teams are out.\n1'  Kick off.");

    ASSERT_TRUE(prog.run()); // to half time
    const std::vector<std::string> atHalfTime = {"0'  The teams are out.",
                                                 "1'  Kick off.",
                                                 "1'  A long ball.",
                                                 "1'  A long ball.",
                                                 "2'  GOAL! A_Home01 scores.",
                                                 "2'  1-0",
                                                 "2'  Half time", // the minute on show beside it
                                                 "45'  Half time whistle"};
    EXPECT_EQ(linesOf(window), joined(atHalfTime));
    // Newest at the bottom, in view.
    auto* view = window.findChild<QPlainTextEdit*>("CommentaryText");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());

    // Hidden, it still keeps count; shown again, it lists everything.
    toggle->trigger();
    EXPECT_FALSE(window.isVisible());
    f.SpeedButton2->press();
    ASSERT_TRUE(prog.run());
    toggle->trigger();
    std::vector<std::string> atTheEnd = atHalfTime;
    atTheEnd.insert(atTheEnd.end(),
                    {"46'  Under way again.", "90'  Full time!", "90'  End of play: 1-0"});
    EXPECT_EQ(linesOf(window), joined(atTheEnd));

    // Its text can be copied.
    view->selectAll();
    view->copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), joined(atTheEnd));
    EXPECT_TRUE(view->isReadOnly());
}

TEST(CommentaryRecord, KeepsTheNewestLinesAndGivesEachTheMinuteShownWithIt) {
    CommentaryRecord record;
    record.minuteSet("3"); // nothing to give it to
    record.commentarySet("", "3");
    EXPECT_TRUE(record.entries().empty());
    record.commentarySet("Kick off.", "0");
    record.minuteSet("1"); // a minute line: its minute shows just after its text
    record.commentarySet("A pass.", "1");
    ASSERT_EQ(record.entries().size(), 2u);
    EXPECT_EQ(record.entries()[0].minute, "1");
    EXPECT_EQ(record.entries()[1].minute, "1");
    EXPECT_EQ(CommentaryWindow::lineOf({"90", "Full time!\n This one is going to penalties!"}),
              "90'  Full time!  This one is going to penalties!");
    for (size_t i = 0; i < CommentaryRecord::MaxEntries; ++i)
        record.commentarySet("line " + std::to_string(i), "1");
    EXPECT_EQ(record.entries().size(), CommentaryRecord::MaxEntries);
    EXPECT_EQ(record.entries().front().text, "line 0");
    record.commentarySet("one more", "1");
    EXPECT_EQ(record.entries().size(), CommentaryRecord::MaxEntries);
    EXPECT_EQ(record.entries().front().text, "line 1");
    EXPECT_EQ(record.entries().back().text, "one more");
}

} // namespace
