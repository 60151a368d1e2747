/*
 * Chooses one mode from the parsed command line and returns that mode's exit status, or 2 when the
 * command line or the --layout format is at fault. The quick answers come first: a parse error,
 * help, version and the web app all return before any format is read. The other modes share one
 * LaunchSetup, which is moved to the windows or copied into a match::Setup for the modes that run
 * without them.
 */
#include "app/cli/Launch.h"

#include "app/cli/html/HtmlMode.h"
#include "app/cli/radio/RadioMode.h"
#include "app/cli/summary/Summary.h"
#include "app/cli/table/TableMode.h"
#include "app/cli/tty/RoundTty.h"
#include "app/cli/tty/TtyMode.h"
#include "frontend/Folders.h"

#include <iostream>

#include "Version.h"

int launch(int argc, char** argv, WindowModes* windows) {
    const std::string name = windows ? "corvane" : "corvane-cli";
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = parseCommandLine(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << name << ": " << *error << " (try " << name << " --help)\n";
        return 2;
    }
    const CommandLine& cl = std::get<CommandLine>(parsed);
    if (cl.help) {
        std::cout << usageText(windows != nullptr);
        return 0;
    }
    if (cl.version) {
        std::cout << name << " " << CORVANE_VERSION << "\n";
        return 0;
    }
    // Answered before windowed is worked out, because that test does not look at webApp and would
    // take this run for one that needs windows.
    if (cl.webApp)
        return html::runWebApp(*cl.webApp, frontend::programFolder() + "/web", std::cerr);
    const bool tableMode = cl.writesTable();
    const bool windowed = !(cl.summary || cl.tty || cl.html || tableMode || cl.radio);
    // Stands ahead of the format reading, so this usage error costs no file access, and it
    // guarantees that windows is not null where run is called on it below.
    if (windowed && !windows) {
        std::cerr << name << ": this program has no windows: give --summary, --tty, --html, "
                  << "--table, --radio or --web-app, "
                  << "or run corvane (try " << name << " --help)\n";
        return 2;
    }

    LaunchSetup setup;
    setup.dictionary = cl.dictionary;
    // A format given by --layout leaves setup.formats empty, and the installed folders are not
    // read.
    if (cl.layout) {
        auto layout = match::loadReportFormat(*cl.layout);
        if (const auto* error = std::get_if<match::FormatError>(&layout)) {
            std::cerr << name << ": " << error->text() << "\n";
            return 2;
        }
        setup.layout = std::get<match::ReportFormat>(std::move(layout));
    } else {
        setup.formats = match::loadInstalledFormats(frontend::formatFolders(), std::cerr);
    }
    if (windowed)
        return windows->run(argc, argv, cl, std::move(setup));

    const match::Setup matchSetup{setup.dictionary, setup.layout, setup.formats,
                                  frontend::programFolder()};
    if (cl.radio) {
        RadioOptions radio{cl.text, cl.highlights, cl.output, {}};
        for (const auto& file : {cl.dictionary, cl.layout})
            if (file)
                radio.readFiles.push_back(*file);
        return runRadio(*cl.report, matchSetup, radio, std::cout, std::cerr);
    }
    if (cl.summary)
        return runSummary(cl.reports, matchSetup, cl.json, std::cout);
    if (cl.html) {
        html::HtmlOptions html{cl.output, {}, cl.sharedArt, cl.table};
        for (const auto& file : {cl.dictionary, cl.layout})
            if (file)
                html.readFiles.push_back(*file);
        return html::runHtml(cl.reports, matchSetup, html, std::cout, std::cerr);
    }
    if (tableMode) {
        table::TableOptions table{*cl.table, cl.output, {}};
        for (const auto& file : {cl.dictionary, cl.layout})
            if (file)
                table.readFiles.push_back(*file);
        return table::runTable(cl.reports, matchSetup, table, std::cout, std::cerr);
    }
    // Only cl.tty is left here, since the other modes have returned. Without a round, cl.report
    // must hold the single report.
    if (cl.round)
        return runRoundTty(*cl.round, matchSetup, cl.table);
    return runTty(*cl.report, matchSetup);
}
