/*
 * Holds a label's caption and turns clicks, keys, wheel turns and slider moves into handler runs.
 * User actions end in BoundHandler::run, which hands the handler to the application's dispatch, so
 * an exception in it is shown there and does not reach Qt's event code. Label setters that alter
 * the decoded text or its fit go through captionChanged, which refreshes the tooltip, the
 * accessible text, the size and the picture together. Painting asks drawnText for a fresh layout,
 * so no laid-out lines are stored that could go stale.
 */
#include "platform/Controls.h"

#include "platform/Application.h"
#include "platform/Text.h"
#include "text/LineStore.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QWheelEvent>
#include <algorithm>

namespace platform {

// A control that no form has bound has an empty handler; running it does nothing and reaches
// neither dispatch nor the observer.
void BoundHandler::run() const {
    if (handler_)
        app().dispatch(event_, handler_);
}

// The size is set in pixels, not points, so text keeps its proportion to the pixel boxes the
// controls are given.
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
    // Listeners run before caption_ is replaced, so caption() read inside one still gives the old
    // text.
    for (const auto& listener : captionListeners_)
        listener(caption);
    // Setting the same caption again leaves a list scrolled where the user put it.
    if (caption == caption_)
        return;
    caption_ = std::move(caption);
    scrollBack_ = 0; // a list follows its end
    captionChanged();
}

// What depends on the caption's decoded text: the size, the tooltip, the screen reader's text.
void Label::captionChanged() {
    const QString text = displayText();
    // What a screen reader reads out: the label's name says its role, this its text.
    setAccessibleDescription(text);
    // Trimming drops the line end after the last entry. The conversion escapes the text, so a "<"
    // in a name is not taken for markup, and NoWrap keeps an entry on one line.
    if (overflow_ == Overflow::FollowEnd)
        setToolTip(caption_.empty()
                       ? QString()
                       : Qt::convertFromPlainText(text.trimmed(), Qt::WhiteSpaceNoWrap));
    // The caption counts as cut when the drawn line differs from the full text. Since elided()
    // turns line ends into blanks, a caption of two lines gets the tooltip even where it fits.
    if (overflow_ == Overflow::Elide || overflow_ == Overflow::ShrinkThenElide) {
        const DrawnText drawn = drawnText();
        const bool cut = !drawn.lines.empty() && drawn.lines.front().text != text;
        setToolTip(cut ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : QString());
    }
    fitToCaption();
    update();
}

void Label::setColor(const QColor& color) {
    color_ = color;
    update();
}

void Label::setFontSpec(const FontSpec& style) {
    setFont(makeFont(style));
    captionChanged();
}

void Label::setTextAlignment(Qt::Alignment horizontal, Qt::Alignment vertical, bool wordWrap) {
    alignment_ = horizontal | vertical;
    wordWrap_ = wordWrap;
    update();
}

void Label::setOverflow(Overflow overflow) {
    overflow_ = overflow;
    captionChanged();
}

// Only the pointer is kept, and displayText reads the encoding through it at each call: the source
// must outlive the label or be reset to null first.
void Label::setTextSource(const text::LineStore* source) {
    source_ = source;
    captionChanged();
}

QString Label::displayText() const {
    // Plain ASCII reads the same in either encoding: only other bytes need the file's decision.
    const bool ascii = std::all_of(caption_.begin(), caption_.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || !source_)
        return fromWindows1252(caption_);
    return decodeForDisplay(caption_, source_->encoding());
}

int Label::textFlags() const {
    return static_cast<int>(alignment_) | (wordWrap_ ? Qt::TextWordWrap : 0);
}

void Label::fitToCaption() {
    if (fixedSize_)
        return;
    // Nothing to fit: no font is asked for its measures, so none is loaded for an empty label.
    if (caption_.empty()) {
        resize(1, 1);
        return;
    }
    const QFontMetrics metrics(font());
    const QRect r =
        metrics.boundingRect(QRect(0, 0, 4096, 4096), Qt::AlignLeft | Qt::AlignTop, displayText());
    // The height is never less than one line of the font, nor the width less than one pixel.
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
    const DrawnText drawn = drawnText();
    QPainter painter(this);
    painter.setPen(color_);
    for (const DrawnLine& line : drawn.lines) {
        painter.setFont(drawn.fontOf(line));
        painter.drawText(line.box, line.flags, line.text);
    }
    drawMarkers(painter, drawn);
}

