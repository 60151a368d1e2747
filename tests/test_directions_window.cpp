// The windows keep a report's or a file name's directional formatting characters to
// themselves: the main window's labels, the round window's rows and title, and the boxes.

#include "DirectionSupport.h"
#include "TestSupport.h"

#include "platform/Controls.h"
#include "platform/Text.h"
#include "text/Exceptions.h"
#include "ui/RoundWindow.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace support::directions;
using support::nestingOf;

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Where each character of a text is drawn, from the left, laid out as a label lays out its
// line: left to right, the bidirectional algorithm applied.
std::vector<qreal> drawnAt(const QString& text) {
    QTextLayout layout(text, QApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    std::vector<qreal> x;
    for (int i = 0; i < text.size(); ++i)
        x.push_back(line.cursorToX(i));
    return x;
}

// True when the characters of `part` (found in `text`) are drawn each right of the one
// before, and right of every character before the part.
bool readsInOrder(const QString& text, const QString& part) {
    const qsizetype at = text.lastIndexOf(part);
    if (at < 0)
        return false;
    const std::vector<qreal> x = drawnAt(text);
    // The formatting characters themselves are drawn as nothing: their places say nothing.
    const auto drawn = [&text](qsizetype i) {
        return text[i].category() != QChar::Other_Format && !text[i].isSpace();
    };
    qreal before = 0;
    for (qsizetype i = 0; i < at; ++i)
        if (drawn(i))
            before = std::max(before, x[static_cast<size_t>(i)]);
    for (qsizetype i = at; i < at + part.size(); ++i) {
        if (!drawn(i))
            continue;
        if (x[static_cast<size_t>(i)] < before)
            return false;
        before = x[static_cast<size_t>(i)];
    }
    return true;
}

struct DirectionsWindowTest : testing::Test {
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    // A scorer whose name closes an isolate and then overrides to right to left.
    std::string scorer = "A_" + PDI + RLO + "Ho";

    std::string report() const {
        support::TestReport r;
        r.homeSquad[0] = scorer + std::string(16 - scorer.size(), ' ') + "squad";
        r.commentary = {support::minuteLine(30, "HAW", scorer + " scores a GOAL!"),
                        support::plainLine("Score: HAW 1-0 GRN"),
                        support::plainLine("Play restarts.")};
        return support::buildReport(r);
    }
};

// The windows' functions from a report's or the system's bytes to what they show.
TEST(DirectionsWindow, EachControlAloneAndInPairsIsKeptToItsTextInTheWindows) {
    for (const std::string& name : hostileNames()) {
        const QString shown[] = {platform::decodeForDisplay(name, text::TextEncoding::Utf8),
                                 platform::messageText(name),
                                 platform::shownFileName("/tmp/" + name)};
        for (const QString& text : shown) {
            SCOPED_TRACE(name + " shown as " + utf8(text));
            EXPECT_EQ(nestingOf(utf8(text)).openAtEnd, 0);
            EXPECT_EQ(nestingOf(utf8(text)).ignoredClosers, 0);
            EXPECT_EQ(nestingOf(FSI + utf8(text) + PDI + " v " + RLO).openAtEnd, 1);
        }
    }
}

TEST_F(DirectionsWindowTest, AScorersNameHoldingPdiThenRloLeavesTheMinuteInItsPlace) {
    support::TestProgram prog(dictionary);
    prog.open(dir.write("report.txt", report()));
    prog.f1().SpeedButton2Click();
    ASSERT_TRUE(prog.run());
    const QString shown = prog.f1().Label5->displayText();
    const std::string bytes = utf8(shown);
    EXPECT_EQ(nestingOf(bytes).openAtEnd, 0) << bytes;
    EXPECT_EQ(nestingOf(bytes).ignoredClosers, 0) << bytes;
    EXPECT_TRUE(readsInOrder(shown.split(u'\n').front(), " (30)")) << bytes;
    // Before the name was kept to itself, its override ran on over the minute.
    EXPECT_FALSE(readsInOrder(QString::fromStdString(scorer + " (30)"), " (30)"));
}

TEST_F(DirectionsWindowTest, TheRoundWindowsRowsTitleAndBoxesKeepANameToItself) {
    const std::string folder = dir.path("round" + RLO + "1");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string first = folder + "/1 match" + PDI + RLO + "txt.exe.txt";
    writeFile(first, report());
    const std::string broken = folder + "/2 cut" + PDI + RLO + "short.txt";
    writeFile(broken, "");
    support::TestProgram prog(dictionary);
    prog.open(first);
    prog.f1().activateWindow();
    QApplication::setActiveWindow(&prog.f1());
    QTest::keyClick(&prog.f1(), Qt::Key_R, Qt::ControlModifier);
    RoundWindow* w = prog.program().roundWindow();
    ASSERT_TRUE(w);
    w->playButton->click();
    for (int i = 0; i < 100 && w->round().row(0).latest.kind == frontend::RoundMoment::Kind::None;
         ++i)
        prog.wait(1000);

    std::vector<QString> texts = {w->windowTitle()};
    for (int row = 0; row < w->table->rowCount(); ++row)
        for (int column = 0; column < w->table->columnCount(); ++column)
            if (const QTableWidgetItem* item = w->table->item(row, column))
                texts.insert(texts.end(), {item->text(), item->toolTip()});
    for (const QString& text : texts) {
        SCOPED_TRACE(utf8(text));
        EXPECT_EQ(nestingOf(utf8(text)).openAtEnd, 0);
        EXPECT_EQ(nestingOf(utf8(text)).ignoredClosers, 0);
    }
    const QString latest = w->table->item(0, RoundWindow::Latest)->text();
    // The row's latest opens with the minute and names the scorer once, kept to himself.
    EXPECT_TRUE(latest.startsWith("30' Goal: \u2068")) << utf8(latest);
    EXPECT_EQ(latest.count("Ho"), 1) << utf8(latest);
    // The error's explanation names the file: the sentence after it reads in its order.
    const QString tip = w->table->item(1, RoundWindow::Latest)->toolTip();
    ASSERT_TRUE(tip.contains("short.txt")) << utf8(tip);
    const QString sentence = tip.split(u'\n').back();
    EXPECT_TRUE(readsInOrder(sentence, " is empty.")) << utf8(sentence);
}

// The round window's league table keeps each team's name to itself, and so does the note of
// a table that cannot be read.
TEST_F(DirectionsWindowTest, TheRoundWindowsTableAndItsNoteKeepANameToItself) {
    const std::string folder = dir.path("league");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    writeFile(folder + "/1 match.txt", report());
    std::string table = "Pl   Team    P    W   D   L    GF   GA   GD   Pts\n"
                        "-------------------------------------------------\n";
    const std::vector<std::string> names = hostileNames();
    for (const std::string& name : names)
        table += "1    " + name + "  1    0   0   1     0    1   -1     0\n";
    writeFile(folder + "/table.txt", table);
    support::TestProgram prog(dictionary);
    prog.program().openRound(folder);
    RoundWindow* w = prog.program().roundWindow();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->standings);
    ASSERT_EQ(w->standings->rowCount(), static_cast<int>(names.size()) + 2);
    for (int row = 0; row < w->standings->rowCount(); ++row) {
        const QString text = w->standings->item(row, RoundWindow::Team)->text();
        SCOPED_TRACE(utf8(text));
        EXPECT_EQ(nestingOf(utf8(text)).openAtEnd, 0);
        EXPECT_EQ(nestingOf(utf8(text)).ignoredClosers, 0);
    }
    // A team named twice: the note names it, kept to itself.
    writeFile(folder + "/table.txt", table + "2    " + names.back() + "  1 0 0 1 0 1 -1 0\n");
    prog.program().openRound(folder);
    w = prog.program().roundWindow();
    ASSERT_TRUE(w && w->tableNote);
    const QString note = w->tableNote->text();
    EXPECT_TRUE(note.contains("has a line already")) << utf8(note);
    EXPECT_EQ(nestingOf(utf8(note)).openAtEnd, 0) << utf8(note);
    EXPECT_EQ(nestingOf(utf8(note)).ignoredClosers, 0) << utf8(note);
    EXPECT_TRUE(readsInOrder(note, " has a line already")) << utf8(note);
}

// A message box names the report: the sentence after the name reads in its order.
TEST_F(DirectionsWindowTest, AMessageBoxKeepsTheFileNameToItself) {
    support::TestProgram prog(dictionary);
    prog.open(dir.write("cut" + PDI + RLO + "short.txt", ""));
    const std::vector<support::Box> boxes = prog.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box shows the message, a blank line and the explanation, decoded as one text.
    const QString shown =
        platform::messageText(text::exceptionDisplayText(boxes[0].text, boxes[0].explanation));
    EXPECT_EQ(nestingOf(utf8(shown)).openAtEnd, 0) << utf8(shown);
    EXPECT_EQ(nestingOf(utf8(shown)).ignoredClosers, 0) << utf8(shown);
    const QString sentence = shown.split(u'\n').back();
    EXPECT_TRUE(sentence.contains("short.txt")) << utf8(shown);
    EXPECT_TRUE(readsInOrder(sentence, " is empty.")) << utf8(sentence);
}

} // namespace
