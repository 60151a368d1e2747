/*
 * Tests the context menu, starting the program afresh, opening a dropped file or the command
 * line's report, and walking through a folder of reports. Most cases drive a TestProgram on the
 * virtual clock, bring it into some state by pressing its buttons, and then compare captions,
 * enabled flags or recorded handler runs. Starting afresh is judged against a program that really
 * was just started: its dumped state and its replay must be matched exactly. The last test checks
 * the order of file names without any program.
 */
#include "TestSupport.h"

#include "app/desktop/script/StateJson.h"
#include "frontend/Json.h"
#include "ui/CommentaryWindow.h"
#include "ui/Desktop.h"
#include "ui/Hints.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include "frontend/ReportList.h"
#include "match/Match.h"
#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

const std::string Fixtures = CORVANE_FIXTURES;

// Finds a menu entry by its exact text. A missing one fails the test but does not stop it, and the
// null pointer goes back to the caller.
QAction* actionOf(QWidget& window, const QString& text) {
    for (QAction* a : window.actions())
        if (a->text() == text)
            return a;
    ADD_FAILURE() << "no action " << text.toStdString();
    return nullptr;
}

/// The whole state as script mode's dump writes it.
QJsonObject stateNow() {
    // Reads the forms through their global pointers, so a program must be alive when this is
    // called.
    JsonWriter json;
    writeState(json, *Form1, *Form2, true);
    return QJsonDocument::fromJson(QByteArray::fromStdString(json.text())).object();
}

/// Presses the play button through every stop until the replay, the shoot-out included, is over.
void playToTheEnd(support::TestProgram& prog) {
    TForm1& f = prog.f1();
    f.SpeedButton2->press();
    // Each turn runs until nothing is left to happen. A button still enabled then means a stop
    // such as half time, and pressing it continues. The cap of 10 keeps a replay that never
    // finishes from hanging the test.
    for (int stop = 0; stop < 10 && f.SpeedButton2->isEnabled(); ++stop) {
        ASSERT_TRUE(prog.run());
        if (f.SpeedButton2->isEnabled())
            f.SpeedButton2->press();
    }
    // Covers a last press made just as the loop reached its cap. ASSERT_TRUE leaves only this
    // helper, so the calling test carries on after a failure.
    ASSERT_TRUE(prog.run());
}

// The order of the fields matters: they are initialised from top to bottom, and the files are
// written into `dir`, which must exist first and is removed last.
struct ContextMenu : testing::Test {
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    std::string report = dir.write("match.txt", [] {
        support::TestReport layout;
        layout.commentary = {support::minuteLine(1, "HAW", "Kick off."),
                             support::plainLine("Half time"), support::plainLine("(passed over)"),
                             support::minuteLine(46, "GRN", "Under way again.")};
        return support::buildReport(layout);
    }());
    // A report too short to be accepted: opening it must leave the menu as it was at the start.
    std::string tooShort = dir.write("short.txt", "one line\n");
};