// A press on a label never reaches the skin below it, so it never starts a drag.
void Label::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

// Releasing outside the label cancels the click. Accepting the press is what makes Qt send the
// release here.
void Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

// The wheel scrolls a list an entry a notch; wheel up shows earlier entries.
void Label::wheelEvent(QWheelEvent* event) {
    if (overflow_ != Overflow::FollowEnd) {
        event->ignore();
        return;
    }
    event->accept();
    // Fine-grained wheels send parts of a notch, which add up here. With 120 to a notch, three
    // turns of 50 give 0, 0 and then 1 step, leaving 30; downward turns work alike with negative
    // numbers.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ %= QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0)
        return;
    // Clamping first means that turning on at either end stores nothing and redraws nothing.
    const int back = std::clamp(scrollBack_ + steps, 0, maxScrollBack());
    if (back != scrollBack_) {
        scrollBack_ = back;
        update();
    }
}

SpeedButton::SpeedButton(QWidget* parent, const char* name, QRect bounds,
                         const std::string& caption)
    : QToolButton(parent) {
    setObjectName(QString::fromLatin1(name));
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it is
    setGeometry(bounds);
    setCaption(caption);
    connect(this, &QToolButton::clicked, this, [this] { press(); });
}

void SpeedButton::setCaption(const std::string& caption) {
    caption_ = caption;
    QString text = fromWindows1252(caption);
    // Qt draws "&&" as a single "&", so "A&B" is set as "A&&B"; caption_ keeps the original bytes.
    text.replace('&', "&&"); // no accelerator character
    setText(text);
}

void SpeedButton::press() {
    onClick.run();
}

namespace {
bool pressesFocusedButton(const QKeyEvent& key) {
    return key.modifiers() == Qt::NoModifier &&
           (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return ||
            key.key() == Qt::Key_Enter);
}
} // namespace

// Space and Enter go to the button the keyboard has reached, before the window's shortcuts.
bool SpeedButton::event(QEvent* event) {
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary press, which then
    // arrives in keyPressEvent. The type is tested first because the cast is valid only for key
    // events.
    if (event->type() == QEvent::ShortcutOverride && showsKeyboardFocus(*this) &&
        pressesFocusedButton(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QToolButton::event(event);
}

void SpeedButton::keyPressEvent(QKeyEvent* event) {
    // The handler runs as the key goes down, without waiting for its release, and a held key does
    // not run it again. A disabled button still swallows the key.
    if (showsKeyboardFocus(*this) && pressesFocusedButton(*event) && !event->isAutoRepeat()) {
        event->accept();
        if (isEnabled())
            press();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void SpeedButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (showsKeyboardFocus(*this))
        drawFocusFrame(*this);
}

bool showsKeyboardFocus(const QWidget& control) {
    return control.hasFocus() && control.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void drawFocusFrame(QWidget& control) {
    QPainter painter(&control);
    const QRect r = control.rect();
    painter.setPen(QPen(QColor(255, 255, 0), 2));
    painter.setBrush(Qt::NoBrush);
    // A pen two pixels wide straddles its path, hence the inset of one. In a control 20 pixels
    // wide the yellow line covers columns 0-1 and 18-19, the black one columns 2 and 17.
    painter.drawRect(r.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(r.adjusted(2, 2, -3, -3));
}

TrackBar::TrackBar(QWidget* parent, const char* name, QRect bounds, int positions)
    : QSlider(Qt::Horizontal, parent) {
    setObjectName(QString::fromLatin1(name));
    setRange(0, positions - 1);
    setPageStep(1);
    setSingleStep(1);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    setGeometry(bounds);
    // valueChanged also fires when setPosition moves the slider, so the handler runs for the
    // program's moves as for the user's, but not when the value stays the same.
    connect(this, &QSlider::valueChanged, this, [this] { onChange.run(); });
}

void TrackBar::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    if (showsKeyboardFocus(*this))
        drawFocusFrame(*this);
}

void TrackBar::setHint(const std::string& hint) {
    hint_ = hint;
    setToolTip(fromWindows1252(hint));
}

} // namespace platform
