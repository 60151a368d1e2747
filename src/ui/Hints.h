#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <string>

class TForm1;
namespace match {
class Match;
}

/// The speed's name, shown by the slider for a second after each move.
///
/// Drawn only: it is none of the window's controls, nothing reads it, and it
/// lasts a second of the program's own clock, so that on a virtual clock it
/// is gone once a second has passed there.
class SpeedFeedback : public QWidget {
    Q_OBJECT
public:
    static constexpr int64_t ShowMs = 1000;

    explicit SpeedFeedback(TForm1& form);
    /// Shows `name` from now on for ShowMs.
    void showName(const QString& name);
    /// Takes the name away at once.
    void dismiss();
    /// True while the name is on show.
    bool showing() const;
    const QString& name() const { return name_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    QRect strip_; // where a speed's name shows, under the slider
    int64_t until_ = 0;
    QTimer expiry_; // on the real clock only: hides the name when its second is over
};

/// A faint "Open a report (Ctrl+O) to begin" in the commentary box while the
/// window shows no match: no commentary and no minute. Drawn only; the
/// commentary label's caption stays empty.
class StartHint : public QWidget {
    Q_OBJECT
public:
    static const char* const Text;
    /// The colour the hint is drawn in.
    static const QColor TextColour;

    explicit StartHint(TForm1& form);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(const match::Match& match);
};
