#pragma once

#include "platform/Controls.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

namespace frontend {
class Timer;
}

namespace platform {

using frontend::Timer;

/// A top-level window without a title bar; its skin gives it its outline.
class Form : public QWidget {
public:
    Form(std::string name, QSize clientSize);

    const std::string& formName() const { return name_; }
    /// Shows the window, centred the first time; its activation handler follows.
    void showForm();
    void hideForm() { hide(); }
    /// Hides the window; closing the main window ends the program.
    void closeForm();
    void setMainForm(bool on) { mainForm_ = on; }
    bool isMainForm() const { return mainForm_; }
    /// True once the window has been closed and not shown again.
    bool isClosed() const { return closed_; }

    /// The window as the user sees it, transparent outside its outline.
    QImage snapshot();

    /// Binds a control's or a timer's handler once: it runs through the
    /// application's dispatch under the event name the form gives it, made of
    /// the form's and the control's names ("Form1.SpeedButton1Click").
    void bind(SpeedButton* button, std::function<void()> handler);
    void bind(Label* label, std::function<void()> handler);
    void bind(TrackBar* slider, std::function<void()> handler);
    void bind(Timer& timer, std::function<void()> handler);

    std::function<void()> onActivate;
    /// Run once, before the window is first shown or pictured: for what only a
    /// shown window needs.
    std::function<void()> onPrepare;
    /// Run when the window system asks to close the window (not "Exit").
    std::function<void()> onCloseRequest;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void prepare();
    void bindControl(BoundHandler& into, const QObject* control, const char* event,
                     std::function<void()> handler);

    std::string name_;
    bool prepared_ = false;
    bool shownOnce_ = false;
    bool mainForm_ = false;
    bool closing_ = false;
    bool closed_ = false;
};

} // namespace platform
