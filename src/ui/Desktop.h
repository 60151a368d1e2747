#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QKeySequence;
class QMimeData;
class QAction;
class QWidget;
class TForm1;
class TForm2;
class ActionSync;
namespace actions {
enum class Action;
}
class CommentaryWindow;
class SpeedFeedback;
class StartHint;

/// The two windows on the desktop: keyboard shortcuts that press the windows'
/// own controls, listed in a context menu on each window and greyed out
/// exactly when their control is; accessible names on every control; dropped
/// files; the speed and start hints; the commentary so far; and the return to
/// the start-up state.
class Desktop {
public:
    /// `startAfresh` is what Ctrl+N and its menu entry do: return the whole
    /// program to its start-up state (Program::startAfresh).
    Desktop(TForm1& main, TForm2& statistics, std::function<void()> startAfresh);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    /// Shows the main window alone, as at start-up, and forgets the commentary so far; the
    /// speed hint goes. The windows' controls follow their new match (TForm1::attach).
    void returnToStart();

    CommentaryWindow& commentary() { return *commentary_; }
    SpeedFeedback& speedFeedback() { return *speedFeedback_; }
    StartHint& startHint() { return *startHint_; }

private:
    void addActions(const std::function<void()>& startAfresh);
    QWidget* controlOf(actions::Action id) const;
    std::function<void()> triggerOf(actions::Action id, const std::function<void()>& startAfresh);
    QAction* addAction(QWidget& window, const QString& text, const QKeySequence& keys,
                       std::function<bool()> usable, std::function<void()> press);

    TForm1& main_;
    TForm2& statistics_;
    ActionSync* sync_;
    CommentaryWindow* commentary_;
    SpeedFeedback* speedFeedback_;
    StartHint* startHint_;
};

/// The one local file a drop carries, if it carries exactly one.
std::optional<std::string> droppedFile(const QMimeData* mime);

/// The bundled sample reports: installed, share/corvane/samples beside the
/// program's lib/corvane folder; in the build tree, the source's samples
/// folder. Empty when neither exists.
std::string samplesFolder(const std::string& programFolder);
