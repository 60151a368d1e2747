#pragma once

#include <QColor>
#include <QSlider>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace text {
class LineStore;
}

namespace platform {

class Form;

/// A handler bound to its event name ("Form1.SpeedButton1Click"); running it
/// always goes through the application's dispatch. Only a form binds one.
class BoundHandler {
public:
    void run() const;
    const std::string& event() const { return event_; }

private:
    friend class Form;
    std::string event_;
    std::function<void()> handler_;
};

/// Font of a control: face, character height in pixels and style.
struct FontSpec {
    const char* family;
    int pixelSize;
    bool bold = false;
    bool italic = false;
};
QFont makeFont(const FontSpec& style);

/// What a label does with a caption that does not fit its box.
enum class Overflow {
    Clip,            ///< cut at the box's edges
    Elide,           ///< one line ending in "…"; the tooltip then shows it whole
    ShrinkThenElide, ///< one line, in a smaller size of the font (down to four fifths) where
                     ///< that fits, else as Elide at the smallest
    ShrinkOrElide,   ///< word-wrapped: a smaller font, else the last line ends in "…"
    FollowEnd,       ///< one entry a line, the newest shown; a marker when earlier ones are
                     ///< above, the mouse wheel scrolls, the tooltip shows them all. An entry
                     ///< too wide for the box shrinks (down to ListFloorPixels), then its
                     ///< names are shortened and its minute " (53)" kept
};

/// The smallest size of font a list's entry shrinks to before its names are shortened.
inline constexpr int ListFloorPixels = 8;

/// One line as a label draws it, in the label's coordinates.
struct DrawnLine {
    QRect box;
    int flags;
    QString text;
    std::optional<QFont> font; ///< where the line is drawn smaller than the others
};

/// Everything a label draws for its caption.
struct DrawnText {
    QFont font;
    std::vector<DrawnLine> lines;
    bool earlierAbove = false; ///< entries above the first one shown
    bool laterBelow = false;   ///< entries below the last one shown
    const QFont& fontOf(const DrawnLine& line) const { return line.font ? *line.font : font; }
};

/// An entry of a list ("O_Abcdefghij->C_Klmnopqrst (53)") as it fits `width` in `font`:
/// as it is if it fits; else in the largest smaller size, down to `floorPixels`, at which
/// it fits; else at that size with its names shortened, the longest first, each ending in
/// "…", the minute kept whole. The text and the font it is drawn in.
std::pair<QString, QFont> fitEntry(const QString& entry, const QFont& font, int width,
                                   int floorPixels = ListFloorPixels);

/// A transparent label whose caption is single-byte text, shown as plain
/// text: never markup, no accelerator character. Its caption is bytes, kept as
/// set; only what it draws decodes, elides, shrinks or scrolls them.
/// Controls.cpp holds the caption and events; LabelText.cpp lays the caption out.
class Label : public QWidget {
public:
    /// fixedSize false: the label takes its size from its caption and font.
    Label(QWidget* parent, const char* name, QRect bounds, bool fixedSize);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    /// Calls `listener` with the new caption each time one is set, changed or
    /// not, before the label shows it.
    void whenCaptionSet(std::function<void(const std::string&)> listener) {
        captionListeners_.push_back(std::move(listener));
    }
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    void setFontSpec(const FontSpec& style);
    void setTextAlignment(Qt::Alignment horizontal, Qt::Alignment vertical, bool wordWrap = false);
    void setOverflow(Overflow overflow);
    /// The file the caption's text comes from: the caption is shown decoded as
    /// that file's text is (UTF-8 or Windows-1252). Without one, Windows-1252.
    void setTextSource(const text::LineStore* source);
    /// The caption decoded for display.
    QString displayText() const;
    /// What the label draws: its lines, font and markers.
    DrawnText drawnText() const;
    /// Redraws the label on the spot, before anything else runs.
    void repaintNow();
    /// Runs the click handler, as a click of the user does.
    void click();
    BoundHandler onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fitToCaption();
    void captionChanged();
    int textFlags() const;
    DrawnText elided() const;
    DrawnText wrapped() const;
    DrawnText listed() const;
    QStringList entries() const;
    int visibleEntries() const;
    int maxScrollBack() const;
    void drawMarkers(QPainter& painter, const DrawnText& drawn) const;

    std::string caption_;
    std::vector<std::function<void(const std::string&)>> captionListeners_;
    QColor color_ = Qt::black;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap_ = false;
    bool fixedSize_;
    Overflow overflow_ = Overflow::Clip;
    const text::LineStore* source_ = nullptr;
    int scrollBack_ = 0; // entries the list is scrolled back from its end
    int wheelRest_ = 0;  // wheel movement short of a whole entry
};

/// Whether `control` shows that it has the keyboard's focus: it has the focus, and the focus
/// came to its window from the keyboard (Tab), not from a click or the window's activation.
bool showsKeyboardFocus(const QWidget& control);
/// The frame that shows the keyboard's focus: a light line with a dark one inside it, seen
/// on the dark stone and the light alike.
void drawFocusFrame(QWidget& control);

/// A flat speed button. Tab reaches it; while it shows the keyboard's focus, Space and Enter
/// press it.
class SpeedButton : public QToolButton {
public:
    SpeedButton(QWidget* parent, const char* name, QRect bounds, const std::string& caption);
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    /// Runs the click handler, as a click of the user does.
    void press();
    BoundHandler onClick;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::string caption_;
};

/// The speed slider: positions 0 to positions - 1, tick marks below, hint shown on hover;
/// skipped by Tab, framed as the buttons are while it shows the keyboard's focus.
class TrackBar : public QSlider {
public:
    TrackBar(QWidget* parent, const char* name, QRect bounds, int positions);
    int position() const { return value(); }
    void setPosition(int position) { setValue(position); }
    const std::string& hint() const { return hint_; }
    void setHint(const std::string& hint);
    BoundHandler onChange;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string hint_;
};

} // namespace platform
