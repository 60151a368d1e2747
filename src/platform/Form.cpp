/*
 * Runs a window's life from preparation through showing to closing, names and binds its controls'
 * handlers, and pictures it. Showing and picturing both go through prepare() first, so either may
 * come first. Closing has two ways in: closeForm() closes at once, while a request from the window
 * system is left to onCloseRequest if one is set. The closing_ flag tells closeEvent() which of
 * the two it is handling.
 */
#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/ShapedSkin.h"
#include "platform/Timer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace platform {

Form::Form(std::string name, QSize clientSize) : QWidget(nullptr), name_(std::move(name)) {
    setObjectName(QString::fromStdString(name_));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    setFixedSize(clientSize);
    setWindowTitle(QString::fromStdString(app().title()));
}

void Form::prepare() {
    if (prepared_)
        return;
    // Set before the handler runs, so that a handler which shows or pictures the form does not
    // start it again.
    prepared_ = true;
    if (onPrepare)
        onPrepare();
}

void Form::showForm() {
    prepare();
    if (!shownOnce_) {
        shownOnce_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // A window larger than the screen starts at the screen's top left: 800 wide on 640
            // gives 0, not -80.
            move(area.x() + std::max(0, (area.width() - width()) / 2),
                 area.y() + std::max(0, (area.height() - height()) / 2));
        }
    }
    closed_ = false;
    // Read before show() changes it: showing a window that is already visible queues no second
    // activation.
    const bool wasVisible = isVisible();
    show();
    if (!wasVisible)
        app().queueActivation(this);
}

void Form::closeForm() {
    closing_ = true;
    close();
    closing_ = false;
    closed_ = true;
    if (mainForm_)
        QCoreApplication::quit();
}

void Form::closeEvent(QCloseEvent* event) {
    if (closing_ || !onCloseRequest) {
        event->accept();
        if (!closing_ && mainForm_)
            QCoreApplication::quit();
        return;
    }
    // The window stays open unless the handler itself calls closeForm().
    event->ignore();
    onCloseRequest();
}

void Form::bindControl(BoundHandler& into, const QObject* control, const char* event,
                       std::function<void()> handler) {
    // The control's object name is read here, once; renaming the control later does not change its
    // event name.
    into.event_ = name_ + "." + control->objectName().toStdString() + event;
    into.handler_ = std::move(handler);
}

void Form::bind(SpeedButton* button, std::function<void()> handler) {
    bindControl(button->onClick, button, "Click", std::move(handler));
}

void Form::bind(Label* label, std::function<void()> handler) {
    bindControl(label->onClick, label, "Click", std::move(handler));
}

void Form::bind(TrackBar* slider, std::function<void()> handler) {
    bindControl(slider->onChange, slider, "Change", std::move(handler));
}

void Form::bind(Timer& timer, std::function<void()> handler) {
    timer.setHandler(name_ + "." + timer.name() + "Timer", std::move(handler));
}

QImage Form::snapshot() {
    prepare();
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const auto* skin = findChild<ShapedSkin*>(QString(), Qt::FindDirectChildrenOnly);
    const QRegion outline = skin ? skin->outline() : QRegion(rect());
    QPainter painter(&image);
    // DrawChildren alone leaves out the window's own background, so what no child paints stays
    // transparent.
    render(&painter, QPoint(), outline, QWidget::DrawChildren);
    painter.end();
    return image;
}

} // namespace platform
