/*
 * Drives the main form to check the speed name that appears when the slider moves and the start
 * hint that stands while no match is on show. The first two tests compare snapshots of the form,
 * so a hint has to be painted and not just report itself visible. The last measures the start
 * hint's colour against the skin's own pixels.
 */
#include "TestSupport.h"

#include "ui/Desktop.h"
#include "ui/Hints.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Members initialise in the order declared, so dir must stay first: the two paths below come from
// files written into it.
struct Hints : testing::Test {
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    std::string report = dir.write("match.txt", [] {
        support::TestReport layout;
        layout.commentary = {support::minuteLine(1, "HAW", "Kick off."),
                             support::minuteLine(2, "GRN", "A pass.")};
        return support::buildReport(layout);
    }());
};

QImage part(TForm1& f, const QRect& r) {
    return f.snapshot().copy(r);
}

TEST_F(Hints, ASpeedChangeShowsTheSpeedsNameForASecond) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    SpeedFeedback& feedback = prog.program().desktop().speedFeedback();
    const QRect area = feedback.geometry();
    // Taken before the slider moves, as the picture the area must return to once the name goes.
    const QImage before = part(f, area);
    EXPECT_FALSE(feedback.showing());

    f.TrackBar1->setPosition(3);
    EXPECT_TRUE(feedback.showing());
    EXPECT_EQ(feedback.name(), "Fast");
    EXPECT_EQ(f.TrackBar1->hint(), "Fast"); // the slider's own hint as ever
    EXPECT_NE(part(f, area), before);

    // At 600 ms the first second still has 400 ms to run. The second move must start a full second
    // anew, or the name would be gone before the 999 ms wait below ends.
    prog.wait(600);
    f.TrackBar1->setPosition(0); // a second move: a second from now
    EXPECT_EQ(feedback.name(), "Very Slow");
    prog.wait(999);
    EXPECT_TRUE(feedback.showing());
    prog.wait(1);
    EXPECT_FALSE(feedback.showing());
    EXPECT_EQ(part(f, area), before);

    // Keys move the slider as the mouse does.
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The slider stands at 0 from the move above, so one step right leaves "Very Slow" for "Slow".
    QTest::keyClick(&f, Qt::Key_Right);
    EXPECT_TRUE(feedback.showing());
    EXPECT_EQ(feedback.name(), "Slow");
}

TEST_F(Hints, TheHintToBeginShowsWhileNoMatchIsOnShow) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    StartHint& hint = prog.program().desktop().startHint();
    const QRect box = f.Label4->geometry();
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(f.Label4->caption(), "");
    const QImage withHint = part(f, box);

    prog.open(report);
    EXPECT_FALSE(hint.isVisible());
    const QImage withoutHint = part(f, box);
    EXPECT_NE(withHint, withoutHint);

    prog.open(dir.write("short.txt", "one line\n")); // the display is cleared: no match
    EXPECT_TRUE(hint.isVisible());
    EXPECT_EQ(part(f, box), withHint);

    // A match played as far as its first stop still hides the hint; only starting afresh brings it
    // back.
    prog.open(report);
    f.SpeedButton2->press();
    prog.run();
    EXPECT_FALSE(hint.isVisible());
    prog.program().startAfresh();
    EXPECT_TRUE(hint.isVisible());
}

// Against every pixel of the skin behind it, at both sizes the skin is drawn at, the hint's
// colour reads at 4.5:1 or better.
TEST_F(Hints, TheHintToBeginReadsAtFourAndAHalfToOneOnTheBoxBehindIt) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    StartHint& hint = prog.program().desktop().startHint();
    ASSERT_TRUE(hint.isVisible());
    const QColor colour = StartHint::TextColour;
    for (qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const QImage skin =
            f.BMShapedForm1->devicePicture(scale).convertToFormat(QImage::Format_RGB32);
        // Position and size are scaled apart because QRect's right() and bottom() lie one short of
        // the true edge. A 100 by 30 box at (10, 20) becomes 200 by 60 at (20, 40) at scale 2.
        const QRect behind(hint.geometry().topLeft() * scale, hint.geometry().size() * scale);
        ASSERT_TRUE(skin.rect().contains(behind));
        // 21 is the highest contrast there is, black on white, so a lower pixel replaces it.
        double worst = 21;
        QPoint worstAt;
        for (int y = behind.top(); y <= behind.bottom(); ++y)
            for (int x = behind.left(); x <= behind.right(); ++x) {
                const QRgb background = skin.pixel(x, y);
                // The colour is laid over the pixel first, so a translucent one is judged as it is
                // seen.
                const double ratio =
                    support::contrast(support::over(colour, background), background);
                if (ratio < worst) {
                    worst = ratio;
                    worstAt = {x, y};
                }
            }
        EXPECT_GE(worst, 4.5) << "at " << worstAt.x() << "," << worstAt.y();
        // Fainter than the commentary it stands in for.
        EXPECT_LT(support::luminance(support::over(colour, skin.pixel(behind.center()))),
                  support::luminance(f.Label4->color().rgb()));
    }
}

} // namespace
