/*
 * Drives the program's two windows with real Qt key, focus, drop and paint events, then checks the
 * controls and the record of event handlers that ran. Each test gets its own folder with a
 * dictionary and a report from the fixture and builds a program on them. Tests that send keys
 * activate the window first, since shortcuts act only in an active window. The last test runs the
 * program on the real clock instead of the test harness and waits for the replay to end.
 */
#include "TestSupport.h"

#include "frontend/Clock.h"
#include "match/Match.h"
#include "platform/Controls.h"
#include "ui/Skins.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

struct Desktop : testing::Test {
    // Must stay the first member: the two files below are written into it as the fixture is built,
    // and members are initialised in the order they are declared.
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    std::string report = dir.write("match.txt", support::buildReport({}));

    // A failed assertion here returns from this function only, so the calling test records the
    // failure and carries on.
    static void activate(QWidget& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Gives an empty string when no action has exactly this text, so a missing action fails the
    // comparison just as a wrong key does.
    static QString shortcutOf(QWidget& w, const QString& text) {
        for (QAction* a : w.actions())
            if (a->text() == text)
                return a->shortcut().toString();
        return {};
    }
};

TEST_F(Desktop, ShortcutsPressTheControlsOnlyWhenTheyAreEnabled) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    activate(f);

    QTest::keyClick(&f, Qt::Key_Space); // "Kick Off" is disabled: nothing happens
    EXPECT_TRUE(prog.runsOf("Form1.SpeedButton2Click").empty());
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(prog.runsOf("Form1.SpeedButton3Click").empty());

    // Right brings the slider to 3. The two Lefts then leave it one step below where it began, at
    // the speed whose hint is "Slow".
    QTest::keyClick(&f, Qt::Key_Right);
    EXPECT_EQ(f.TrackBar1->position(), 3);
    QTest::keyClick(&f, Qt::Key_Left);
    QTest::keyClick(&f, Qt::Key_Left);
    EXPECT_EQ(f.TrackBar1->hint(), "Slow");
    QTest::keyClick(&f, Qt::Key_F1);
    ASSERT_EQ(prog.runsOf("Form1.Label11Click").size(), 1u);

    prog.open(report);
    // The same key that did nothing above now presses the button, because opening a report enabled
    // it.
    QTest::keyClick(&f, Qt::Key_Space);
    EXPECT_EQ(prog.runsOf("Form1.SpeedButton2Click").size(), 1u);
    EXPECT_EQ(f.SpeedButton2->caption(), "Pause");
    // Once "Kick Off" was pressed, "Open File" is disabled and so is its shortcut.
    QTest::keyClick(&f, Qt::Key_O, Qt::ControlModifier);
    // The one run is the opening by prog.open; Ctrl+O has added none.
    EXPECT_EQ(prog.runsOf("Form1.SpeedButton1Click").size(), 1u);
    QTest::keyClick(&f, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(f.isClosed());
}

// Pixels of the focus frame's light line along a control's edges.
int framePixels(QWidget& control) {
    const QImage image = control.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Only a band 3 pixels wide along each edge is counted, so the picture inside the
            // control cannot pass for a frame.
            const bool edge = x < 3 || y < 3 || x >= image.width() - 3 || y >= image.height() - 3;
            // Looks for bright yellow: 255,255,0 counts, while white, with its blue of 255, does
            // not.
            const QRgb c = image.pixel(x, y);
            count += edge && qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 60;
        }
    return count;
}

