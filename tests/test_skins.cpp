#include "TestSupport.h"

#include "platform/ShapedSkin.h"
#include "ui/Skins.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QImage>
#include <QProcess>
#include <QResource>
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

TEST(Skins, MainSkinHasItsSizeCutCornersAndNoHoles) {
    for (const auto& [file, scale] :
         {std::pair{":/skins/main.bmp", 1}, {":/skins/main@2x.png", 2}}) {
        SCOPED_TRACE(file);
        const QImage skin(file);
        ASSERT_EQ(skin.size(), QSize(635, 350) * scale);
        const QRegion outline = platform::outlineRegion(skin);
        EXPECT_EQ(whitePixelsInside(skin, outline), 0);
        // Where the stone frame once had holes, and across the frame left of the panel.
        for (QPoint p : {QPoint(76, 10), QPoint(76, 138), QPoint(76, 266), QPoint(40, 175)})
            for (QPoint d : {QPoint(0, 0), QPoint(scale - 1, scale - 1)})
                EXPECT_TRUE(outline.contains(p * scale + d)) << p.x() << "," << p.y();
        for (QPoint corner :
             {QPoint(0, 0), QPoint(634, 0), QPoint(0, 349), QPoint(634, 349), QPoint(3, 3)})
            EXPECT_FALSE(outline.contains(corner * scale)) << corner.x() << "," << corner.y();
        for (QPoint edge : {QPoint(317, 1), QPoint(1, 175), QPoint(633, 175), QPoint(317, 348)})
            EXPECT_TRUE(outline.contains(edge * scale)) << edge.x() << "," << edge.y();
    }
}

// The pictures shown at start are used where they lie in the program's resources, as the
// same pixels as a reader of BMP files decodes from them.
TEST(Skins, ThePicturesShownAtStartAreUsedInPlace) {
    const struct {
        const char* resource;
        QSize size;
        bool alpha;
    } cases[] = {
        {":/skins/main.bmp", {635, 350}, false},
        {":/skins/stats.bmp", {289, 231}, false},
        {":/skins/icon.bmp", {32, 32}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        const QImage picture = skinPicture(c.resource);
        ASSERT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture.hasAlphaChannel(), c.alpha);
        const QResource resource(c.resource);
        const uchar* start = resource.data();
        ASSERT_NE(start, nullptr);
        EXPECT_GE(picture.constBits(), start);
        EXPECT_LE(picture.constBits() + picture.sizeInBytes(), start + resource.size());
        const QImage decoded = QImage(c.resource).convertToFormat(picture.format());
        ASSERT_EQ(decoded.size(), c.size);
        EXPECT_TRUE(decoded == picture);
        EXPECT_EQ(skinPicture(c.resource).constBits(), picture.constBits()); // once a run
    }
    // The icon: a ball on a transparent ground.
    const QImage icon = programIcon().pixmap(32, 32).toImage();
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(16, 16)), 255);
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
    EXPECT_TRUE(prog.f1().BMShapedForm1->outline().contains(QPoint(76, 138)));

    // What the user sees: transparent outside the outline, opaque inside it.
    const QImage shot = prog.f1().snapshot();
    ASSERT_EQ(shot.size(), QSize(635, 350));
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0);
    for (QPoint p : {QPoint(76, 10), QPoint(76, 138), QPoint(76, 266), QPoint(300, 200)})
        EXPECT_EQ(qAlpha(shot.pixel(p)), 255) << p.x() << "," << p.y();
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

// A greyed button reads as unavailable, yet can be read: its caption stands at 3:1 or more
// against the stone under it (the mean of its pixels), while an available one is black.
TEST(Skins, GreyedButtonCaptionsReadOnTheStone) {
    support::TempDir dir;
    support::TestProgram prog(dir.write("userdict.stat", support::TestDictionary));
    const QImage skin = QImage(":/skins/main.bmp").convertToFormat(QImage::Format_RGB32);
    TForm1& f = prog.f1();
    for (platform::SpeedButton* button :
         {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4}) {
        SCOPED_TRACE(button->objectName().toStdString());
        const QRect under = button->geometry();
        double r = 0, g = 0, b = 0;
        for (int y = under.top(); y <= under.bottom(); ++y)
            for (int x = under.left(); x <= under.right(); ++x) {
                const QRgb p = skin.pixel(x, y);
                r += qRed(p), g += qGreen(p), b += qBlue(p);
            }
        const double n = under.width() * under.height();
        const QRgb stone = qRgb(int(r / n), int(g / n), int(b / n));
        const QColor greyed = button->palette().color(QPalette::Disabled, QPalette::ButtonText);
        EXPECT_GE(contrast(greyed.rgb(), stone), 3.0);
        EXPECT_NE(greyed, button->palette().color(QPalette::Active, QPalette::ButtonText));
    }
}

struct WindowShape {
    const char* form;
    QSize size;
    double radius; // of the rounded corners, in the window's own pixels
};

const WindowShape MainShape{"Form1", {635, 350}, 31};
const WindowShape StatisticsShape{"Form2", {289, 231}, 29};

// Signed distance from a pixel's centre to the rounded rectangle, positive inside.
double insideBy(QPointF p, const QRectF& r, double radius) {
    const double qx = std::abs(p.x() - r.center().x()) - (r.width() / 2 - radius);
    const double qy = std::abs(p.y() - r.center().y()) - (r.height() / 2 - radius);
    return radius - std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) -
           std::min(std::max(qx, qy), 0.0);
}

