#include "app/cli/html/HtmlMode.h"

#include "frontend/LeagueTable.h"
#include "frontend/ReportList.h"
#include "page/Page.h"
#include "page/PageFiles.h"
#include "page/Recorder.h"
#include "page/RoundPage.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace html {

namespace {

namespace fs = std::filesystem;

/// What became of a file the run meant to write.
struct Written {
    bool refused = false;           // the path is an input of the run: nothing was written
    std::optional<std::string> why; // why it was not written, when it was not
};

/// Writes `text` to `path` whole, unless `path` is one of the run's inputs; tells a failure on
/// `err` with its path and its reason.
Written writeFile(const fs::path& path, const std::string& text, const Inputs& inputs,
                  std::ostream& err) {
    if (const auto input = inputs.inputAt(path.string())) {
        err << "corvane: " << path.string() << " is the input " << *input
            << ": it is not written over\n";
        return {true, "it is the input " + fs::path(*input).filename().string()};
    }
    if (auto why = writeWhole(path.string(), text)) {
        err << "corvane: cannot write " << path.string() << ": " << *why << "\n";
        return {false, std::move(why)};
    }
    return {};
}

void tellError(const Recording& r, std::ostream& err) {
    tellReportError(r.file, *r.error, err);
}

} // namespace

std::string pageName(const std::string& report, std::vector<std::string>& taken) {
    std::string stem = fs::path(report).stem().string();
    for (char& c : stem) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!kept)
            c = '_';
    }
    if (stem.empty() || stem.front() == '.')
        stem = "match" + stem;
    std::string name = stem + ".html";
    for (int n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n)
        name = stem + "-" + std::to_string(n) + ".html";
    taken.push_back(name);
    return name;
}

namespace {

/// One report's page, to `output` or to `out`.
int writeSinglePage(const std::string& report, const match::Setup& setup,
                    const std::optional<std::string>& output, const Inputs& inputs,
                    std::ostream& out, std::ostream& err) {
    const Recording r = recordMatch(report, setup);
    if (r.error) {
        tellError(r, err);
        return 1;
    }
    const std::string page = matchPage(r, false);
    if (output) {
        const Written w = writeFile(*output, page, inputs, err);
        return w.refused ? 2 : w.why ? 1 : 0;
    }
    return writeOut(out, page, "the page", err) ? 0 : 1;
}

/// The league table file of a round: --table's, else the table.txt of the one folder that
/// holds every report.
std::optional<std::string> roundTableFile(const std::vector<std::string>& reports,
                                          const std::optional<std::string>& given) {
    if (given || reports.empty())
        return given;
    const fs::path folder = fs::path(reports.front()).parent_path();
    for (const std::string& report : reports)
        if (fs::path(report).parent_path() != folder)
            return std::nullopt;
    return frontend::tableFileIn(folder.empty() ? "." : folder.string());
}

/// Every report's page and the index into `folder` (made when missing), and the round's page
/// with the live table of `tableFile`, where there is one.
int writeRound(const std::vector<std::string>& reports, const match::Setup& setup,
               const fs::path& folder, Art art, const Inputs& inputs,
               const std::optional<std::string>& tableFile, std::ostream& err) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        err << "corvane: cannot make the folder " << folder.string() << ": "
            << (ec ? ec.message() : std::string("a file of that name is in the way")) << "\n";
        return 1;
    }
    // Every name the index, the artwork and the pages may take, before anything is written.
    // A round of several reports is also played at once, on a page of its own.
    const bool wholeRound = reports.size() > 1;
    std::vector<std::string> names{"index.html"};
    if (wholeRound)
        names.push_back(RoundPageName);
    if (art == Art::Shared)
        names.push_back(ArtFileName);
    for (const std::string& report : reports)
        pageName(report, names);
    for (const std::string& name : names) {
        if (const auto input = inputs.inputAt((folder / name).string())) {
            err << "corvane: " << (folder / name).string() << " is the input " << *input
                << ": it is not written over, nothing is written\n";
            return 2;
        }
    }

    int status = 0;
    const auto note = [&status](const Written& w) {
        if (w.why)
            status = std::max(status, w.refused ? 2 : 1);
    };
    if (art == Art::Shared)
        note(writeFile(folder / ArtFileName, sharedArtFile(), inputs, err));
    std::vector<std::string> taken{"index.html"};
    if (wholeRound)
        taken.push_back(RoundPageName);
    std::vector<IndexEntry> entries;
    for (const std::string& report : reports) {
        // One match at a time: a round's memory does not grow with its number of reports.
        const Recording r = recordMatch(report, setup);
        std::optional<std::string> page;
        if (r.error) {
            tellError(r, err);
            status = std::max(status, 1);
        } else {
            page = pageName(report, taken);
        }
        IndexEntry entry = indexEntry(r, page);
        if (page) {
            const Written w = writeFile(folder / *page, matchPage(r, true, art), inputs, err);
            note(w);
            if (w.why) {
                entry.page.reset();
                entry.error = "Cannot write the page " + *page + ": " + *w.why + ".";
            }
        }
        entries.push_back(std::move(entry));
    }
    bool roundWritten = false;
    if (wholeRound) {
        std::optional<frontend::TableRead> table;
        if (tableFile) {
            table = frontend::readLeagueTable(*tableFile);
            if (const auto* error = std::get_if<frontend::TableError>(&*table)) {
                err << "corvane: " << error->text() << " (the round's page shows no table)\n";
                status = std::max(status, 1);
            }
        }
        const Written w =
            writeFile(folder / RoundPageName,
                      roundPage(reports, entries, setup, table ? &*table : nullptr), inputs, err);
        note(w);
        roundWritten = !w.why;
    }
    note(writeFile(folder / "index.html", indexPage(entries, roundWritten), inputs, err));
    return status;
}

} // namespace