TEST_F(ContextMenu, GreysOutExactlyWhatCannotBeUsed) {
    // One flag per entry, in menu order: + usable, - greyed out.
    const QString entries[] = {
        "Open File", "Kick Off / Pause / Continue", "View Stats",  "Exit", "About...", "Slower",
        "Faster",    "Commentary So Far",           "Start Afresh"};
    using Reach = std::function<void(support::TestProgram&, const ContextMenu&)>;
    // Each case names a state, how to reach it and the flags expected there. "+--++++++" at the
    // start means that a file can be opened, but there is nothing yet to play and no statistics to
    // view.
    const struct {
        const char* state;
        Reach reach;
        const char* flags;
    } cases[] = {
        {"at start", [](auto&, auto&) {}, "+--++++++"},
        {"a report opened", [](auto& p, auto& t) { p.open(t.report); }, "++-++++++"},
        {"a report too short", [](auto& p, auto& t) { p.open(t.tooShort); }, "+--++++++"},
        {"playing",
         [](auto& p, auto& t) {
             p.open(t.report);
             p.f1().SpeedButton2->press();
         },
         "-+-++++++"},
        {"at half time",
         [](auto& p, auto& t) {
             p.open(t.report);
             p.f1().SpeedButton2->press();
             p.run();
         },
         "-+-++++++"},
        {"at the end of play",
         [](auto& p, auto& t) {
             p.open(t.report);
             playToTheEnd(p);
         },
         "--+++++++"},
        {"slowest", [](auto& p, auto&) { p.f1().TrackBar1->setPosition(0); }, "+--++-+++"},
        {"fastest", [](auto& p, auto&) { p.f1().TrackBar1->setPosition(4); }, "+--+++-++"},
    };
    for (const auto& c : cases) {
        // A new program for each case, so that no state carries over from the one before.
        support::TestProgram prog(dictionary);
        c.reach(prog, *this);
        TForm1& f = prog.f1();
        QString flags;
        for (const QString& entry : entries) {
            const QAction* action = actionOf(f, entry);
            // A missing entry counts as greyed out here, which avoids using a null pointer;
            // actionOf has already recorded the failure.
            flags += action && action->isEnabled() ? '+' : '-';
        }
        EXPECT_EQ(flags.toStdString(), c.flags) << c.state;
        // Exactly as the buttons themselves.
        const std::pair<int, platform::SpeedButton*> buttons[] = {
            {0, f.SpeedButton1}, {1, f.SpeedButton2}, {2, f.SpeedButton3}, {3, f.SpeedButton4}};
        for (const auto& [entry, button] : buttons)
            EXPECT_EQ(actionOf(f, entries[entry])->isEnabled(), button->isEnabled()) << c.state;
    }
}

struct StartAfresh : testing::Test {
    const std::string dictionary = Fixtures + "/penalties/userdict.stat";
    const std::string penalties = Fixtures + "/penalties/report.txt";
    const std::string firstMatch = Fixtures + "/first-match/report.txt";

    /// What a replay of the report shows: each handler with its time from
    /// the press of "Kick Off", its repaints and waits.
    static std::vector<std::string> replayOf(support::TestProgram& prog, const std::string& path) {
        prog.open(path);
        // Both marks are taken after the report is opened, so the handlers run by opening it are
        // left out.
        const size_t from = prog.runs.size();
        const int64_t start = prog.now();
        playToTheEnd(prog);
        std::vector<std::string> shown;
        for (size_t i = from; i < prog.runs.size(); ++i) {
            const support::HandlerRun& r = prog.runs[i];
            // Times count from the start of the replay, so two replays begun at different clock
            // readings can be equal. A wait of 500 ms adds " | sleep 500" to the line, a repaint
            // its control and caption.
            std::string line = std::to_string(r.t - start) + " " + r.event;
            for (const support::Paint& p : r.paints)
                line += " | " + (p.control.empty() ? "sleep " + std::to_string(p.sleep)
                                                   : p.control + " " + p.caption);
            shown.push_back(line);
        }
        return shown;
    }
};

TEST_F(StartAfresh, ReturnsToTheStateOfAProgramJustStarted) {
    QJsonObject fresh;
    std::vector<std::string> freshReplay;
    {
        // The block ends this first program before the second is made, since stateNow() reads
        // whichever forms the global pointers name. The state is taken before the replay changes
        // it.
        support::TestProgram prog(dictionary);
        fresh = stateNow();
        freshReplay = replayOf(prog, firstMatch);
    }
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    // From here on the test moves things away from their starting state: slider, report, replay,
    // windows and commentary. A reset that forgot one of them would then show.
    f.TrackBar1->setPosition(3);
    prog.open(penalties);
    playToTheEnd(prog);
    f.SpeedButton3->press(); // the statistics window on show, the main window hidden
    Desktop& desktop = prog.program().desktop();
    desktop.commentary().toggle();
    // Makes sure there is something to clear, or the checks after the restart would prove nothing.
    ASSERT_FALSE(desktop.commentary().record().entries().empty());
    ASSERT_TRUE(prog.f2().isVisible());

    prog.program().startAfresh();
    // An empty result means that no key differs; otherwise the failure message names the first one
    // that does.
    EXPECT_EQ(support::firstDifference(fresh, stateNow()), "");
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(prog.f2().isVisible());
    // The last handler to run is the main window's activation, as the window comes back on show.
    EXPECT_EQ(prog.runs.back().event, "Form1.FormActivate");
    // The restart must not run the slider's handler a second time.
    EXPECT_EQ(prog.runsOf("Form1.TrackBar1Change").size(), 1u); // only the move above
    EXPECT_TRUE(desktop.commentary().text().isEmpty());
    EXPECT_TRUE(desktop.startHint().isVisible());

    // The next report of the round replays as in a program just started.
    EXPECT_EQ(replayOf(prog, firstMatch), freshReplay);
}

