// The round window's live table beside its rows (offscreen, on the virtual clock): the table
// as drawn at chosen minutes of a round built for it, its order, marks and live scores, and a
// table file that cannot be read.

#include "TestSupport.h"

#include "frontend/ReportList.h"
#include "ui/RoundWindow.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using support::minuteLine;
using support::plainLine;

// A match of the round: its teams and its goals, each at its minute for a side; half time
// between 45' and 46', the end after 90'.
std::string matchReport(const std::string& home, const std::string& away,
                        const std::vector<std::pair<int, bool>>& goals) {
    support::TestReport layout;
    layout.homeTeam = home;
    layout.awayTeam = away;
    int homeGoals = 0, awayGoals = 0;
    auto goalsUpTo = [&](int from, int to) {
        for (const auto& [minute, atHome] : goals) {
            if (minute < from || minute > to)
                continue;
            (atHome ? homeGoals : awayGoals) += 1;
            layout.commentary.push_back(minuteLine(
                minute, "XXX", atHome ? "GOAL! A_Home01 scores." : "GOAL! a_Away01 scores."));
            layout.commentary.push_back(
                plainLine(std::to_string(homeGoals) + "-" + std::to_string(awayGoals)));
        }
    };
    layout.commentary.push_back(minuteLine(1, "XXX", "Kick off."));
    goalsUpTo(1, 45);
    layout.commentary.push_back(minuteLine(45, "XXX", "A last attack."));
    layout.commentary.push_back(plainLine("Half time"));
    layout.commentary.push_back(plainLine("(passed over)"));
    layout.commentary.push_back(minuteLine(46, "XXX", "Under way again."));
    goalsUpTo(46, 90);
    layout.commentary.push_back(minuteLine(90, "XXX", "Into stoppage time."));
    return support::buildReport(layout);
}

// The table before the round, as the league tool writes it.
const char* const TableBefore =
    "Pl   Team                    P    W   D   L    GF   GA   GD   Pts\n"
    "-----------------------------------------------------------------\n"
    "1    Harbour                 2    2   0   0     5    1    4     6\n"
    "2    Greenway                2    1   1   0     3    2    1     4\n"
    "3    Oakfield                2    1   0   1     2    2    0     3\n"
    "4    Westmoor                2    0   1   1     1    3   -2     1\n"
    "5    Quarry Lane             2    0   0   2     0    3   -3     0\n";

struct RoundTableWindowTest : testing::Test {
    support::TempDir dir;
    bool folders = std::filesystem::create_directories(dir.path("round")) &&
                   std::filesystem::create_directories(dir.path("elsewhere"));
    // Oakfield beat the leaders 3-0 (10', 30', 60'); Newton, new to the league, win at
    // Westmoor (20'). Greenway and Quarry Lane do not play.
    std::string first =
        dir.write("round/1 oakfield.txt",
                  matchReport("Oakfield", "Harbour", {{10, true}, {30, true}, {60, true}}));
    std::string second =
        dir.write("round/2 westmoor.txt", matchReport("Westmoor", "Newton", {{20, false}}));
    support::TestProgram prog{dir.write("userdict.stat", support::TestDictionary)};

    RoundWindow& open(const std::string& table, std::optional<std::string> given = {}) {
        std::filesystem::remove(dir.path("round/table.txt"));
        if (!table.empty())
            dir.write(given ? *given : "round/table.txt", table);
        prog.program().openRound(dir.path("round"),
                                 given ? std::optional(dir.path(*given)) : std::nullopt);
        RoundWindow* w = prog.program().roundWindow();
        if (!w)
            throw std::runtime_error("no round window");
        return *w;
    }
    bool waitFor(const std::function<bool()>& done) { return prog.waitFor(done); }
    // The table's lines as drawn, a line a row: place, mark, team, P, GD, Pts, live score.
    static std::vector<std::string> linesOf(RoundWindow& w) {
        std::vector<std::string> lines;
        for (int r = 0; r < w.standings->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < RoundWindow::StandingsColumnCount; ++c) {
                const QTableWidgetItem* item = w.standings->item(r, c);
                cells << (item ? item->text() : QStringLiteral("(none)"));
            }
            lines.push_back(cells.join(" | ").toStdString());
        }
        return lines;
    }
    // The teams shown in bold, as a team whose match is under way is.
    static std::vector<std::string> boldTeams(RoundWindow& w) {
        std::vector<std::string> bold;
        for (int r = 0; r < w.standings->rowCount(); ++r) {
            const QTableWidgetItem* team = w.standings->item(r, RoundWindow::Team);
            const QTableWidgetItem* score = w.standings->item(r, RoundWindow::LiveScore);
            EXPECT_EQ(team->font().bold(), score->font().bold()) << team->text().toStdString();
            if (team->font().bold())
                bold.push_back(team->text().toStdString());
        }
        return bold;
    }
};

