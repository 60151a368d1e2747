/*
 * Parses the command line, answers --help and --version at once, then starts Qt, settles how
 * reports are read and hands over to one mode. Script, summary, web page and terminal modes return
 * their own exit status; what remains is the windowed program, which runs Qt's event loop. A usage
 * error or an unreadable --layout file ends with status 2.
 */
#include "app/Main.h"

#include "app/CommandLine.h"
#include "app/desktop/Program.h"
#include "app/html/HtmlMode.h"
#include "app/script/ScriptMode.h"
#include "app/summary/Summary.h"
#include "app/tty/RoundTty.h"
#include "app/tty/TtyMode.h"
#include "match/Match.h"

#include <QApplication>
#include <iostream>

#include "Version.h"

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
    // --round counts as headless only through --tty; alone it opens a window.
    const bool headless = cl.script || cl.summary || cl.tty || cl.html;
    if (headless) {
        // Standard error carries the program's own errors alone.
        qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& message) {
                // Other Qt messages are dropped. A fatal one is still printed before the process
                // stops.
                if (type == QtFatalMsg) {
                    std::cerr << "corvane: " << message.toStdString() << "\n";
                    std::abort();
                }
            });
    }

    // The summary, the terminal replay and the web pages need no window system: only Qt's
    // core, to find the program's folder.
    int qtArgc = 1;
    // Qt keeps references to qtArgc and argv, so both must outlive this object. With a count of 1
    // it sees the program name alone and cannot take the user's options for its own.
    std::unique_ptr<QCoreApplication> qtApp;
    if (cl.summary || cl.tty || cl.html)
        qtApp = std::make_unique<QCoreApplication>(qtArgc, argv);
    else
        qtApp = startQt(qtArgc, argv, headless);

    ProgramOptions options;
    options.dictionary = cl.dictionary;
    options.report = cl.report;
    options.round = cl.round;
    if (cl.layout) {
        auto layout = match::loadReportFormat(*cl.layout);
        if (const auto* error = std::get_if<match::FormatError>(&layout)) {
            std::cerr << "corvane: " << error->text() << "\n";
            return 2;
        }
        options.layout = std::get<match::ReportFormat>(std::move(layout));
    } else {
        // formatFolders asks Qt for the executable's folder, so the application object has to
        // exist by now. With --layout, no installed format is loaded.
        options.formats = match::loadInstalledFormats(formatFolders(), std::cerr);
    }

    if (cl.script)
        return runScript(*cl.script, std::move(options), std::cout, std::cerr);
    if (cl.summary || cl.tty || cl.html) {
        const match::Setup setup{options.dictionary, options.layout, options.formats,
                                 programFolder()};
        if (cl.summary)
            return runSummary(cl.reports, setup, cl.json, std::cout);
        if (cl.html) {
            html::HtmlOptions html{cl.output, {}, cl.sharedArt};
            // Lists just the files named on the command line; an option that was not given adds
            // nothing.
            for (const auto& file : {cl.dictionary, cl.layout})
                if (file)
                    html.readFiles.push_back(*file);
            return html::runHtml(cl.reports, setup, html, std::cout, std::cerr);
        }
        // Has to come before runTty: with --round `report` is empty, and reading it below would be
        // undefined. Without --round the parser has made sure that --tty has its one report.
        if (cl.round)
            return runRoundTty(*cl.round, setup);
        return runTty(*cl.report, setup);
    }

    Program program(std::move(options));
    program.showMainWindow();
    QApplication::exec();
    return 0;
}
