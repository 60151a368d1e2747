// corvane: every mode, the windows among them.
#include "app/cli/Launch.h"
#include "app/desktop/Program.h"
#include "app/desktop/script/ScriptMode.h"

#include <QApplication>
#include <iostream>

namespace {

// One run covers both kinds of use: with a script the process works offscreen and writes to the
// standard streams, without one it shows the main window and stays in the event loop.
class DesktopModes final : public WindowModes {
public:
    int run(int argc, char** argv, const CommandLine& cl, LaunchSetup setup) override {
        const bool headless = cl.script.has_value();
        // Installed before startQt, so that messages from Qt's own start-up go through it too.
        if (headless) {
            // Standard error carries the program's own errors alone.
            qInstallMessageHandler(
                [](QtMsgType type, const QMessageLogContext&, const QString& message) {
                    if (type == QtFatalMsg) {
                        std::cerr << "corvane: " << message.toStdString() << "\n";
                        std::abort();
                    }
                });
        }
        // Qt is given the program's name alone. QApplication keeps a reference to this count, so
        // it is declared before qtApp and outlives it.
        int qtArgc = 1;
        const std::unique_ptr<QCoreApplication> qtApp = startQt(qtArgc, argv, headless);
        (void)argc;

        ProgramOptions options;
        options.dictionary = std::move(setup.dictionary);
        options.layout = std::move(setup.layout);
        options.formats = std::move(setup.formats);
        options.report = cl.report;
        options.round = cl.round;
        options.table = cl.table;
        if (cl.script)
            return runScript(*cl.script, std::move(options), std::cout, std::cerr);

        // Declared after qtApp and so destroyed before it: widgets must not outlive the
        // application object.
        Program program(std::move(options));
        program.showMainWindow();
        QApplication::exec();
        return 0;
    }
};

} // namespace

int corvaneMain(int argc, char** argv) {
    DesktopModes windows;
    return launch(argc, argv, &windows);
}
