#include "app/Main.h"

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/ScriptMode.h"

#include <QApplication>
#include <iostream>

#ifndef CORVANE_VERSION
#define CORVANE_VERSION "0.0.0"
#endif

int corvaneMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = parseCommandLine(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "corvane: " << *error << " (try corvane --help)\n";
        return 2;
    }
    const CommandLine& cl = std::get<CommandLine>(parsed);
    if (cl.help) {
        std::cout << UsageText;
        return 0;
    }
    if (cl.version) {
        std::cout << "corvane " << CORVANE_VERSION << "\n";
        return 0;
    }
    if (cl.script) {
        // Standard error carries the script's own errors alone.
        qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& message) {
                if (type == QtFatalMsg) {
                    std::cerr << "corvane: " << message.toStdString() << "\n";
                    std::abort();
                }
            });
    }

    int qtArgc = 1;
    const auto qtApp = startQt(qtArgc, argv, cl.script.has_value());

    if (cl.script)
        return runScript(*cl.script, cl.dictionary, std::cout, std::cerr);

    ProgramOptions options;
    options.dictionary = cl.dictionary;
    options.report = cl.report;
    Program program(std::move(options));
    program.showMainWindow();
    QApplication::exec();
    return 0;
}
