#include "platform/ShapedSkin.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QLibrary>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWindow>
#include <cstdint>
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

bool isOne(qreal ratio) {
    return qFuzzyCompare(ratio, qreal(1));
}

// The picture at another size. Each pixel takes the colour of the part of the picture it
// covers, the key-coloured part left out, so that no key colour bleeds into the edge; a
// pixel less than half covered becomes key-coloured.
QImage resampled(const QImage& source, QSize size) {
    QImage keyed = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed.pixel(0, keyed.height() - 1) & 0xFFFFFF;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((row[x] & 0xFFFFFF) == key)
                row[x] = 0;
    }
    const QImage scaled = keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            QRgb c = in[x] | 0xFF000000;
            if ((c & 0xFFFFFF) == key)
                c ^= 1; // covered, so never the key colour
            row[x] = qAlpha(in[x]) >= 128 ? c : key | 0xFF000000;
        }
    }
    return out;
}

// Gives an X11 window its shape in device pixels. Qt takes a window's mask in logical pixels
// and rounds each rectangle to the device on its own, which at a fractional scale leaves
// gaps and overlaps between rows; the shape is therefore set directly, through the X shape
// extension that Qt's own X11 support loads.
bool setX11Shape(QWidget* window, const QRegion& deviceRegion) {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->windowHandle())
        return false;
    struct Rectangle {
        int16_t x, y;
        uint16_t width, height;
    };
    struct Cookie {
        unsigned int sequence;
    };
    using ShapeRectangles = Cookie (*)(xcb_connection_t*, uint8_t operation, uint8_t kind,
                                       uint8_t ordering, uint32_t window, int16_t x, int16_t y,
                                       uint32_t count, const Rectangle* rectangles);
    using Flush = int (*)(xcb_connection_t*);
    static const auto shapeRectangles = reinterpret_cast<ShapeRectangles>(
        QLibrary::resolve("xcb-shape", 0, "xcb_shape_rectangles"));
    static const auto flush = reinterpret_cast<Flush>(QLibrary::resolve("xcb", 1, "xcb_flush"));
    if (!shapeRectangles || !flush)
        return false;
    std::vector<Rectangle> rects;
    rects.reserve(static_cast<size_t>(deviceRegion.rectCount()));
    for (const QRect& r : deviceRegion)
        rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                         static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
    constexpr uint8_t Set = 0, Bounding = 0, Unsorted = 0;
    shapeRectangles(x11->connection(), Set, Bounding, Unsorted,
                    static_cast<uint32_t>(window->winId()), 0, 0,
                    static_cast<uint32_t>(rects.size()), rects.data());
    flush(x11->connection());
    return true;
#else
    Q_UNUSED(window);
    Q_UNUSED(deviceRegion);
    return false;
#endif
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
    window->installEventFilter(this);
}

void ShapedSkin::prepareDevice(qreal ratio) {
    if (ratio == deviceRatio_)
        return;
    deviceRatio_ = ratio;
    if (isOne(ratio)) {
        devicePicture_ = picture_;
        deviceOutline_ = outline_;
        return;
    }
    if (ratio > 1 && loadSharp_ && sharp_.isNull())
        sharp_ = loadSharp_();
    const QImage& source = ratio > 1 && !sharp_.isNull() ? sharp_ : picture_;
    const QSize size = picture_.size() * ratio;
    devicePicture_ = source.size() == size ? source : resampled(source, size);
    deviceOutline_ = outlineRegion(devicePicture_);
    devicePicture_.setDevicePixelRatio(ratio);
}

const QImage& ShapedSkin::devicePicture(qreal ratio) {
    prepareDevice(ratio);
    return devicePicture_;
}

const QRegion& ShapedSkin::deviceOutline(qreal ratio) {
    prepareDevice(ratio);
    return deviceOutline_;
}

void ShapedSkin::cutToOutline(QImage& shot) {
    const qreal ratio = shot.devicePixelRatio();
    QImage inside(shot.size(), QImage::Format_ARGB32_Premultiplied);
    inside.fill(Qt::transparent);
    QPainter fill(&inside);
    for (const QRect& r : deviceOutline(ratio))
        fill.fillRect(r, Qt::black);
    fill.end();
    shot.setDevicePixelRatio(1);
    QPainter cut(&shot);
    cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    cut.drawImage(0, 0, inside);
    cut.end();
    shot.setDevicePixelRatio(ratio);
}

// On X11 the window takes the outline in device pixels once it exists and whenever it
// moves to a screen of another scale.
bool ShapedSkin::eventFilter(QObject* watched, QEvent* event) {
    // The window's show event comes once its native window exists, before it is mapped.
    if (watched == window() &&
        (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal))
        applyDeviceOutline();
    return QWidget::eventFilter(watched, event);
}

void ShapedSkin::applyDeviceOutline() {
    if (QGuiApplication::platformName() != "xcb")
        return;
    const qreal ratio = window()->devicePixelRatioF();
    // At a ratio of 1 the window's own mask is already exact.
    if (isOne(ratio) && !deviceOutlineApplied_)
        return;
    deviceOutlineApplied_ = setX11Shape(window(), deviceOutline(ratio));
}

void ShapedSkin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The engine's device is the real target, also when the window is rendered into an image.
    const QPaintDevice* target =
        painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const qreal ratio = target ? target->devicePixelRatioF() : 1.0;
    if (isOne(ratio))
        painter.drawImage(QPoint(0, 0), picture_);
    else
        painter.drawImage(QPointF(0, 0), devicePicture(ratio));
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
