// The commentary so far: a record of the lines shown and the window that lists them.
#include "ui/CommentaryWindow.h"

#include "match/Match.h"
#include "platform/Text.h"
#include "ui/Unit1.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

void CommentaryRecord::commentarySet(const std::string& caption, const std::string& minute) {
    if (caption.empty())
        return;
    if (entries_.size() == MaxEntries)
        entries_.pop_front();
    entries_.push_back(Entry{minute, caption});
}

void CommentaryRecord::minuteSet(const std::string& minute) {
    if (!entries_.empty())
        entries_.back().minute = minute;
}

CommentaryWindow::CommentaryWindow(TForm1& form)
    : QWidget(&form, Qt::Tool), form_(form), view_(nullptr) {
    setObjectName("CommentaryWindow");
    setAccessibleName("Commentary so far");
    setWindowTitle("Commentary so far");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setMinimumSize(220, 120);
    resize(420, 260);

    // Nothing the window does may reach the replay: a line it cannot keep is left out.
    connect(&form, &TForm1::matchEvent, this, [this](const match::Event& event) {
        try {
            follow(event);
        } catch (...) {
        }
    });
}

void CommentaryWindow::follow(const match::Event& event) {
    if (const auto* line = std::get_if<match::LineShown>(&event)) {
        commentarySet(line->text, line->minute);
    } else if (const auto* minute = std::get_if<match::MinuteShown>(&event)) {
        minuteSet(minute->minute);
    } else if (const auto* half = std::get_if<match::HalfTime>(&event)) {
        commentarySet(half->caption, half->minute);
    } else if (const auto* end = std::get_if<match::PlayEnded>(&event)) {
        commentarySet(end->caption, end->minute);
        commentarySet("End of play: " + part(end->home) + "-" + part(end->away) +
                          (end->toPenalties ? ", and now penalties" : ""),
                      end->minute);
    } else if (const auto* shootout = std::get_if<match::ShootoutEnded>(&event)) {
        commentarySet("End of the shoot-out: " + part(shootout->home) + "-" + part(shootout->away) +
                          " on penalties",
                      std::string());
    }
}

// A score of the report inside a line of the window's: kept to its own direction.
std::string CommentaryWindow::part(const std::string& bytes) const {
    return text::isolatedPart(bytes, form_.match().reportLines().encoding());
}

QString CommentaryWindow::lineOf(const CommentaryRecord::Entry& entry,
                                 text::TextEncoding encoding) {
    QString text = platform::decodeForDisplay(entry.text, encoding);
    text.replace('\n', ' ');
    // The minute as its box shows it, without the blanks of its columns.
    const QString minute = platform::decodeForDisplay(entry.minute, encoding).trimmed();
    return minute.isEmpty() ? text : minute + "'  " + text;
}

QString CommentaryWindow::listed(const CommentaryRecord::Entry& entry) const {
    return lineOf(entry, form_.match().reportLines().encoding());
}

void CommentaryWindow::commentarySet(const std::string& caption, const std::string& minute) {
    record_.commentarySet(caption, minute);
    if (isVisible() && !caption.empty())
        view_->appendPlainText(listed(record_.entries().back()));
}