TEST_F(StartAfresh, FromTheStatisticsWindowsMenuAndByKey) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    prog.open(firstMatch);
    playToTheEnd(prog);
    f.SpeedButton3->press();
    // The entry is taken from the statistics window, which must offer it as well and be hidden by
    // it.
    actionOf(prog.f2(), "Start Afresh")->trigger();
    EXPECT_FALSE(prog.f2().isVisible());
    EXPECT_EQ(f.Label1->caption(), "");
    EXPECT_TRUE(f.SpeedButton1->isEnabled());

    prog.open(firstMatch);
    // This time the replay is left under way, so that the key has a running timer to stop.
    f.SpeedButton2->press();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    // Qt gives a shortcut to the active window, so the test waits for that before it sends Ctrl+N.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(f.Timer1->enabled());
    EXPECT_EQ(f.SpeedButton2->caption(), "Kick Off");
    EXPECT_FALSE(f.SpeedButton2->isEnabled());
}

TEST_F(StartAfresh, IsRefusedDuringAFlash) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    prog.open(firstMatch);
    int tried = 0;
    // Runs inside a handler's blocking wait, when a restart would pull the state from under the
    // handler. Both ways in are tried, the menu entry and the direct call.
    prog.duringSleep = [&] {
        ++tried;
        actionOf(f, "Start Afresh")->trigger();
        prog.program().startAfresh();
    };
    playToTheEnd(prog);
    // Proves that the replay had at least one such wait; without one the test would pass having
    // tried nothing.
    EXPECT_GT(tried, 0);
    // The callback refers to `tried`, which is destroyed before `prog`, so it is removed while
    // both still exist.
    prog.duringSleep = nullptr;
    // Nothing was undone: the replay reached its end with its goals.
    EXPECT_EQ(f.Label9->caption(), "90");
    EXPECT_FALSE(f.Label7->caption().empty());
    EXPECT_TRUE(f.SpeedButton3->isEnabled());
}

// The caller keeps the returned data alive while events use it, because a drag or drop event holds
// only a plain pointer to it.
std::unique_ptr<QMimeData> fileDropped(const std::string& path) {
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    return mime;
}

TEST_F(StartAfresh, ADroppedFileAndTheReportOfTheCommandLineOpenAsAtStartUp) {
    ProgramOptions options = ProgramOptions::headless();
    options.dictionary = dictionary;
    options.report = firstMatch;
    Program program(std::move(options));
    TForm1& f = program.form1();
    program.showMainWindow();
    // Showing the window does not open the report at once, so the caption is still empty here.
    EXPECT_EQ(f.Label1->caption(), ""); // once the event loop runs
    // This waits in real time, up to 5 seconds, because opening is left to Qt's event loop and not
    // to the virtual clock.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Label1->caption().empty(); }, 5000));
    const std::string home = f.Label1->caption();
    f.SpeedButton2->press();
    // Plays for up to an hour of virtual time, which passes without real waiting.
    program.virtualTime().runUntilIdle(3'600'000);

    program.startAfresh();
    // After a restart the same order holds: first an empty window, then the command line's report
    // opened again by the event loop.
    EXPECT_EQ(f.Label1->caption(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Label1->caption() == home; }, 5000));
    EXPECT_TRUE(f.SpeedButton2->isEnabled());

    f.SpeedButton2->press();
    // The same again with a replay only just begun, where the first restart came after the clock
    // had run on.
    program.startAfresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Label1->caption() == home; }, 5000));
    auto mime = fileDropped(penalties);
    // Drag and drop is imitated by sending the two events by hand: the window must accept the
    // enter event before the drop makes sense.
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, mime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&f, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &drop);
    EXPECT_EQ(f.OpenDialog1->fileName(), penalties);
    // The line count shows that the dropped report was really read into the match, beyond its name
    // standing in the dialog.
    EXPECT_EQ(f.match().reportLines().count(), 137);
}

