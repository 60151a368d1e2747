// The reference: a bare Qt window of the main window's size, quit at its first frame.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
class BareWindow : public QWidget {
    void paintEvent(QPaintEvent*) override { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setFixedSize(635, 350);
    window.show();
    QApplication::exec();
    return 0;
}
