// The commentary so far: a record of the lines shown and the window that lists them.
#include "ui/CommentaryWindow.h"

#include "platform/Text.h"
#include "ui/Unit1.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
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
    : QWidget(&form, Qt::Tool), form_(form), view_(new QPlainTextEdit(this)) {
    setObjectName("CommentaryWindow");
    setAccessibleName("Commentary so far");
    setWindowTitle("Commentary so far");
    view_->setObjectName("CommentaryText");
    view_->setReadOnly(true);
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view_->setMaximumBlockCount(static_cast<int>(CommentaryRecord::MaxEntries));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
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
        commentarySet("End of play: " + end->home + "-" + end->away +
                          (end->toPenalties ? ", and now penalties" : ""),
                      end->minute);
    } else if (const auto* shootout = std::get_if<match::ShootoutEnded>(&event)) {
        commentarySet("End of the shoot-out: " + shootout->home + "-" + shootout->away +
                          " on penalties",
                      std::string());
    }
}

QString CommentaryWindow::lineOf(const CommentaryRecord::Entry& entry) {
    QString text = platform::fromWindows1252(entry.text);
    text.replace('\n', ' ');
    // The minute as its box shows it, without the blanks of its columns.
    const QString minute = platform::fromWindows1252(entry.minute).trimmed();
    return minute.isEmpty() ? text : minute + "'  " + text;
}

void CommentaryWindow::commentarySet(const std::string& caption, const std::string& minute) {
    record_.commentarySet(caption, minute);
    if (isVisible() && !caption.empty())
        view_->appendPlainText(lineOf(record_.entries().back()));
}

void CommentaryWindow::minuteSet(const std::string& minute) {
    if (record_.entries().empty() || record_.entries().back().minute == minute)
        return;
    record_.minuteSet(minute);
    if (!isVisible())
        return;
    QTextCursor cursor(view_->document()->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(lineOf(record_.entries().back()));
}

void CommentaryWindow::fill() {
    QStringList lines;
    for (const auto& entry : record_.entries())
        lines << lineOf(entry);
    view_->setPlainText(lines.join('\n'));
    view_->moveCursor(QTextCursor::End);
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
}

void CommentaryWindow::clear() {
    record_.clear();
    view_->clear();
}

QString CommentaryWindow::text() const {
    return view_->toPlainText();
}

void CommentaryWindow::toggle() {
    if (isVisible()) {
        hide();
        return;
    }
    if (!placed_) {
        placed_ = true;
        // Beside the main window, on its right, where the screen has room.
        QPoint at = form_.frameGeometry().topRight() + QPoint(8, 0);
        if (const QScreen* screen = form_.screen()) {
            const QRect area = screen->availableGeometry();
            at.setX(std::min(at.x(), area.right() - width()));
            at.setY(std::min(at.y(), area.bottom() - height()));
        }
        move(at);
    }
    fill(); // the lines are kept out of the view while it is hidden
    show();
    raise();
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
}
