#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <functional>

namespace platform {

/// The outline of a picture: every pixel whose colour differs from the
/// bottom-left pixel's, gathered row by row in runs. Pixels of exactly that
/// key colour lie outside, wherever they are, so lone ones make holes.
QRegion outlineRegion(const QImage& picture);

/// The skin of a window: paints its picture at the top left, sizes the
/// window to it, cuts the window's outline to it and moves the window when the
/// picture is dragged with the left button alone.
///
/// On a screen of another pixel ratio than 1 the picture is drawn one image
/// pixel a screen pixel, and the outline is taken from that very image by the
/// same rule, so that the two agree pixel for pixel at every scale.
class ShapedSkin : public QWidget {
public:
    /// `sharp` gives the same picture drawn at twice the size, for high-resolution
    /// screens; it is asked for only when such a screen first shows the window.
    ShapedSkin(QWidget* window, const QImage& picture, std::function<QImage()> sharp = {});
    const QImage& picture() const { return picture_; }
    /// The outline in the window's own (logical) pixels.
    const QRegion& outline() const { return outline_; }
    /// The picture as drawn on a device of the given pixel ratio, in device pixels.
    const QImage& devicePicture(qreal ratio);
    /// The outline on a device of the given pixel ratio, in device pixels.
    const QRegion& deviceOutline(qreal ratio);
    /// Makes a picture of the window, taken at its device pixel ratio,
    /// transparent outside the outline, as the screen shows the window.
    void cutToOutline(QImage& shot);
    bool moveable() const { return moveable_; }
    void setMoveable(bool on) { moveable_ = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void prepareDevice(qreal ratio);
    void applyDeviceOutline();

    QImage picture_;
    std::function<QImage()> loadSharp_;
    QImage sharp_;
    QRegion outline_;
    qreal deviceRatio_ = 0; // the ratio the two below were made for
    QImage devicePicture_;
    QRegion deviceOutline_;
    bool deviceOutlineApplied_ = false;
    bool moveable_ = true;
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace platform
