#include "platform/ShapedSkin.h"

#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWindow>
#include <vector>

namespace platform {

QRegion outlineRegion(const QImage& source) {
    if (source.isNull())
        return {};
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    const int w = picture.width();
    const int h = picture.height();
    const QRgb key = picture.pixel(0, h - 1) & 0xFFFFFF;
    std::vector<QRect> runs;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        int x = 0;
        while (x < w) {
            while (x < w && (row[x] & 0xFFFFFF) == key)
                ++x;
            const int start = x;
            while (x < w && (row[x] & 0xFFFFFF) != key)
                ++x;
            if (x > start)
                runs.emplace_back(start, y, x - start, 1);
        }
    }
    // The runs are banded row by row, left to right, as a region stores them.
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

namespace {
// The outline of a picture already seen, so that a window built again is built at once.
QRegion cachedOutline(const QImage& picture) {
    static QHash<qint64, QRegion> outlines;
    auto it = outlines.find(picture.cacheKey());
    if (it == outlines.end())
        it = outlines.insert(picture.cacheKey(), outlineRegion(picture));
    return *it;
}
} // namespace

ShapedSkin::ShapedSkin(QWidget* window, const QImage& picture, std::function<QImage()> sharp)
    : QWidget(window), picture_(picture), loadSharp_(std::move(sharp)),
      outline_(cachedOutline(picture)) {
    setObjectName("BMShapedForm1");
    // The outline and the size are in logical pixels, from the picture at its natural size.
    const QSize logical = picture_.size();
    setGeometry(0, 0, logical.width(), logical.height());
    window->setFixedSize(logical);
    // The offscreen platform has no window shapes; snapshots apply the outline themselves.
    if (QGuiApplication::platformName() != "offscreen")
        window->setMask(outline_);
}

void ShapedSkin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The engine's device is the real target, also when the window is rendered into an image.
    const QPaintDevice* target =
        painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const bool highResolution = target && target->devicePixelRatioF() > 1.0 && loadSharp_;
    if (highResolution && sharp_.isNull())
        sharp_ = loadSharp_();
    painter.drawImage(QRect(QPoint(0, 0), picture_.size()),
                      highResolution && !sharp_.isNull() ? sharp_ : picture_);
}

void ShapedSkin::mousePressEvent(QMouseEvent* event) {
    // The press's offset from the window's top left, in screen positions, so
    // that the window follows the pointer however far it moves.
    dragOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    dragging_ = true;
    event->accept();
}

void ShapedSkin::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !moveable_ || event->buttons() != Qt::LeftButton ||
        event->modifiers() != Qt::NoModifier)
        return;
    QWidget* w = window();
    // Where the window system will not let a window place itself, it moves it.
    if (QGuiApplication::platformName().startsWith("wayland") && w->windowHandle()) {
        dragging_ = false;
        w->windowHandle()->startSystemMove();
        return;
    }
    w->move(event->globalPosition().toPoint() - dragOffset_);
}

void ShapedSkin::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    event->accept();
}

} // namespace platform
