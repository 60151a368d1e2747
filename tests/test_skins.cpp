#include "TestSupport.h"

#include "platform/ShapedSkin.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QImage>
#include <QProcess>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QImage picture(const std::vector<std::string>& rows, QRgb key = qRgb(255, 255, 255)) {
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '.'
                               ? key
                               : qRgb(90, 90, 90));
    return image;
}

std::vector<std::string> inside(const QRegion& region, int w, int h) {
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += region.contains(QPoint(x, y)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(Outline, RunsOfNonKeyPixelsWithLoneHoles) {
    const std::vector<std::string> rows = {
        ".####.",
        "##.###",
        "######",
        ".#..#.",
    };
    EXPECT_EQ(inside(platform::outlineRegion(picture(rows)), 6, 4), rows);
}

TEST(Outline, TheKeyIsTheBottomLeftPixelWhateverItsColour) {
    const std::vector<std::string> rows = {"#..#", "....", ".##."};
    const QImage green = picture(rows, qRgb(0, 200, 0));
    EXPECT_EQ(inside(platform::outlineRegion(green), 4, 3), rows);
    // A white pixel is no hole when the key is another colour.
    QImage image = green;
    image.setPixel(1, 2, qRgb(255, 255, 255));
    EXPECT_TRUE(platform::outlineRegion(image).contains(QPoint(1, 2)));
}

int whitePixelsInside(const QImage& skin, const QRegion& outline) {
    // Pure white pixels enclosed by the frame: rows between the first and last
    // non-white pixel of each row.
    const QImage img = skin.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < img.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x)
            if (outline.contains(QPoint(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        for (int x = first; first >= 0 && x <= last; ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                ++count;
    }
    return count;
}

TEST(Skins, MainSkinHasItsSizeCutCornersAndThreeHolesOnly) {
    const QImage skin(":/skins/main.bmp");
    ASSERT_EQ(skin.size(), QSize(635, 350));
    const QRegion outline = platform::outlineRegion(skin);
    for (QPoint hole : {QPoint(76, 10), QPoint(76, 138), QPoint(76, 266)}) {
        EXPECT_FALSE(outline.contains(hole)) << hole.x() << "," << hole.y();
        EXPECT_TRUE(outline.contains(hole + QPoint(1, 0)));
    }
    EXPECT_EQ(whitePixelsInside(skin, outline), 3);
    for (QPoint corner :
         {QPoint(0, 0), QPoint(634, 0), QPoint(0, 349), QPoint(634, 349), QPoint(3, 3)})
        EXPECT_FALSE(outline.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint edge : {QPoint(317, 1), QPoint(1, 175), QPoint(633, 175), QPoint(317, 348)})
        EXPECT_TRUE(outline.contains(edge)) << edge.x() << "," << edge.y();
}

TEST(Skins, StatisticsSkinHasCutCornersAndNoHoles) {
    const QImage skin(":/skins/stats.bmp");
    ASSERT_EQ(skin.size(), QSize(289, 231));
    const QRegion outline = platform::outlineRegion(skin);
    EXPECT_EQ(whitePixelsInside(skin, outline), 0);
    for (QPoint corner : {QPoint(0, 0), QPoint(288, 0), QPoint(0, 230), QPoint(288, 230)})
        EXPECT_FALSE(outline.contains(corner));
    EXPECT_TRUE(outline.contains(QPoint(144, 115)));
}

TEST(Skins, TheWindowsTakeTheirSizeAndOutlineFromTheirSkins) {
    support::TempDir dir;
    support::TestProgram prog(dir.write("userdict.stat", support::TestDictionary));
    EXPECT_EQ(prog.f1().size(), QSize(635, 350));
    EXPECT_EQ(prog.f2().size(), QSize(289, 231));
    EXPECT_FALSE(prog.f1().BMShapedForm1->outline().contains(QPoint(76, 138)));

    // What the user sees: transparent outside the outline, opaque inside it.
    const QImage shot = prog.f1().snapshot();
    ASSERT_EQ(shot.size(), QSize(635, 350));
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shot.pixel(76, 266)), 0);
    EXPECT_EQ(qAlpha(shot.pixel(300, 200)), 255);
    EXPECT_EQ(qAlpha(prog.f2().snapshot().pixel(288, 0)), 0);
}

using support::contrast;
using support::luminance;

TEST(Skins, TheFlashColoursReadOnEveryPixelOfTheCommentaryBox) {
    for (const auto& [file, scale] :
         {std::pair{":/skins/main.bmp", 1}, {":/skins/main@2x.png", 2}}) {
        SCOPED_TRACE(file);
        const QImage skin = QImage(file).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(skin.size(), QSize(635, 350) * scale);
        // The pixels under Label4, the commentary, the brightest deciding.
        const QRect under(QPoint(104, 248) * scale, QSize(489, 60) * scale);
        QRgb brightest = qRgb(0, 0, 0);
        for (int y = under.top(); y <= under.bottom(); ++y)
            for (int x = under.left(); x <= under.right(); ++x)
                if (luminance(skin.pixel(x, y)) > luminance(brightest))
                    brightest = skin.pixel(x, y);
        EXPECT_GE(contrast(qRgb(255, 0, 0), brightest), 4.5) << "red";
        EXPECT_GE(contrast(qRgb(255, 255, 0), brightest), 7.0) << "yellow";
        EXPECT_GE(contrast(qRgb(192, 192, 192), brightest), 7.0) << "silver";
    }
}

struct WindowShape {
    const char* form;
    QSize size;
    double radius; // of the rounded corners, in the window's own pixels
    std::vector<QPoint> holes;
};

// Signed distance from a pixel's centre to the rounded rectangle, positive inside.
double insideBy(QPointF p, const QRectF& r, double radius) {
    const double qx = std::abs(p.x() - r.center().x()) - (r.width() / 2 - radius);
    const double qy = std::abs(p.y() - r.center().y()) - (r.height() / 2 - radius);
    return radius - std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) -
           std::min(std::max(qx, qy), 0.0);
}

// The first fault of a window's picture as the screen shows it at a scale, or empty: a pixel
// beyond the rounded outline, one cut inside it, a light pixel on its edge, a lone pixel,
// a hole gone, anything half transparent.
std::string outlineFault(const QImage& shot, const WindowShape& w, double scale) {
    const QSize want(qRound(w.size.width() * scale), qRound(w.size.height() * scale));
    if (shot.size() != want)
        return "size " + std::to_string(shot.width()) + "x" + std::to_string(shot.height());
    const QRectF frame(0, 0, w.size.width() * scale, w.size.height() * scale);
    const double tolerance = 1.5; // device pixels: the staircase of any outline of pixels
    auto opaque = [&](int x, int y) {
        return shot.rect().contains(x, y) && qAlpha(shot.pixel(x, y)) == 255;
    };
    auto nearHole = [&](int x, int y) {
        for (QPoint h : w.holes)
            if (std::abs(x + 0.5 - (h.x() + 0.5) * scale) <= scale + 1 &&
                std::abs(y + 0.5 - (h.y() + 0.5) * scale) <= scale + 1)
                return true;
        return false;
    };
    auto at = [](int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); };
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const int alpha = qAlpha(shot.pixel(x, y));
            if (alpha != 0 && alpha != 255)
                return "half-transparent pixel" + at(x, y);
            const double d = insideBy(QPointF(x + 0.5, y + 0.5), frame, w.radius * scale);
            const int neighbours =
                opaque(x - 1, y) + opaque(x + 1, y) + opaque(x, y - 1) + opaque(x, y + 1);
            if (alpha == 255 && d < -tolerance)
                return "pixel beyond the outline" + at(x, y);
            if (alpha == 0 && d > tolerance && !nearHole(x, y))
                return "pixel cut inside the outline" + at(x, y);
            if (alpha == 255 && neighbours == 0)
                return "lone pixel" + at(x, y);
            if (alpha == 0 && neighbours == 4 && !nearHole(x, y))
                return "lone hole" + at(x, y);
            // On the edge the outline shows: black, never the white around it.
            const bool edge =
                alpha == 255 && (!opaque(x - 1, y - 1) || !opaque(x + 1, y + 1) ||
                                 !opaque(x + 1, y - 1) || !opaque(x - 1, y + 1) || neighbours < 4);
            const QRgb c = shot.pixel(x, y);
            if (edge && !nearHole(x, y) && std::max({qRed(c), qGreen(c), qBlue(c)}) > 64)
                return "light pixel on the edge" + at(x, y);
        }
    for (QPoint h : w.holes) {
        bool shows = false;
        for (int y = int(h.y() * scale) - 1; y <= int((h.y() + 1) * scale); ++y)
            for (int x = int(h.x() * scale) - 1; x <= int((h.x() + 1) * scale); ++x)
                shows |= shot.rect().contains(x, y) && !opaque(x, y);
        if (!shows)
            return "hole" + at(h.x(), h.y()) + " is gone";
    }
    return {};
}

TEST(Skins, OutlinesAreCleanAtEveryScale) {
    const WindowShape windows[] = {
        {"Form1", {635, 350}, 31, {{76, 10}, {76, 138}, {76, 266}}},
        {"Form2", {289, 231}, 29, {}},
    };
    support::TempDir dir;
    for (double scale : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const QString tag = QString::number(scale);
        std::string script;
        for (const WindowShape& w : windows)
            script += std::string("screenshot ") + w.form + " " + w.form + "-" + tag.toStdString() +
                      ".png\n";
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", tag);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QString::fromStdString(dir.path("")));
        p.start(CORVANE_EXE, {"--script", QString::fromStdString(dir.write("s.script", script)),
                              "--dictionary", QString(CORVANE_SAMPLES) + "/userdict.stat"});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        for (const WindowShape& w : windows) {
            const QImage shot(QString::fromStdString(dir.path(w.form)) + "-" + tag + ".png");
            ASSERT_FALSE(shot.isNull()) << w.form;
            EXPECT_EQ(outlineFault(shot.convertToFormat(QImage::Format_ARGB32), w, scale), "")
                << w.form;
        }
    }
}

} // namespace