int runHtml(const std::vector<std::string>& reports, const match::Setup& setup,
            const HtmlOptions& options, std::ostream& out, std::ostream& err) {
    // "-o -" is standard output, as for most tools; a file named "-" is "./-".
    const std::optional<std::string> output = options.output == "-" ? std::nullopt : options.output;
    if (options.output == "-" && reports.size() > 1) {
        err << "corvane: -o - is standard output, which takes one page: several reports need "
               "-o FOLDER\n";
        return 2;
    }
    // A file beyond the process's size limit fails its write (EFBIG) and is told as any
    // other failure, instead of ending the program half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // The league table a round of several reports is shown with, which is none of them, as
    // no table.txt is.
    const std::optional<std::string> tableFile =
        reports.size() > 1 ? roundTableFile(reports, options.table) : std::nullopt;
    std::vector<std::string> played =
        tableFile ? frontend::withoutFile(reports, *tableFile) : reports;
    if (reports.size() > 1)
        std::erase_if(played, [](const std::string& report) {
            return fs::path(report).filename() == frontend::TableFileName;
        });
    std::vector<std::string> inputPaths = reports;
    inputPaths.insert(inputPaths.end(), options.readFiles.begin(), options.readFiles.end());
    if (tableFile)
        inputPaths.push_back(*tableFile);
    const Inputs inputs(inputPaths);
    // Before anything is read or written: -o names an input.
    if (output) {
        if (const auto input = inputs.inputAt(*output)) {
            err << "corvane: -o " << *output << " is the input " << *input
                << ": it is not written over\n";
            return 2;
        }
    }
    std::error_code ec;
    const bool intoFolder = reports.size() > 1 || (output && fs::is_directory(*output, ec));
    if (options.sharedArt && !intoFolder) {
        err << "corvane: --shared-art is for a folder of pages: a single page holds its "
               "artwork\n";
        return 2;
    }
    if (!intoFolder)
        return writeSinglePage(reports.front(), setup, output, inputs, out, err);
    if (!output) {
        err << "corvane: --html with several reports needs -o FOLDER\n";
        return 2;
    }
    return writeRound(played, setup, *output, options.sharedArt ? Art::Shared : Art::Inside, inputs,
                      tableFile, err);
}

namespace {

/// The whole of a file, or none when it cannot be read.
std::optional<std::string> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()))
        return std::nullopt;
    return text.str();
}

} // namespace

int runWebApp(const std::string& folder, const std::string& engineFolder, std::ostream& err) {
    const fs::path engine(engineFolder);
    WebEngine parts;
    for (const auto& [name, text] : {std::pair{"corvane-engine.js", &parts.script},
                                     std::pair{"corvane-engine.wasm", &parts.wasm}}) {
        auto read = readWhole(engine / name);
        if (!read) {
            err << "corvane: the web app's engine " << (engine / name).string()
                << " cannot be read: this Corvane was built without it (emscripten)\n";
            return 1;
        }
        *text = std::move(*read);
    }
    const std::optional<std::string> page = webAppPage(parts);
    if (!page) {
        err << "corvane: the web app's engine script holds \"</script\" or \"<!--\": it "
               "cannot go inside the page\n";
        return 1;
    }
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        err << "corvane: --web-app " << folder << " is a file, not a folder\n";
        return 1;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        err << "corvane: cannot make the folder " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    if (auto why = writeWhole((fs::path(folder) / "index.html").string(), *page)) {
        err << "corvane: cannot write " << (fs::path(folder) / "index.html").string() << ": "
            << *why << "\n";
        return 1;
    }
    return 0;
}

} // namespace html
