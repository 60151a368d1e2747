// The round window on the desktop (offscreen, on the virtual clock), and "Play the Whole
// Round" in the main window.

#include "TestSupport.h"

#include "frontend/Round.h"
#include "ui/RoundWindow.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct RoundWindowTest : testing::Test {
    support::TempDir dir;
    // The initialisers call dir.write, and members are initialised in the order they are declared,
    // so dir must stay above them.
    std::string derby = dir.write(
        "1 derby.txt", support::readFile(CORVANE_SAMPLES "/01-derby-decided-in-play.txt"));
    std::string cupTie =
        dir.write("2 cup tie.txt", support::readFile(CORVANE_SAMPLES "/02-cup-tie-penalties.txt"));
    // Empty, so it fails to open. Its name also tests the order of rows: sorted as plain text, "10
    // blank.txt" would come before "2 cup tie.txt".
    std::string blank = dir.write("10 blank.txt", "");
    support::TestProgram prog{CORVANE_SAMPLES "/userdict.stat"};

    static void activate(QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static QAction* actionOf(QWidget& window, const QString& text) {
        for (QAction* a : window.actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    static QString cell(RoundWindow& w, int row, int column) {
        const QTableWidgetItem* item = w.table->item(row, column);
        return item ? item->text() : QString();
    }
    // Ctrl+R on the main window, with the derby open.
    RoundWindow& openRound() {
        prog.open(derby);
        activate(prog.f1());
        QTest::keyClick(&prog.f1(), Qt::Key_R, Qt::ControlModifier);
        RoundWindow* w = prog.program().roundWindow();
        if (!w)
            throw std::runtime_error("no round window");
        return *w;
    }
    bool waitFor(const std::function<bool()>& done) { return prog.waitFor(done); }
};

TEST_F(RoundWindowTest, CtrlROpensTheRoundOfTheCurrentReportsFolder) {
    QAction* action = actionOf(prog.f1(), "Play the Round at Once");
    ASSERT_TRUE(action);
    EXPECT_EQ(action->shortcut().toString(), "Ctrl+R");
    RoundWindow& w = openRound();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(w.table->rowCount(), 3);
    // Natural order: 1, 2, 10.
    EXPECT_EQ(cell(w, 0, RoundWindow::Home), "NGR");
    EXPECT_EQ(cell(w, 0, RoundWindow::Away), "SGA");
    EXPECT_EQ(cell(w, 1, RoundWindow::Home), "ASH");
    EXPECT_EQ(cell(w, 2, RoundWindow::Home), "10 blank.txt");
    EXPECT_TRUE(cell(w, 2, RoundWindow::Latest).startsWith("List index out of bounds"));
    EXPECT_TRUE(w.table->item(2, RoundWindow::Latest)->toolTip().contains("10 blank.txt"))
        << "the tooltip explains the error";
    EXPECT_EQ(w.playButton->text(), "Kick Off");
    EXPECT_FALSE(w.skipButton->isEnabled());
    EXPECT_EQ(w.clock->text(), "0'");
}

// The keyboard closes the round window, from the window and from its table alike, and the
// context menu lists the key.
TEST_F(RoundWindowTest, EscapeAndCtrlWCloseTheRoundWindow) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onTable;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, false},
        {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_W, Qt::ControlModifier, false},
        {Qt::Key_W, Qt::ControlModifier, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << QKeySequence(c.key | c.modifiers).toString().toStdString()
                     << (c.onTable ? " on the table" : " on the window"));
        RoundWindow& w = openRound();
        QAction* close = actionOf(w, "Close");
        ASSERT_TRUE(close);
        EXPECT_EQ(close->shortcut().toString(), "Esc");
        activate(w);
        ASSERT_TRUE(w.isVisible());
        w.pressPlay(); // a round that runs is paused by its closing, not played out unseen
        if (c.onTable)
            w.table->setFocus();
        QTest::keyClick(c.onTable ? static_cast<QWidget*>(w.table) : &w, c.key, c.modifiers);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(prog.f1().isVisible()) << "the main window stays";
        EXPECT_EQ(w.round().phase(), frontend::RoundPhase::Paused);
        const std::string clockAtClose = w.clock->text().toStdString();
        prog.wait(1500); // past the first step, a second after Kick Off
        EXPECT_EQ(w.clock->text().toStdString(), clockAtClose);
    }
}

