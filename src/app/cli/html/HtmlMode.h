#pragma once

#include "match/Match.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace html {

/// The name a report's page takes in a round's folder: the report's file name with .html for
/// its extension, letters, digits, "-", "_" and "." kept and anything else made "_"; a name
/// already taken (index.html among them) gets "-2", "-3", ...
std::string pageName(const std::string& report, std::vector<std::string>& taken);

/// corvane --html: replays each report with the engine and writes its page. One report goes
/// to `output` (a file), or to `out` without one; several, or one with `output` an existing
/// folder, go into the folder `output` (made when missing), with an index.html. A report
/// that fails is told on `err` and listed in the index with its error; the others go on.
/// How --html writes its pages.
struct HtmlOptions {
    std::optional<std::string> output; // -o: a file or a folder
    /// The other files the run reads (--dictionary, --layout): like the reports, they are
    /// never written over, under any name.
    std::vector<std::string> readFiles;
    /// The pages of a folder share one artwork file, ArtFileName, beside them.
    bool sharedArt = false;
    /// --table: the league table the round's page shows live, instead of the table.txt beside
    /// the reports (in the one folder that holds them all).
    std::optional<std::string> table;
};

/// Each file is written whole or not at all. The league table file is no report of the round,
/// even when given among them. Returns 2 when a file to write is an input (or --shared-art is
/// given for a single page), else 1 when any report or the table failed or a file could not
/// be written (told on `err` with its reason), else 0.
int runHtml(const std::vector<std::string>& reports, const match::Setup& setup,
            const HtmlOptions& options, std::ostream& out, std::ostream& err);

/// corvane --web-app: writes the web app into `folder` (made when missing) as one file,
/// index.html, that works from the folder as it is, from file:// or any web server. The
/// engine is read from `engineFolder` (corvane-engine.js and corvane-engine.wasm). Returns 1
/// when the engine cannot be read or the page cannot be written (told on `err`), else 0.
int runWebApp(const std::string& folder, const std::string& engineFolder, std::ostream& err);

} // namespace html