// A round is a folder of reports: "next" and "previous" open them one after another in the
// order a file manager shows them, each in a match of its own, and say so past either end.
TEST_F(StartAfresh, NextAndPreviousReportWalkTheFolderInNaturalOrder) {
    support::TempDir round;
    const std::string report = support::readFile(firstMatch);
    // The four files have the same content, so only the path tells which one is open. Plain
    // alphabetical order would put "round 10" before "round 2", and the capitals test that case is
    // ignored.
    for (const char* name : {"round 10.txt", "round 2.txt", "Round 3.TXT", "round 1.txt"})
        round.write(name, report);
    // Lies in the same folder but must never turn up in the walk.
    round.write("notes.md", "not a report");
    support::TestProgram prog(dictionary);
    prog.open(round.path("round 2.txt"));
    prog.f1().SpeedButton2->press(); // a replay under way is left for the next report
    prog.wait(3000);
    const auto shown = [&prog] {
        return std::filesystem::path(prog.match().reportPath()).filename().string();
    };
    std::vector<std::string> walked = {shown()};
    // Three steps forward from "round 2" reach "round 10" and then push against the end; five back
    // reach "round 1" and push against it twice. With the starting name that makes nine entries.
    for (int step : {+1, +1, +1, -1, -1, -1, -1, -1}) {
        prog.program().openNeighbour(step);
        walked.push_back(shown());
        // Holds after every step, also one that goes past an end: the report is ready to kick off
        // and its minute stands at 0.
        EXPECT_TRUE(prog.f1().SpeedButton2->isEnabled());
        EXPECT_EQ(prog.f1().SpeedButton2->caption(), "Kick Off");
        EXPECT_EQ(prog.f1().Label9->caption(), "0");
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"round 2.txt", "Round 3.TXT", "round 10.txt",
                                                "round 10.txt", "Round 3.TXT", "round 2.txt",
                                                "round 1.txt", "round 1.txt", "round 1.txt"}));
    // Past the first one it says so beside the slider, with no box.
    EXPECT_TRUE(prog.program().desktop().speedFeedback().showing());
    const SpeedFeedback& note = prog.program().desktop().speedFeedback();
    EXPECT_EQ(note.name().toStdString(), "The first report of its folder");
    EXPECT_TRUE(prog.boxes().empty());
    // The note is as wide as its text, within the window: it reads whole.
    for (int step : {-1, +1}) {
        // Four steps are enough with four reports: at most three moves, and the last one goes past
        // the end and brings up the note.
        for (int i = 0; i < 4; ++i)
            prog.program().openNeighbour(step);
        EXPECT_GE(note.width(), QFontMetrics(note.font()).horizontalAdvance(note.name()));
        // QRect::right() is the last column inside the note, so the furthest it may reach is the
        // window's width less one.
        EXPECT_LE(note.geometry().right(), prog.f1().width() - 1);
    }
    EXPECT_EQ(note.name().toStdString(), "The last report of its folder");
}

TEST(Round, NamesInTheOrderAFileManagerShows) {
    // Numbers compare by value, so 2 comes before 10 and "02b" sits beside 2; letters compare
    // without case, and the space in "match 100" sorts before the "d" of "matchday".
    const std::vector<std::string> sorted = {"match 1.txt",  "Match 2.txt",   "match 02b.txt",
                                             "match 10.txt", "match 10a.txt", "match 100.txt",
                                             "matchday.txt"};
    // Compares every pair both ways. With i equal to j the answer must be false, as std::sort
    // demands of an ordering.
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = 0; j < sorted.size(); ++j)
            EXPECT_EQ(frontend::naturalLess(sorted[i], sorted[j]), i < j)
                << sorted[i] << " / " << sorted[j];
}

} // namespace
