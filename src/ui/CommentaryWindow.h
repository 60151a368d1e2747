#pragma once

#include "match/Events.h"
#include "text/Bytes.h"

#include <QRect>
#include <QWidget>
#include <deque>
#include <string>

class QPlainTextEdit;
class TForm1;

/// Every commentary line the main window has shown, each with the minute
/// shown beside it, oldest first.
class CommentaryRecord {
public:
    struct Entry {
        std::string minute;
        std::string text;
    };
    /// Far more than any match holds; beyond it the oldest entries go.
    static constexpr size_t MaxEntries = 50'000;

    /// A commentary caption was set: a new entry with the minute on show, unless it is empty.
    void commentarySet(const std::string& caption, const std::string& minute);
    /// The minute was set: it belongs to the newest entry, until the next one comes.
    void minuteSet(const std::string& minute);
    void clear() { entries_.clear(); }
    const std::deque<Entry>& entries() const { return entries_; }

private:
    std::deque<Entry> entries_;
};

/// Where a window opens beside another, both as frames in screen coordinates: on the
/// anchor's right or left where the area has room for `size`, else below or above it; then
/// the first of those sides with room for `minimum`, filling that room; `gap` is kept between
/// the two. Where no side has room even for `minimum`, the side with the most, at `minimum`,
/// moved onto the area over the anchor's edge: on the screen rather than beside the anchor.
QRect placeBeside(const QRect& anchor, QSize size, QSize minimum, const QRect& area, int gap);

/// A small window listing the commentary so far, newest at the bottom,
/// following the replay. It is none of the program's two windows: nothing of
/// the replay reads it, and it follows the match through the main window's events.
class CommentaryWindow : public QWidget {
    Q_OBJECT
public:
    explicit CommentaryWindow(TForm1& form);

    /// The space kept between the window and the main window.
    static constexpr int Gap = 8;

    /// Shows the window beside the main window, or hides it.
    void toggle();
    /// Forgets every line, as at start-up.
    void clear();
    const CommentaryRecord& record() const { return record_; }
    /// The lines as the window lists them.
    QString text() const;
    /// One entry as listed: "12'  A shot from distance.", its bytes decoded as the report's.
    static QString lineOf(const CommentaryRecord::Entry& entry,
                          text::TextEncoding encoding = text::TextEncoding::Windows1252);

private:
    void follow(const match::Event& event);
    void placeBesideMain();
    void makeView();
    void commentarySet(const std::string& caption, const std::string& minute);
    void minuteSet(const std::string& minute);
    void fill();
    /// An entry as listed, decoded as the report on show is.
    QString listed(const CommentaryRecord::Entry& entry) const;
    /// A text of the report inside a line of the window's own (see text::isolatedPart).
    std::string part(const std::string& bytes) const;

    TForm1& form_;
    CommentaryRecord record_;
    QPlainTextEdit* view_; // made when the window is first shown
    bool placed_ = false;
};
