/*
 * Runs the program's handlers, shows what they throw, and opens its message boxes and file
 * dialogs. A handler goes through dispatch, which counts nesting so that queued window activations
 * wait for the outermost one to return. An observer, when set, is told of handlers, boxes and
 * sleeps, and boxes and dialogs can be answered without a user. One Application exists at a time,
 * and the free functions reach it through instance().
 */
#include "platform/Application.h"

#include "frontend/Clock.h"
#include "platform/Form.h"
#include "platform/Text.h"
#include "platform/Timer.h"
#include "text/Exceptions.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <cassert>
#include <new>

namespace platform {

namespace {
Application* theApplication = nullptr;

// A message box centred on the window it opens over. Qt places a box by a guess at the
// window frames, which over a window without a frame puts it some 40 pixels too high and 10
// too far left; the box is centred once it has its size, and again when the window system
// has given it its frame.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The base class runs first because it gives the box the size that centring needs.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        centre();
    }
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        const auto type = event->type();
        // Only a changed frame size centres again. The Move that centring itself causes has the
        // same size, so it does not repeat, and a box the user drags stays where it is put.
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate) &&
            isVisible() && frameGeometry().size() != centredFrame_)
            centre();
        return handled;
    }

private:
    void centre() {
        if (const QWidget* over = parentWidget()) {
            centreOn(*this, *over->window());
            centredFrame_ = frameGeometry().size();
        }
    }
    QSize centredFrame_;
};
} // namespace

void centreOn(QWidget& window, const QWidget& over) {
    const QRect frame = window.frameGeometry();
    const QPoint centre = over.frameGeometry().center();
    // QRect::center() rounds with (width - 1) / 2, and so does this. Over a window at x 100 and
    // 400 wide the centre is 299; a box 200 wide lands at 200, with 100 pixels on either side.
    QPoint at(centre.x() - (frame.width() - 1) / 2, centre.y() - (frame.height() - 1) / 2);
    // Never beyond the screen's edge, where its text and buttons could not be reached.
    if (const QScreen* screen = over.screen()) {
        const QRect area = screen->availableGeometry();
        // right() is the last pixel inside, hence the + 1. The outer max wins when the frame is
        // larger than the screen, so its left and top edges stay in view.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - frame.width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - frame.height())));
    }
    window.move(at);
}

// The timers take a reference to the clock, so clock_ has to be declared, and thereby built,
// before timers_. Their events run through dispatch like other handlers.
Application::Application(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      timers_(std::make_unique<TimerHub>(
          *clock_, [this](const std::string& event, const std::function<void()>& handler) {
              dispatch(event, handler);
          })) {
    assert(!theApplication);
    theApplication = this;
}

Application::~Application() {
    theApplication = nullptr;
}

Application& Application::instance() {
    assert(theApplication);
    return *theApplication;
}

void Application::dispatch(const std::string& event, const std::function<void()>& handler) {
    ++depth_;
    if (observer_)
        observer_->handlerStarted(event);
    // The inner try shows the error, the outer one catches a failure to show it. Nothing escapes,
    // so the depth is lowered again however the handler ends. bad_alloc is caught ahead of
    // std::exception, its base, to get its own message.
    try {
        try {
            handler();
        } catch (const text::EAbort&) {
            // the silent abort is not shown
        } catch (const std::bad_alloc&) {
            showException("Out of memory");
        } catch (const text::Exception& e) {
            showException(e.what(), e.explanation());
        } catch (const std::exception& e) {
            showException(e.what());
        } catch (...) {
            showException("Unknown error");
        }
    } catch (...) {
        // Showing the error failed as well (memory is exhausted): go on regardless.
    }
    // Told only after an error box has closed, so that the box counts as part of the handler.
    if (observer_)
        observer_->handlerFinished();
    --depth_;
    if (depth_ == 0)
        runActivations();
}

// The queue holds a plain pointer, so the form must still exist when its turn comes.
void Application::queueActivation(Form* form) {
    pendingActivations_.push_back(form);
    if (depth_ == 0)
        runActivations();
}

void Application::runActivations() {
    while (!pendingActivations_.empty()) {
        Form* form = pendingActivations_.front();
        // Removed before it runs: dispatch calls this method again at depth 0, and the form would
        // otherwise be activated twice.
        pendingActivations_.erase(pendingActivations_.begin());
        // A form hidden by now loses its activation; it is not kept for later.
        if (form->isVisible() && form->onActivate)
            dispatch(form->formName() + ".FormActivate", form->onActivate);
    }
}

void Application::showException(const std::string& message, const std::string& explanation) {
    messageBox(text::exceptionDisplayText(message, explanation), title_, BoxIcon::Error);
}

void Application::messageBox(const std::string& text, const std::string& caption, BoxIcon icon) {
    // Told before the early return, so the observer also sees boxes that never open.
    if (observer_)
        observer_->boxShown(caption, text, icon);
    if (boxesAnsweredAtOnce_)
        return;
    CentredMessageBox box(icon == BoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                          fromWindows1252(caption), messageText(text), QMessageBox::Ok,
                          dialogParent());
    // Without this Qt may take a text that contains tags for rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::string Application::exeDir() const {
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

std::optional<std::string> Application::askForFile(const std::string& filter,
                                                   const std::string& folder) {
    if (fileDialog_)
        return fileDialog_(filter);
    return systemFileDialog(filter, folder, dialogParent());
}

std::optional<std::string> Application::askForFolder(const std::string& folder) {
    if (fileDialog_)
        return fileDialog_(FolderFilter);
    return systemFolderDialog(folder, dialogParent());
}

QWidget* dialogParent() {
    if (auto* active = dynamic_cast<Form*>(QApplication::activeWindow()))
        return active;
    Form* shown = nullptr;
    // The main form ends the search; without it the last visible form in Qt's list is taken.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<Form*>(w); form && form->isVisible()) {
            shown = form;
            if (form->isMainForm())
                break;
        }
    return shown;
}

void Sleep(int ms) {
    Application& a = app();
    if (a.observer())
        a.observer()->slept(ms);
    a.clock().sleep(ms);
}

} // namespace platform