void CommentaryWindow::minuteSet(const std::string& minute) {
    if (record_.entries().empty() || record_.entries().back().minute == minute)
        return;
    record_.minuteSet(minute);
    if (!isVisible())
        return;
    QTextCursor cursor(view_->document()->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(listed(record_.entries().back()));
}

// The text view is made when the window is first shown: a run that never shows the window
// never builds one (nor loads the code behind it).
void CommentaryWindow::makeView() {
    if (view_)
        return;
    view_ = new QPlainTextEdit(this);
    view_->setObjectName("CommentaryText");
    view_->setReadOnly(true);
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view_->setMaximumBlockCount(static_cast<int>(CommentaryRecord::MaxEntries));
    layout()->addWidget(view_);
}

void CommentaryWindow::fill() {
    makeView();
    QStringList lines;
    for (const auto& entry : record_.entries())
        lines << listed(entry);
    view_->setPlainText(lines.join('\n'));
    view_->moveCursor(QTextCursor::End);
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
}

void CommentaryWindow::clear() {
    record_.clear();
    if (view_)
        view_->clear();
}

QString CommentaryWindow::text() const {
    return view_ ? view_->toPlainText() : QString();
}

QRect placeBeside(const QRect& anchor, QSize size, QSize minimum, const QRect& area, int gap) {
    enum Where { Right, Left, Below, Above };
    // The room each side leaves between the anchor (and the gap) and the area's edge.
    const int room[] = {area.right() - anchor.right() - gap, anchor.left() - gap - area.left(),
                        area.bottom() - anchor.bottom() - gap, anchor.top() - gap - area.top()};
    auto across = [](Where w) { return w == Right || w == Left; };
    // Starts along the anchor's edge, moved back into the area as far as it needs.
    auto along = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    auto at = [&](Where w, int length) {
        if (across(w)) {
            const int h = std::max(minimum.height(), std::min(size.height(), area.height()));
            const int x = w == Right ? anchor.right() + 1 + gap : anchor.left() - gap - length;
            return QRect(x, along(anchor.top(), h, area.top(), area.height()), length, h);
        }
        const int wide = std::max(minimum.width(), std::min(size.width(), area.width()));
        const int y = w == Below ? anchor.bottom() + 1 + gap : anchor.top() - gap - length;
        return QRect(along(anchor.left(), wide, area.left(), area.width()), y, wide, length);
    };
    auto full = [&](Where w) { return across(w) ? size.width() : size.height(); };
    auto least = [&](Where w) { return across(w) ? minimum.width() : minimum.height(); };
    const Where order[] = {Right, Left, Below, Above};
    for (Where w : order) // a side with room for the whole window
        if (room[w] >= full(w))
            return at(w, full(w));
    for (Where w : order) // a side with room for it made smaller
        if (room[w] >= least(w))
            return at(w, room[w]);
    // No room anywhere: the side with the most, moved back onto the area over the anchor's
    // edge. A window beyond the screen's edge could not be read, nor moved back by the user.
    Where most = Right;
    for (Where w : order)
        if (room[w] - least(w) > room[most] - least(most))
            most = w;
    const QRect beyond = at(most, least(most));
    return QRect(along(beyond.x(), beyond.width(), area.left(), area.width()),
                 along(beyond.y(), beyond.height(), area.top(), area.height()), beyond.width(),
                 beyond.height());
}

// Beside the main window where the screen has room for it; over its edge only where not.
void CommentaryWindow::placeBesideMain() {
    const QScreen* screen = form_.screen();
    if (!screen)
        return;
    // The window system's frame around the window, as far as it is known before the window is
    // first shown; under X11 not yet, so a title bar is assumed.
    // The native window, whose frame is asked for. Made by create(), not winId(): winId() marks
    // the window native, and Qt then makes every child of its parent, the main window's
    // labels among them, a native window of its own, which on X11 no longer shows what is
    // painted behind it.
    create();
    QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (margins.isNull() && QGuiApplication::platformName() == "xcb")
        margins.setTop(style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect placed = placeBeside(form_.frameGeometry(), size() + frame, minimumSize() + frame,
                                     screen->availableGeometry(), Gap);
    resize(placed.size() - frame);
    move(placed.topLeft());
}

void CommentaryWindow::toggle() {
    if (isVisible()) {
        hide();
        return;
    }
    // Placed when first shown, and again whenever where it was would cover the main window.
    if (!placed_ || frameGeometry().intersects(form_.frameGeometry())) {
        placed_ = true;
        placeBesideMain();
    }
    fill(); // the lines are kept out of the view while it is hidden
    show();
    raise();
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
}
