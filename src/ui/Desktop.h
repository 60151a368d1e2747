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
class Aloud;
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
    /// What the program does for the desktop beyond the windows' own controls.
    struct Commands {
        /// Ctrl+N: the whole program back to its start-up state (Program::startAfresh).
        std::function<void()> startAfresh;
        /// Page Down / Page Up: afresh with the next (+1) or previous (-1) report of the
        /// current report's folder (Program::openNeighbour).
        std::function<void(int step)> openNeighbour;
        /// Ctrl+R: every report of the current report's folder at once (Program::playRound).
        std::function<void()> playRound;
        /// "Play the Whole Round" ticked or not: when a match ends, the next report of the
        /// folder follows.
        std::function<void(bool on)> playWholeRound;
    };
    /// `aloud` is the run's "Commentary Aloud", which the main window's menu and key turn on
    /// and off.
    Desktop(TForm1& main, TForm2& statistics, Commands commands, Aloud& aloud);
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
    void addActions(const Commands& commands);
    QWidget* controlOf(actions::Action id) const;
    std::function<void()> triggerOf(actions::Action id, const Commands& commands);
    QAction* addAction(QWidget& window, const QString& text, const QKeySequence& keys,
                       std::function<bool()> usable, std::function<void()> press);

    TForm1& main_;
    TForm2& statistics_;
    Aloud& aloud_;
    ActionSync* sync_;
    CommentaryWindow* commentary_;
    SpeedFeedback* speedFeedback_;
    StartHint* startHint_;
};

/// Makes `action` the ticked entry of the run's commentary aloud.
void followAloud(QAction& action, Aloud& aloud);

/// The one local file a drop carries, if it carries exactly one.
std::optional<std::string> droppedFile(const QMimeData* mime);

/// The bundled sample reports: installed, share/corvane/samples beside the
/// program's lib/corvane folder; in the build tree, the source's samples
/// folder. Empty when neither exists.
std::string samplesFolder(const std::string& programFolder);