TEST_F(RoundWindowTest, TheRoundPlaysOnOneClockWithHalfTimeForAllAndTheShootoutLast) {
    RoundWindow& w = openRound();
    activate(w);
    QTest::keyClick(&w, Qt::Key_Right); // Fast: a minute every 500 ms
    EXPECT_EQ(w.speedName->text(), "Fast");
    QTest::keyClick(&w, Qt::Key_Space);
    EXPECT_EQ(w.playButton->text(), "Pause");
    prog.wait(1000 + 9 * 500); // the first step a second after Kick Off, at minute 1
    EXPECT_EQ(w.clock->text(), "10'");
    prog.wait(500);
    EXPECT_EQ(w.clock->text(), "11'");
    EXPECT_EQ(cell(w, 0, RoundWindow::Score), "1\u20130");
    EXPECT_EQ(cell(w, 0, RoundWindow::Latest), "11' Goal: K_Lindqvist (NGR), 1\u20130");
    EXPECT_EQ(w.table->item(0, RoundWindow::Home)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(w.table->item(1, RoundWindow::Home)->background().style(), Qt::NoBrush);
    prog.wait(50);
    EXPECT_EQ(w.table->item(0, RoundWindow::Home)->background().color(), QColor(255, 255, 0));

    ASSERT_TRUE(waitFor([&] { return w.clock->text() == "HT"; }));
    EXPECT_EQ(w.playButton->text(), "Continue");
    EXPECT_EQ(cell(w, 0, RoundWindow::Minute), "HT");
    EXPECT_EQ(cell(w, 1, RoundWindow::Minute), "HT");
    prog.wait(10000);
    EXPECT_EQ(w.clock->text(), "HT") << "the round waits for Continue";
    w.playButton->click();
    ASSERT_TRUE(waitFor([&] { return w.clock->text() == "FT"; }));
    EXPECT_EQ(cell(w, 0, RoundWindow::Score), "3\u20132");
    EXPECT_EQ(cell(w, 0, RoundWindow::Minute), "FT");
    EXPECT_EQ(cell(w, 1, RoundWindow::Score), "1\u20131 (5\u20134 pens)");
    EXPECT_EQ(cell(w, 1, RoundWindow::Minute), "FT");
    EXPECT_FALSE(w.playButton->isEnabled());
    EXPECT_FALSE(w.skipButton->isEnabled());
}

TEST_F(RoundWindowTest, EnterOnARowOpensItsMatchInTheMainWindowWhereItStands) {
    RoundWindow& w = openRound();
    w.pressPlay();
    w.skipToNextGoal(); // 11': the derby
    w.skipToNextGoal(); // 27': the cup tie
    EXPECT_EQ(w.clock->text(), "27'");
    // Enter acts on the table's current row, so the cup tie's row is made current first.
    w.table->setCurrentCell(1, 0);
    activate(w);
    QTest::keyClick(w.table, Qt::Key_Return);
    TForm1& f = prog.f1();
    // A reference, not a copy: the comparison after the wait reads the round's cursor as it is
    // then, not as it was when the match was opened.
    const match::Match& inRound = *w.round().row(1).match;
    EXPECT_EQ(f.Label1->caption(), "ASH");
    EXPECT_EQ(f.Label9->caption(), inRound.board().minute);
    EXPECT_EQ(f.Label7->caption(), "1");
    EXPECT_EQ(f.Label5->caption(), inRound.board().homeEntries);
    EXPECT_EQ(f.SpeedButton2->caption(), "Continue");
    // Equal cursors mean that no line of the report is repeated or lost in the hand-over.
    EXPECT_EQ(prog.match().state().LineCursor, inRound.state().LineCursor);
    // It goes on from there in the main window, and the round in its own.
    f.SpeedButton2->press();
    EXPECT_EQ(f.SpeedButton2->caption(), "Pause");
    prog.wait(3000);
    EXPECT_GT(prog.match().state().LineCursor, inRound.state().LineCursor);
    // A row that failed to open has no match to hand on.
    w.table->setCurrentCell(2, 0);
    // The main window keeps the cup tie it already had.
    w.openCurrentMatch();
    EXPECT_EQ(f.Label1->caption(), "ASH");
}

// Enter while the round plays on the clock (no skip): the main window takes the match at
// the minute its row shows, board and all.
TEST_F(RoundWindowTest, EnterDuringPlayOpensTheMatchAtTheMinuteItsRowShows) {
    RoundWindow& w = openRound();
    activate(w);
    QTest::keyClick(&w, Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return w.clock->text() == "13'"; }));
    EXPECT_EQ(w.playButton->text(), "Pause");
    // The key goes where the window's focus is: the table, never a button (a focused button
    // would take Enter for a click of its own, a Pause).
    EXPECT_EQ(QApplication::focusWidget(), w.table);
    EXPECT_EQ(w.playButton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w.skipButton->focusPolicy(), Qt::NoFocus);
    w.table->setCurrentCell(0, 0);
    const QString rowMinute = cell(w, 0, RoundWindow::Minute);
    const match::Match& inRound = *w.round().row(0).match;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.playButton->text(), "Pause") << "the round plays on";
    TForm1& f = prog.f1();
    EXPECT_EQ(f.Label1->caption(), "NGR");
    EXPECT_EQ(QString::fromStdString(f.Label9->caption()).trimmed() + "'", rowMinute);
    EXPECT_EQ(f.Label9->caption(), inRound.board().minute);
    EXPECT_EQ(f.Label7->caption(), "1") << "the derby's goal at 11'";
    EXPECT_EQ(f.Label5->caption(), inRound.board().homeEntries);
    EXPECT_EQ(f.Label4->caption(), inRound.board().commentary);
    EXPECT_EQ(f.SpeedButton2->caption(), "Continue");
}