// Tab goes from control to control down the window, a frame showing which has the focus;
// Space and Enter then press that control. Without Tab, no frame, and Space is "Kick Off".
TEST_F(Desktop, TabShowsWhichControlHasTheFocusAndSpaceOrEnterPressesIt) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    prog.open(report);
    activate(f);
    const std::vector<QWidget*> controls = {f.SpeedButton1, f.SpeedButton2, f.TrackBar1,
                                            f.SpeedButton3, f.SpeedButton4};
    // Before Tab is used, no control shows a frame, not even one that already has the focus.
    for (QWidget* c : controls) {
        EXPECT_FALSE(platform::showsKeyboardFocus(*c)) << c->objectName().toStdString();
        EXPECT_EQ(framePixels(*c), 0) << c->objectName().toStdString();
    }
    // "View Stats" is disabled and passed over, and so is the slider.
    const std::vector<QWidget*> order = {f.SpeedButton2, f.SpeedButton4, f.SpeedButton1,
                                         f.SpeedButton2};
    // Gives the walk a known start. The reason passed is neither Tab nor Backtab, so this does not
    // count as moving by keyboard.
    if (QApplication::focusWidget() != f.SpeedButton1)
        f.SpeedButton1->setFocus(Qt::OtherFocusReason);
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, expected) << (focused ? focused->objectName().toStdString() : "none");
        EXPECT_TRUE(platform::showsKeyboardFocus(*focused));
        // A line one pixel wide round a control of 40 by 20 has 116 pixels and the limit is 120,
        // so the frame must be thicker than that.
        EXPECT_GT(framePixels(*focused), 2 * (focused->width() + focused->height()))
            << focused->objectName().toStdString() << ": the frame";
        for (QWidget* other : controls)
            if (other != focused)
                EXPECT_EQ(framePixels(*other), 0) << other->objectName().toStdString();
    }
    QTest::keyClick(f.SpeedButton1, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), f.SpeedButton1);
    // Space on "Open File" opens a report, rather than kicking off.
    QTest::keyClick(f.SpeedButton1, Qt::Key_Space);
    EXPECT_EQ(prog.runsOf("Form1.SpeedButton1Click").size(), 2u); // with the opening above
    EXPECT_TRUE(prog.runsOf("Form1.SpeedButton2Click").empty());
    EXPECT_EQ(f.SpeedButton2->caption(), "Kick Off");
    // Enter on "Kick Off".
    QTest::keyClick(f.SpeedButton1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.SpeedButton2);
    QTest::keyClick(f.SpeedButton2, Qt::Key_Return);
    EXPECT_EQ(prog.runsOf("Form1.SpeedButton2Click").size(), 1u);
    EXPECT_EQ(f.SpeedButton2->caption(), "Pause");
    // The window's other keys still act from a focused button.
    const int speed = f.TrackBar1->position();
    QTest::keyClick(f.SpeedButton2, Qt::Key_Right);
    EXPECT_EQ(f.TrackBar1->position(), speed + 1);
    // The match is under way, so this press pauses it and the caption changes from "Pause" to
    // "Continue".
    QTest::keyClick(f.SpeedButton2, Qt::Key_Space);
    EXPECT_EQ(f.SpeedButton2->caption(), "Continue");
}

TEST_F(Desktop, EscapeClosesTheStatisticsWindow) {
    support::TestProgram prog(dictionary);
    prog.open(report);
    // Enabled by hand to save playing the match: a replay enables this button at its end.
    prog.f1().SpeedButton3->setEnabled(true);
    prog.f1().SpeedButton3->press();
    TForm2& s = prog.f2();
    activate(s);
    QTest::keyClick(&s, Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(prog.f1().isVisible());
    // Closing the statistics must hand activation back to the main window, so its handler is the
    // last one recorded.
    EXPECT_EQ(prog.runs.back().event, "Form1.FormActivate");
}

TEST_F(Desktop, TheContextMenusListTheShortcuts) {
    support::TestProgram prog(dictionary);
    EXPECT_EQ(prog.f1().contextMenuPolicy(), Qt::ActionsContextMenu);
    const std::pair<const char*, const char*> main[] = {
        {"Open File", "Ctrl+O"},  {"Kick Off / Pause / Continue", "Space"},
        {"View Stats", "Ctrl+S"}, {"Exit", "Ctrl+Q"},
        {"About...", "F1"},       {"Slower", "Left"},
        {"Faster", "Right"}};
    for (const auto& [text, keys] : main)
        EXPECT_EQ(shortcutOf(prog.f1(), text), keys) << text;
    EXPECT_EQ(shortcutOf(prog.f2(), "Close"), "Esc");
}

// The caller owns the data, and the drop events keep only a pointer to it. A temporary passed to
// dropOn lives until the whole expression ends, which is long enough.
std::unique_ptr<QMimeData> filesDropped(const std::vector<std::string>& paths) {
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const auto& p : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(p));
    mime->setUrls(urls);
    return mime;
}

// Follows Qt's own order: a widget that refuses the drag on entry is never sent the drop. True
// means that the drop was accepted, not that a report was opened.
bool dropOn(TForm1& f, const QMimeData* mime) {
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &drop);
    return true;
}