// The first fault of a window's picture as the screen shows it at a scale, or empty. Outside:
// a pixel beyond the rounded outline, a light pixel on its edge, a lone pixel. Inside: any
// transparent pixel within the frame, the desktop showing through. And anything half
// transparent.
std::string outlineFault(const QImage& shot, const WindowShape& w, double scale) {
    const QSize want(qRound(w.size.width() * scale), qRound(w.size.height() * scale));
    if (shot.size() != want)
        return "size " + std::to_string(shot.width()) + "x" + std::to_string(shot.height());
    const QRectF frame(0, 0, w.size.width() * scale, w.size.height() * scale);
    const double tolerance = 1.5; // device pixels: the staircase of any outline of pixels
    auto opaque = [&](int x, int y) {
        return shot.rect().contains(x, y) && qAlpha(shot.pixel(x, y)) == 255;
    };
    auto at = [](int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); };
    auto depth = [&](int x, int y) {
        return insideBy(QPointF(x + 0.5, y + 0.5), frame, w.radius * scale);
    };
    // The inside first: a hole would also make light edges around it.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const int alpha = qAlpha(shot.pixel(x, y));
            if (alpha != 0 && alpha != 255)
                return "half-transparent pixel" + at(x, y);
            if (alpha == 0 && depth(x, y) > tolerance)
                return "transparent pixel inside the frame" + at(x, y);
        }
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const int alpha = qAlpha(shot.pixel(x, y));
            const int neighbours =
                opaque(x - 1, y) + opaque(x + 1, y) + opaque(x, y - 1) + opaque(x, y + 1);
            if (alpha == 255 && depth(x, y) < -tolerance)
                return "pixel beyond the outline" + at(x, y);
            if (alpha == 255 && neighbours == 0)
                return "lone pixel" + at(x, y);
            if (alpha == 0 && neighbours == 4)
                return "lone hole" + at(x, y);
            // On the edge the outline shows: black, never the white around it.
            const bool edge =
                alpha == 255 && (!opaque(x - 1, y - 1) || !opaque(x + 1, y + 1) ||
                                 !opaque(x + 1, y - 1) || !opaque(x - 1, y + 1) || neighbours < 4);
            const QRgb c = shot.pixel(x, y);
            if (edge && std::max({qRed(c), qGreen(c), qBlue(c)}) > 64)
                return "light pixel on the edge" + at(x, y);
        }
    return {};
}

// Transparent pixels planted inside the frame, each of which the check must find.
struct Planted {
    QPoint at; // in the window's own pixels
    int size;  // in device pixels
};
const Planted PlantedHoles[] = {
    {{76, 10}, 1}, {{76, 138}, 2}, {{76, 266}, 2}, {{317, 175}, 1}, {{6, 175}, 1}, {{620, 340}, 2},
};

void expectEveryPlantedHoleFound(const QImage& clean, const WindowShape& w, double scale) {
    for (const Planted& hole : PlantedHoles) {
        if (!QRect(QPoint(), w.size).contains(hole.at))
            continue;
        QImage shot = clean;
        const QPoint device(int(hole.at.x() * scale), int(hole.at.y() * scale));
        for (int dy = 0; dy < hole.size; ++dy)
            for (int dx = 0; dx < hole.size; ++dx)
                shot.setPixel(device + QPoint(dx, dy), qRgba(0, 0, 0, 0));
        const std::string fault = outlineFault(shot, w, scale);
        EXPECT_NE(fault.find("inside the frame"), std::string::npos)
            << w.form << " hole at " << hole.at.x() << "," << hole.at.y() << ": " << fault;
    }
}

// The window's outline in device pixels as a picture: opaque black inside, transparent outside.
QImage maskPicture(const QRegion& outline, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const QRect& r : outline)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

TEST(Skins, TheOutlineCheckFindsATransparentPixelInsideTheFrame) {
    support::TempDir dir;
    support::TestProgram prog(dir.write("userdict.stat", support::TestDictionary));
    for (const auto& [form, shape] :
         {std::pair<platform::Form*, const WindowShape*>{&prog.f1(), &MainShape},
          {&prog.f2(), &StatisticsShape}}) {
        const QImage clean = form->snapshot().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(outlineFault(clean, *shape, 1), "") << shape->form;
        expectEveryPlantedHoleFound(clean, *shape, 1);
    }
}

// The mask the window system cuts the window to, in device pixels, covers the whole frame
// and nothing beyond it, at every scale.
TEST(Skins, TheMaskCoversTheWholeFrameAtEveryScale) {
    support::TempDir dir;
    support::TestProgram prog(dir.write("userdict.stat", support::TestDictionary));
    prog.f2().snapshot(); // the statistics skin is made when the window is first drawn
    for (double scale : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        for (const auto& [form, shape] :
             {std::pair<platform::Form*, const WindowShape*>{&prog.f1(), &MainShape},
              {&prog.f2(), &StatisticsShape}}) {
            auto* skin = form->findChild<platform::ShapedSkin*>();
            ASSERT_NE(skin, nullptr) << shape->form;
            const QImage picture = skin->devicePicture(scale);
            const QImage mask = maskPicture(skin->deviceOutline(scale), picture.size());
            EXPECT_EQ(outlineFault(mask, *shape, scale), "") << shape->form;
        }
    }
}

TEST(Skins, OutlinesAreCleanAtEveryScale) {
    const WindowShape windows[] = {MainShape, StatisticsShape};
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
            const QImage argb = shot.convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(outlineFault(argb, w, scale), "") << w.form;
            // The check above would have failed on a hole through the frame.
            expectEveryPlantedHoleFound(argb, w, scale);
        }
    }
}

} // namespace