// The round window pauses its shoot-outs with Space and goes on with it.
TEST_F(RoundWindowTest, SpacePausesTheShootoutsAndContinuesThem) {
    RoundWindow& w = openRound();
    activate(w);
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, Qt::Key_Right); // Very Fast
    QTest::keyClick(&w, Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return w.clock->text() == "HT"; }));
    QTest::keyClick(&w, Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return w.clock->text() == "pens"; }));
    prog.wait(300);
    EXPECT_TRUE(w.playButton->isEnabled());
    EXPECT_EQ(w.playButton->text(), "Pause");
    QTest::keyClick(&w, Qt::Key_Space);
    EXPECT_EQ(w.playButton->text(), "Continue");
    const int32_t cursor = w.round().row(1).match->state().ShootoutCursor;
    prog.wait(5000);
    EXPECT_EQ(w.round().row(1).match->state().ShootoutCursor, cursor) << "it stands";
    EXPECT_EQ(w.clock->text(), "pens");
    QTest::keyClick(&w, Qt::Key_Space);
    EXPECT_EQ(w.playButton->text(), "Pause");
    ASSERT_TRUE(waitFor([&] { return w.clock->text() == "FT"; }));
    EXPECT_GT(w.round().row(1).match->state().ShootoutCursor, cursor);
    EXPECT_EQ(cell(w, 1, RoundWindow::Latest), "Pens: Q_Holt (MBU) misses, 5\u20134");
    EXPECT_FALSE(w.playButton->isEnabled());
}