TEST_F(Desktop, DroppingAReportOpensItAsOpenFileWould) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    EXPECT_TRUE(f.acceptDrops());
    EXPECT_FALSE(dropOn(f, filesDropped({report, report}).get())); // two files: refused
    EXPECT_TRUE(dropOn(f, filesDropped({report}).get()));
    ASSERT_EQ(prog.runsOf("Form1.SpeedButton1Click").size(), 1u);
    EXPECT_EQ(f.Label1->caption(), "HAW");
    EXPECT_TRUE(f.SpeedButton2->isEnabled());

    // A missing file is accepted as a drop all the same; the failure shows afterwards, as a
    // message box.
    EXPECT_TRUE(dropOn(f, filesDropped({dir.path("missing.txt")}).get()));
    ASSERT_EQ(prog.boxes().size(), 1u);
    EXPECT_EQ(prog.boxes()[0].text, "Cannot open file " + dir.path("missing.txt") + ".");

    prog.open(report);
    f.SpeedButton2->press(); // "Open File" is disabled from now on, and so is dropping
    EXPECT_FALSE(dropOn(f, filesDropped({report}).get()));
    // The three are the good drop, the missing file and prog.open; the refused drops added none.
    EXPECT_EQ(prog.runsOf("Form1.SpeedButton1Click").size(), 3u);
}

TEST_F(Desktop, AtTwiceTheResolutionTheSkinIsDrawnSharpAndInPlace) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    // Twice the pixels with a device pixel ratio of 2 keep the logical size, so the window paints
    // itself as on a high-resolution screen. The ratio has to be set before the painter starts.
    QImage shot(f.size() * 2, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(2);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn.
    shot.fill(Qt::transparent);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pixels are read.
        QPainter painter(&shot);
        f.render(&painter);
    }
    // Both images need the same pixel format, or equal colours could compare as different values.
    const QImage sharp =
        skinPicture(":/skins/main@2x.png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Twice the window's 635 by 350. With any other size the points below would not correspond.
    ASSERT_EQ(sharp.size(), QSize(1270, 700));
    // Bare parts of the frame show the sharp picture pixel for pixel.
    for (QPoint p : {QPoint(80, 40), QPoint(81, 41), QPoint(30, 500), QPoint(1100, 680)})
        EXPECT_EQ(shot.pixel(p), sharp.pixel(p)) << p.x() << "," << p.y();
    // The outline stays in logical pixels.
    EXPECT_EQ(f.BMShapedForm1->outline().boundingRect(), QRect(0, 0, 635, 350));
    EXPECT_FALSE(f.BMShapedForm1->outline().contains(QPoint(3, 3)));   // a cut corner
    EXPECT_TRUE(f.BMShapedForm1->outline().contains(QPoint(76, 138))); // the frame, no hole
}

TEST_F(Desktop, EveryControlHasAnAccessibleName) {
    support::TestProgram prog(dictionary);
    // Only direct children are asked, so widgets that a control builds inside itself need no name.
    for (QWidget* form : {static_cast<QWidget*>(&prog.f1()), static_cast<QWidget*>(&prog.f2())})
        for (QWidget* w : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->objectName() == "BMShapedForm1")
                continue;
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    prog.open(report);
    EXPECT_EQ(prog.f1().Label1->accessibleDescription(), "HAW");
}

TEST_F(Desktop, OnTheRealClockAReplayRunsToItsEnd) {
    support::TestReport layout;
    // Three lines of commentary keep the replay short, since this test waits in real time.
    layout.commentary = {support::minuteLine(1, "HAW", "Kick off."),
                         support::minuteLine(2, "HAW", "A pass."),
                         support::minuteLine(3, "GRN", "A tackle.")};
    support::TempDir files;
    const std::string path = files.write("short.txt", support::buildReport(layout));
    ProgramOptions options;
    options.dictionary = dictionary;
    // Nobody is there to answer a message box, and an open one would hold up the test.
    options.boxesAnsweredAtOnce = true;
    Program program(std::move(options));
    program.showMainWindow();
    TForm1& f = program.form1();
    f.openReport(path);
    f.TrackBar1->setPosition(4);
    QElapsedTimer elapsed;
    // Started before the press, so the measured time cannot come out shorter than the replay: 1000
    // + 100 + 100 gives the 1200 ms expected below.
    elapsed.start();
    f.SpeedButton2->press();
    // Runs the event loop while it waits, without which the timer would never fire, and gives up
    // after 10 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.SpeedButton3->isEnabled(); }, 10000));
    // The first tick after the timer's one second, the next two 100 ms apart.
    EXPECT_GE(elapsed.elapsed(), 1200);
    EXPECT_EQ(f.Label4->caption(), "Full time!");
    // The clock shows 90 at the end although the last line of commentary is in minute 3.
    EXPECT_EQ(f.Label9->caption(), "90");
    EXPECT_FALSE(f.Timer1->enabled());
}

} // namespace
