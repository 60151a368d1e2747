// Corvane's start-up up to its first painted frame, then quit.
#include "app/desktop/Program.h"
#include "frontend/Clock.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QTimer>

namespace {
class QuitAtFirstFrame : public QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Quitting goes through a zero timer, so it happens only after this paint event has been
        // passed on and handled.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char** argv) {
    const auto app = startQt(argc, argv, false);
    Program program;
    QuitAtFirstFrame quit;
    // Installed before the window is shown, or the first paint could go by unseen.
    program.form1().installEventFilter(&quit);
    program.showMainWindow();
    QApplication::exec();
    return 0;
}
