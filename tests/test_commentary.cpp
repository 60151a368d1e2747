/*
 * Checks the commentary log from three sides: CommentaryRecord by itself, the rule in placeBeside
 * that picks the log window's rectangle, and CommentaryWindow inside a whole program. The program
 * tests share a fixture that writes a dictionary and a report to a temporary folder. Replay time
 * has to move, through prog.wait or prog.run, before a line is listed. The record and placement
 * tests build no program and compare plain values.
 */
#include "TestSupport.h"

#include "ui/CommentaryWindow.h"
#include "ui/Desktop.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The newline goes in only once the text is non-empty, so {"a", "b"} gives "a\nb" and leading
// empty strings would add no separator. The listings compared here have no empty lines.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// dir has to stay the first member: the two paths below are initialised by writing files into it,
// and members are initialised in the order of their declaration.
struct Commentary : testing::Test {
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    // The layout mixes lines with and without a minute of their own, so the log has to take a
    // plain line's minute from the board. "(passed over)" follows the half-time line and is
    // expected in neither listing.
    std::string report = dir.write("match.txt", [] {
        support::TestReport layout;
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
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(), nullptr); // made when first shown
    prog.open(report);
    f.SpeedButton2->press();
    // The first tick shows the opening plain line at minute 0, the second "Kick off.", so both are
    // logged before the window is first opened.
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
    // A line without its own minute is listed under the one on the board: both long balls under 1,
    // which "Kick off." had set, and "1-0" under 2. Only the whistle line carries 45.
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

// The log reads a report's bytes as the board does: UTF-8 where the report is UTF-8.
TEST_F(Commentary, TheLogDecodesALineAsTheBoardDoes) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    support::TestReport layout;
    // The literal is split after \x9C because a hex escape takes in every hex digit that follows:
    // the "be" of "berraschung" would become part of it.
    layout.commentary = {support::minuteLine(1, "HAW",
                                             "M\xC3\xA1laga attacks \xE2\x80\x94 "
                                             "\xC3\x9C"
                                             "berraschung"),
                         support::plainLine("A pass.")};
    prog.open(dir.write("utf8.txt", support::buildReport(layout)));
    f.SpeedButton2->press();
    prog.wait(1000);
    CommentaryWindow& window = prog.program().desktop().commentary();
    window.toggle();
    const QString board = f.Label4->displayText();
    EXPECT_EQ(board, QString::fromUtf8("M\xC3\xA1laga attacks \xE2\x80\x94 \xC3\x9C"
                                       "berraschung"));
    EXPECT_EQ(window.text(), "1'  " + board);
    // A lone 0xE9 is not valid UTF-8. The byte is then read as one character, an e with an acute
    // accent, whose UTF-8 form is C3 A9.
    EXPECT_EQ(CommentaryWindow::lineOf({"7", "Caf\xE9"}), QString::fromUtf8("7'  Caf\xC3\xA9"));
}

// "Kick off." arrives with the old minute "0", then minuteSet("1") rewrites the newest entry to
// "1". An empty text adds no entry, and neither does a minute set on an empty record.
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
    // The line break becomes one space; with the space already after it, that makes two.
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

struct PlacementCase {
    const char* name;
    QRect area;
    QRect anchor;
    QSize size;
    QRect expected;
};

// The expected places follow from a Gap of 8. On the right, an anchor at x 0 and 635 wide gives 0
// + 635 + 8 = 643; on the left, one at 1285 gives 1285 - 8 - 420 = 857. Below, 337 + 350 + 8 =
// 695, a place preferred to the one above even though that has room too.
TEST(CommentaryPlacement, BesideTheMainWindowWhereThereIsRoomElseOnTheScreenOverItsEdge) {
    const QSize minimum(220, 120);
    const QRect hd(0, 0, 1920, 1080), wide(0, 0, 1280, 1024), low(0, 0, 1280, 720);
    // clang-format off
    const PlacementCase cases[] = {
        {"right, level with its top",       hd,   {0, 100, 635, 350},    {420, 260}, {643, 100, 420, 260}},
        {"left when the right has no room", hd,   {1285, 100, 635, 350}, {420, 260}, {857, 100, 420, 260}},
        {"right, moved up into the screen", hd,   {0, 900, 635, 350},    {420, 260}, {643, 820, 420, 260}},
        {"below when neither side has room", wide, {322, 337, 635, 350}, {420, 260}, {322, 695, 420, 260}},
        {"above when below has no room",    wide, {322, 700, 635, 320},  {420, 260}, {322, 432, 420, 260}},
        {"below, moved left into the screen", {0, 0, 800, 600}, {500, 0, 300, 300}, {600, 200}, {200, 308, 600, 200}},
        {"narrower on the right when nothing has room for it whole",
                                            low,  {322, 185, 635, 350},  {420, 260}, {965, 185, 315, 260}},
        {"an area offset from the origin",  {1920, 0, 1280, 1024}, {1920, 0, 635, 350}, {420, 260}, {2563, 0, 420, 260}},
    };
    // No side has room even for the smallest window: it lies on the screen over the edge of
    // the side with the most room, at its smallest.
    const PlacementCase crowded[] = {
        {"the whole screen taken: at the bottom", low, {0, 0, 1280, 720}, {420, 260}, {0, 600, 420, 120}},
        {"scale 2 on 1600x1000: below, up into the screen", {0, 0, 800, 500}, {82, 75, 635, 350},
                                                               {420, 282}, {82, 358, 420, 142}},
        {"more room above: above, down into the screen", {0, 0, 800, 500}, {82, 90, 635, 350},
                                                               {420, 260}, {82, 0, 420, 120}},
    };
    // clang-format on
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = placeBeside(c.anchor, c.size, minimum, c.area, CommentaryWindow::Gap);
        EXPECT_EQ(placed, c.expected);
        // Growing the anchor by Gap on each side makes the overlap test one for distance as well:
        // an anchor ending at x 634 grows to 642, and a window at 643 just misses it.
        EXPECT_FALSE(
            placed.intersects(c.anchor.adjusted(-CommentaryWindow::Gap, -CommentaryWindow::Gap,
                                                CommentaryWindow::Gap, CommentaryWindow::Gap)));
        EXPECT_GE(placed.width(), minimum.width());
        EXPECT_GE(placed.height(), minimum.height());
    }
    for (const PlacementCase& c : crowded) {
        SCOPED_TRACE(c.name);
        // PlacementCase has no field for the least size, so the one case with a height above 260
        // gets its own here: 500 - 142 = 358 is then its top.
        const QSize least = c.size.height() > 260 ? QSize(220, 142) : minimum;
        const QRect placed = placeBeside(c.anchor, c.size, least, c.area, CommentaryWindow::Gap);
        EXPECT_EQ(placed, c.expected);
        // Covering the anchor is accepted in these cases, leaving the area is not: with the whole
        // screen taken, the window's top is at 720 - 120 = 600.
        EXPECT_TRUE(c.area.contains(placed));
    }
}

