#pragma once

#include <QColor>
#include <QSlider>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>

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

/// A transparent label whose caption is single-byte text, shown as plain
/// Windows-1252 text: never markup, no accelerator character.
class Label : public QWidget {
public:
    /// fixedSize false: the label takes its size from its caption and font.
    Label(QWidget* parent, const char* name, QRect bounds, bool fixedSize);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    void setFontSpec(const FontSpec& style);
    void setTextAlignment(Qt::Alignment horizontal, Qt::Alignment vertical, bool wordWrap = false);
    /// Redraws the label on the spot, before anything else runs.
    void repaintNow();
    /// Runs the click handler, as a click of the user does.
    void click();
    BoundHandler onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitToCaption();
    int textFlags() const;

    std::string caption_;
    QColor color_ = Qt::black;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap_ = false;
    bool fixedSize_;
};

/// A flat speed button.
class SpeedButton : public QToolButton {
public:
    SpeedButton(QWidget* parent, const char* name, QRect bounds, const std::string& caption);
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    /// Runs the click handler, as a click of the user does.
    void press();
    BoundHandler onClick;

private:
    std::string caption_;
};

/// The speed slider: positions 0 to 4, tick marks below, hint shown on hover.
class TrackBar : public QSlider {
public:
    TrackBar(QWidget* parent, const char* name, QRect bounds);
    int position() const { return value(); }
    void setPosition(int position) { setValue(position); }
    const std::string& hint() const { return hint_; }
    void setHint(const std::string& hint);
    BoundHandler onChange;

private:
    std::string hint_;
};

} // namespace platform
