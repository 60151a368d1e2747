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
class ShapedSkin : public QWidget {
public:
    /// `sharp` gives the same picture drawn at twice the size, for high-resolution
    /// screens; it is asked for only when such a screen first shows the window.
    ShapedSkin(QWidget* window, const QImage& picture, std::function<QImage()> sharp = {});
    const QImage& picture() const { return picture_; }
    const QRegion& outline() const { return outline_; }
    bool moveable() const { return moveable_; }
    void setMoveable(bool on) { moveable_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    std::function<QImage()> loadSharp_;
    QImage sharp_;
    QRegion outline_;
    bool moveable_ = true;
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace platform
