#include "platform/Controls.h"

#include "platform/Application.h"
#include "platform/Text.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

void BoundHandler::run() const {
    if (handler_)
        app().dispatch(event_, handler_);
}

QFont makeFont(const FontSpec& style) {
    QFont font(QString::fromLatin1(style.family));
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

Label::Label(QWidget* parent, const char* name, QRect bounds, bool fixedSize)
    : QWidget(parent), fixedSize_(fixedSize) {
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setGeometry(bounds);
}

void Label::setCaption(std::string caption) {
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    // What a screen reader reads out: the label's name says its role, this its text.
    setAccessibleDescription(fromWindows1252(caption_));
    fitToCaption();
    update();
}

void Label::setColor(const QColor& color) {
    color_ = color;
    update();
}

void Label::setFontSpec(const FontSpec& style) {
    setFont(makeFont(style));
    fitToCaption();
}

void Label::setTextAlignment(Qt::Alignment horizontal, Qt::Alignment vertical, bool wordWrap) {
    alignment_ = horizontal | vertical;
    wordWrap_ = wordWrap;
    update();
}

int Label::textFlags() const {
    return static_cast<int>(alignment_) | (wordWrap_ ? Qt::TextWordWrap : 0);
}

void Label::fitToCaption() {
    if (fixedSize_)
        return;
    const QFontMetrics metrics(font());
    const QRect r = metrics.boundingRect(QRect(0, 0, 4096, 4096), Qt::AlignLeft | Qt::AlignTop,
                                         fromWindows1252(caption_));
    resize(std::max(1, r.width()), std::max(metrics.height(), r.height()));
}

void Label::repaintNow() {
    if (Observer* o = app().observer())
        o->painted(objectName().toStdString(), caption_, color_);
    repaint();
}

void Label::click() {
    onClick.run();
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(rect(), textFlags(), fromWindows1252(caption_));
}

// A press on a label never reaches the skin below it, so it never starts a drag.
void Label::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

SpeedButton::SpeedButton(QWidget* parent, const char* name, QRect bounds,
                         const std::string& caption)
    : QToolButton(parent) {
    setObjectName(QString::fromLatin1(name));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(bounds);
    setCaption(caption);
    connect(this, &QToolButton::clicked, this, [this] { press(); });
}

void SpeedButton::setCaption(const std::string& caption) {
    caption_ = caption;
    QString text = fromWindows1252(caption);
    text.replace('&', "&&"); // no accelerator character
    setText(text);
}

void SpeedButton::press() {
    onClick.run();
}

TrackBar::TrackBar(QWidget* parent, const char* name, QRect bounds)
    : QSlider(Qt::Horizontal, parent) {
    setObjectName(QString::fromLatin1(name));
    setRange(0, 4);
    setPageStep(1);
    setSingleStep(1);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    setGeometry(bounds);
    connect(this, &QSlider::valueChanged, this, [this] { onChange.run(); });
}

void TrackBar::setHint(const std::string& hint) {
    hint_ = hint;
    setToolTip(fromWindows1252(hint));
}

} // namespace platform
