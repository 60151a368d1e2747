#pragma once

#include "platform/FileDialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QColor;
class QWidget;

namespace frontend {
class Clock;
}

namespace platform {

using frontend::Clock;
class Form;
class TimerHub;

enum class BoxIcon { None, Error };

/// Sees what a handler does that a viewer would notice at once. Script mode
/// writes it out; the ordinary program has none.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void handlerStarted(const std::string& event) = 0;
    virtual void handlerFinished() = 0;
    virtual void painted(const std::string& control, const std::string& caption,
                         const QColor& color) = 0;
    virtual void slept(int ms) = 0;
    virtual void boxShown(const std::string& caption, const std::string& text, BoxIcon icon) = 0;
};

/// The application object: title, one dispatch for every handler, the
/// default exception display, message boxes, the clock and its timers.
class Application {
public:
    explicit Application(std::unique_ptr<Clock> clock);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& instance();

    void setTitle(const std::string& title) { title_ = title; }
    const std::string& title() const { return title_; }

    Clock& clock() { return *clock_; }
    TimerHub& timers() { return *timers_; }

    /// Runs a handler; any exception it raises is shown and the program goes on.
    /// Activations queued while it ran follow once the outermost handler returns.
    void dispatch(const std::string& event, const std::function<void()>& handler);
    /// True while a handler runs (a blocking flash included).
    bool handlerRunning() const { return depth_ > 0; }
    /// Runs a window's activation handler after the current handler, or now
    /// when no handler is running.
    void queueActivation(Form* form);
    /// True while a window's activation handler is still to run after the current handler.
    bool activationPending() const { return !pendingActivations_.empty(); }

    /// The default exception display: the message (with the "." rule), the
    /// title as caption, an error icon and one OK button.
    void showException(const std::string& message, const std::string& explanation = {});
    /// A modal message box with one OK button.
    void messageBox(const std::string& text, const std::string& caption, BoxIcon icon);

    /// The folder that holds the program's executable.
    std::string exeDir() const;

    void setObserver(Observer* observer) { observer_ = observer; }
    Observer* observer() const { return observer_; }
    /// When set, message boxes are answered with OK the moment they open.
    void setBoxesAnsweredAtOnce(bool on) { boxesAnsweredAtOnce_ = on; }
    /// Answers the file-open dialog in place of the user; empty: the system's dialog asks.
    void setFileDialogSeam(FileDialogSeam seam) { fileDialog_ = std::move(seam); }
    const FileDialogSeam& fileDialogSeam() const { return fileDialog_; }
    std::optional<std::string> askForFile(const std::string& filter, const std::string& folder);
    /// Asks for a folder, opening in `folder`; the seam, when set, is asked with FolderFilter.
    std::optional<std::string> askForFolder(const std::string& folder);

private:
    void runActivations();

    std::string title_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<TimerHub> timers_;
    Observer* observer_ = nullptr;
    bool boxesAnsweredAtOnce_ = false;
    FileDialogSeam fileDialog_;
    int depth_ = 0;
    std::vector<Form*> pendingActivations_;
};

/// The window a dialog or message box opens over: the active window when it
/// is one of the program's forms, else the form on show; none when all are hidden.
QWidget* dialogParent();

/// Moves a window so that its frame is centred on the frame of `over`, both ways.
void centreOn(QWidget& window, const QWidget& over);

/// Blocks the GUI thread for ms milliseconds on the application's clock.
void Sleep(int ms);

/// Shorthand for the one application object.
inline Application& app() {
    return Application::instance();
}

} // namespace platform