TEST_F(RoundTableWindowTest, TheTableMovesAsTheGoalsGoIn) {
    RoundWindow& w = open(TableBefore);
    ASSERT_TRUE(w.standings);
    EXPECT_FALSE(w.tableNote);
    ASSERT_EQ(w.table->rowCount(), 2) << "the table file is no report of the round";

    const struct {
        const char* clock;
        std::vector<std::string> lines;
        std::vector<std::string> bold;
    } moments[] = {
        // Before kick-off: the table as it was, the newcomer added with nothing played.
        {"0'",
         {"1 |  | Harbour | 2 | +4 | 6 | ", "2 |  | Greenway | 2 | +1 | 4 | ",
          "3 |  | Oakfield | 2 | 0 | 3 | ", "4 |  | Westmoor | 2 | -2 | 1 | ",
          "5 | new | Newton | 0 | 0 | 0 | ", "6 | \u25BC | Quarry Lane | 2 | -3 | 0 | "},
         {}},
        // Oakfield lead, Newton win at Westmoor: each team's score from its own side.
        {"25'",
         {"1 |  | Harbour | 3 | +3 | 6 | 0\u20131", "2 | \u25B2 | Oakfield | 3 | +1 | 6 | 1\u20130",
          "3 | \u25BC | Greenway | 2 | +1 | 4 | ", "4 | new | Newton | 1 | +1 | 3 | 1\u20130",
          "5 | \u25BC | Westmoor | 3 | -3 | 1 | 0\u20131",
          "6 | \u25BC | Quarry Lane | 2 | -3 | 0 | "},
         {"Harbour", "Oakfield", "Newton", "Westmoor"}},
        // At half time the matches are still live.
        {"HT",
         {"1 |  | Harbour | 3 | +2 | 6 | 0\u20132", "2 | \u25B2 | Oakfield | 3 | +2 | 6 | 2\u20130",
          "3 | \u25BC | Greenway | 2 | +1 | 4 | ", "4 | new | Newton | 1 | +1 | 3 | 1\u20130",
          "5 | \u25BC | Westmoor | 3 | -3 | 1 | 0\u20131",
          "6 | \u25BC | Quarry Lane | 2 | -3 | 0 | "},
         {"Harbour", "Oakfield", "Newton", "Westmoor"}},
        // The third goal takes Oakfield top, on goal difference.
        {"61'",
         {"1 | \u25B2 | Oakfield | 3 | +3 | 6 | 3\u20130",
          "2 | \u25BC | Harbour | 3 | +1 | 6 | 0\u20133", "3 | \u25BC | Greenway | 2 | +1 | 4 | ",
          "4 | new | Newton | 1 | +1 | 3 | 1\u20130",
          "5 | \u25BC | Westmoor | 3 | -3 | 1 | 0\u20131",
          "6 | \u25BC | Quarry Lane | 2 | -3 | 0 | "},
         {"Oakfield", "Harbour", "Newton", "Westmoor"}},
        // Over: the same table, no team live.
        {"FT",
         {"1 | \u25B2 | Oakfield | 3 | +3 | 6 | 3\u20130",
          "2 | \u25BC | Harbour | 3 | +1 | 6 | 0\u20133", "3 | \u25BC | Greenway | 2 | +1 | 4 | ",
          "4 | new | Newton | 1 | +1 | 3 | 1\u20130",
          "5 | \u25BC | Westmoor | 3 | -3 | 1 | 0\u20131",
          "6 | \u25BC | Quarry Lane | 2 | -3 | 0 | "},
         {}},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.clock);
        // Kick Off, and Continue at half time.
        const frontend::RoundPhase phase = w.round().phase();
        if (std::string(m.clock) != "0'" &&
            (phase == frontend::RoundPhase::Ready || phase == frontend::RoundPhase::HalfTime))
            w.pressPlay();
        ASSERT_TRUE(waitFor([&] { return w.clock->text() == m.clock; }));
        EXPECT_EQ(linesOf(w), m.lines);
        EXPECT_EQ(boldTeams(w), m.bold);
    }
}