TEST_F(Commentary, TheWindowOpensBesideTheMainWindowOnTheScreenNeverOverIt) {
    struct Case {
        const char* name;
        QPoint mainAt; // from the screen's top left
        bool below;    // else above
    };
    const Case cases[] = {
        {"main window at the top left", {0, 0}, true},
        {"main window at the bottom right", {165, 450}, false},
        {"main window lower: the window made lower", {0, 200}, true},
        {"main window in the middle", {82, 225}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::TestProgram prog(dictionary);
        TForm1& f = prog.f1();
        CommentaryWindow& window = prog.program().desktop().commentary();
        const QRect screen = f.screen()->availableGeometry();
        ASSERT_EQ(screen.size(), QSize(800, 800)); // the offscreen screen the cases are made for
        // Moved before the toggle, because the log's place is worked out when it is shown.
        f.move(screen.topLeft() + c.mainAt);
        window.toggle();
        ASSERT_TRUE(window.isVisible());
        const QRect main = f.frameGeometry(), log = window.frameGeometry();
        EXPECT_FALSE(log.intersects(main)) << log.x() << "," << log.y();
        EXPECT_TRUE(screen.contains(log)) << log.x() << "," << log.y();
        // QRect::bottom() is the last row inside, one less than top plus height, hence the 1 in
        // both sums: a main window on rows 0 to 349 puts the log's top at 350 + 8 = 358.
        if (c.below)
            EXPECT_EQ(log.top(), main.bottom() + 1 + CommentaryWindow::Gap);
        else
            EXPECT_EQ(log.bottom(), main.top() - 1 - CommentaryWindow::Gap);
        EXPECT_GE(window.width(), window.minimumWidth());
        EXPECT_GE(window.height(), window.minimumHeight());

        // Shown again after the main window moved over where it was, it moves out of the way;
        // where it was is kept while it covers nothing.
        window.toggle();
        // The main window lands with its corner where the log's was, so a log reopened at its old
        // place would cover it.
        f.move(log.topLeft());
        window.toggle();
        EXPECT_FALSE(window.frameGeometry().intersects(f.frameGeometry()));
        const QPoint chosen = window.pos();
        window.toggle();
        window.toggle();
        EXPECT_EQ(window.pos(), chosen);
    }
}

} // namespace