// In the main window the shoot-out's button stands disabled, as it always has; Space and the
// menu's "Kick Off / Pause / Continue" pause and continue the shoot-out.
TEST_F(RoundWindowTest, SpaceAndTheMenuPauseTheMainWindowsShootout) {
    TForm1& f = prog.f1();
    prog.open(cupTie);
    activate(f);
    f.TrackBar1->setPosition(4);
    f.SpeedButton2->press();
    ASSERT_TRUE(waitFor([&] { return f.SpeedButton2->caption() == "Continue"; }));
    f.SpeedButton2->press();
    ASSERT_TRUE(waitFor([&] { return prog.match().phase() == match::Phase::Shootout; }));
    EXPECT_FALSE(f.SpeedButton2->isEnabled());
    QAction* play = actionOf(f, "Kick Off / Pause / Continue");
    ASSERT_TRUE(play);
    EXPECT_TRUE(play->isEnabled());
    QTest::keyClick(&f, Qt::Key_Space);
    EXPECT_EQ(prog.match().phase(), match::Phase::Paused);
    const int32_t cursor = prog.match().state().ShootoutCursor;
    prog.wait(5000);
    EXPECT_EQ(prog.match().state().ShootoutCursor, cursor) << "it stands";
    EXPECT_FALSE(f.SpeedButton2->isEnabled()) << "the button itself stays as it was";
    play->trigger();
    EXPECT_EQ(prog.match().phase(), match::Phase::Shootout);
    prog.wait(1000);
    EXPECT_GT(prog.match().state().ShootoutCursor, cursor);
    play->trigger();
    EXPECT_EQ(prog.match().phase(), match::Phase::Paused);
    QTest::keyClick(&f, Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return prog.match().shootoutOver(); }));
    EXPECT_EQ(f.Label7->caption() + "-" + f.Label8->caption(), "5-4");
}

TEST_F(RoundWindowTest, TheWholeRoundPlaysOnInTheMainWindowOneReportAfterAnother) {
    TForm1& f = prog.f1();
    QAction* whole = actionOf(f, "Play the Whole Round");
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->isCheckable());
    // Triggering a checkable action switches it on, here before any report is open.
    whole->trigger();
    EXPECT_TRUE(prog.program().wholeRound());
    prog.open(derby);
    f.TrackBar1->setPosition(4); // Very Fast
    f.SpeedButton2->press();
    // Continue at half time; the rest follows by itself.
    ASSERT_TRUE(waitFor([&] { return f.SpeedButton2->caption() == "Continue"; }));
    f.SpeedButton2->press();
    ASSERT_TRUE(waitFor([&] { return prog.match().phase() == match::Phase::Over; }));
    const int64_t ended = prog.now();
    ASSERT_TRUE(waitFor([&] { return f.Label1->caption() == "ASH"; }));
    // Both times are read in waitFor's steps of 100 ms. An end 40 ms past a step is seen 60 ms
    // late, and so is a change 3000 ms after it, so the difference still reads 3000.
    EXPECT_GE(prog.now() - ended, 3000);
    EXPECT_LE(prog.now() - ended, 3100);
    EXPECT_EQ(f.SpeedButton2->caption(), "Pause") << "it kicks off by itself";
    EXPECT_EQ(f.TrackBar1->position(), 4) << "at the same speed";
    // The caption was just seen to be "Pause", so this waits for the cup tie's half time and
    // cannot be met by the derby's.
    ASSERT_TRUE(waitFor([&] { return f.SpeedButton2->caption() == "Continue"; }));
    f.SpeedButton2->press();
    ASSERT_TRUE(waitFor([&] { return prog.match().shootoutOver(); }));
    // The blank report after it cannot be opened: its box, and the round stops there.
    prog.wait(5000);
    // Stops the test here if there is no box, since back() on an empty list is undefined.
    ASSERT_FALSE(prog.boxes().empty());
    EXPECT_NE(prog.boxes().back().text.find("List index out of bounds"), std::string::npos);
    // One run went on to the cup tie, the other tried the blank report.
    EXPECT_EQ(prog.runsOf("Program.NextMatch").size(), 2u);
}

TEST_F(RoundWindowTest, WithoutTheOptionAMatchsEndIsTheEnd) {
    TForm1& f = prog.f1();
    prog.open(derby);
    f.TrackBar1->setPosition(4);
    f.SpeedButton2->press();
    ASSERT_TRUE(waitFor([&] { return f.SpeedButton2->caption() == "Continue"; }));
    f.SpeedButton2->press();
    ASSERT_TRUE(waitFor([&] { return prog.match().phase() == match::Phase::Over; }));
    // Well beyond the 3000 ms after which the next report would open with the option on.
    prog.wait(10000);
    EXPECT_EQ(f.Label1->caption(), "NGR");
    EXPECT_TRUE(prog.runsOf("Program.NextMatch").empty());
}

} // namespace