// The table beside the rows takes neither the focus nor the window's keys: Enter still opens
// the chosen row's match, Space still plays.
TEST_F(RoundTableWindowTest, TheRowsKeepTheFocusAndTheKeys) {
    RoundWindow& w = open(TableBefore);
    ASSERT_TRUE(w.standings);
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.table->hasFocus());
    QTest::mouseClick(w.standings->viewport(), Qt::LeftButton, {},
                      w.standings->visualItemRect(w.standings->item(0, 0)).center());
    EXPECT_TRUE(w.table->hasFocus()) << "a click on the table took the focus from the rows";
    EXPECT_TRUE(w.standings->selectedItems().isEmpty());
    QTest::keyClick(w.table, Qt::Key_Space);
    EXPECT_EQ(w.playButton->text(), "Pause");
    w.table->setCurrentCell(1, RoundWindow::Home);
    QTest::keyClick(w.table, Qt::Key_Return);
    EXPECT_EQ(prog.match().board().homeName, "Westmoor") << "Enter opened no match";
}

// Where the table comes from: the folder's table.txt, a file given instead, or none; its
// names as the windows decode a file's texts.
TEST_F(RoundTableWindowTest, TheTableIsTheFoldersOrTheOneGivenAndShownAsItsFileHasIt) {
    // The same table in Windows-1252, its last team's name with a byte above 0x7F.
    std::string windows1252 = TableBefore;
    windows1252.replace(windows1252.find("Quarry Lane  "), 13, "Br\xe5kenfold");
    const struct {
        const char* what;
        std::string table;                // written into the folder, or to `given`
        std::optional<std::string> given; // --table
        bool shown;
        std::string lastTeam;
    } cases[] = {
        {"table.txt", TableBefore, std::nullopt, true, "Quarry Lane"},
        {"given", windows1252, "elsewhere/league.tab", true, "Br\u00e5kenfold"},
        {"none", "", std::nullopt, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoundWindow& w = open(c.table, c.given);
        EXPECT_EQ(w.table->rowCount(), 2);
        EXPECT_FALSE(w.tableNote);
        ASSERT_EQ(w.standings != nullptr, c.shown);
        if (!c.shown) {
            EXPECT_FALSE(w.findChild<QWidget*>("RoundTables")) << "the rows alone, as before";
            continue;
        }
        ASSERT_EQ(w.standings->rowCount(), 6);
        EXPECT_EQ(w.standings->item(5, RoundWindow::Team)->text().toStdString(), c.lastTeam);
    }
}

// The window is no larger at its least than it was without a table: there, the rows and the
// table scroll together, the table reached by scrolling across.
TEST_F(RoundTableWindowTest, AtItsLeastSizeTheWindowScrollsToTheTable) {
    const QSize least = open("").minimumSizeHint();
    RoundWindow& w = open(TableBefore);
    ASSERT_TRUE(w.standings);
    EXPECT_EQ(w.minimumSizeHint(), least);
    EXPECT_GT(w.width(), least.width()) << "the window did not grow to hold the table";
    w.resize(least);
    QApplication::processEvents();
    auto* scroll = w.findChild<QScrollArea*>("RoundTables");
    ASSERT_TRUE(scroll);
    QScrollBar* across = scroll->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the table cannot be reached";
    across->setValue(across->maximum());
    QApplication::processEvents();
    const QRect table(w.standings->mapTo(scroll->viewport(), QPoint(0, 0)), w.standings->size());
    EXPECT_TRUE(
        scroll->viewport()->rect().contains(QRect(table.topLeft(), QSize(table.width(), 1))))
        << "scrolled across, the table still lies beyond the window";
}

// A table file that cannot be read: one note in the table's place, naming the file, the line
// and why, as plain text; the round plays without it.
TEST_F(RoundTableWindowTest, ATableThatCannotBeReadIsExplainedAndTheRoundPlays) {
    // A team named twice, its name written as markup.
    const std::string bad = std::string(TableBefore) +
                            "6    <b>Oak</b>              1    0   0   1     0    1   -1     0\n"
                            "7    <b>Oak</b>              1    0   0   1     0    1   -1     0\n";
    RoundWindow& w = open(bad);
    EXPECT_FALSE(w.standings);
    ASSERT_TRUE(w.tableNote);
    const std::string note = w.tableNote->text().toStdString();
    EXPECT_NE(note.find(": table.txt, line 9: "), std::string::npos) << note;
    EXPECT_NE(note.find("<b>Oak</b> has a line already"), std::string::npos) << note;
    EXPECT_EQ(w.tableNote->textFormat(), Qt::PlainText);
    EXPECT_TRUE(w.tableNote->isVisibleTo(&w));
    ASSERT_EQ(w.table->rowCount(), 2);
    w.pressPlay();
    ASSERT_TRUE(waitFor([&] { return w.clock->text() == "11'"; }));
    EXPECT_EQ(w.table->item(0, RoundWindow::Score)->text(), "1\u20130");
}

} // namespace
