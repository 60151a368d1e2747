// The engine of the web app: compiled to WebAssembly, it replays a report the browser read
// and hands the page player the same data a match's page holds. The report is read where the
// page wrote its bytes, in the engine's memory (no file system grows with it), under the
// user's file name, so that every message names it as a native opening would.
#include "frontend/Json.h"
#include "frontend/LeagueTable.h"
#include "match/Match.h"
#include "match/ReportFormat.h"
#include "page/IndexRow.h"
#include "page/PageData.h"
#include "page/Recorder.h"
#include "page/RoundPage.h"
#include "page/WebText.h"
#include "text/Exceptions.h"

#include "WebFiles.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

/// The engine's file system is its own; built natively (the fuzz target), the engine keeps to
/// a folder of the machine's instead.
#ifndef CORVANE_ENGINE_ROOT
#define CORVANE_ENGINE_ROOT ""
#endif

/// Where the program's own files are: the formats and the classic dictionary, built in.
constexpr const char* ProgramFolder = CORVANE_ENGINE_ROOT "/corvane";
constexpr const char* ReportsFolder = CORVANE_ENGINE_ROOT "/reports";

/// The dictionary dropped on the page, by the name it came with; none: each format's own.
std::optional<std::string> droppedDictionary;

bool writeFile(const std::string& path, const char* bytes, size_t size);

/// The formats are read once, as the program reads them at its start, from where the
/// program keeps them. The files the page hands over are written by their names alone into a
/// folder of their own, the working folder, where no name of the engine's is taken.
const std::vector<match::ReportFormat>& formats() {
    static const std::vector<match::ReportFormat> loaded = [] {
        for (const webfiles::File& file : webfiles::Files)
            writeFile(file.path, reinterpret_cast<const char*>(file.bytes), file.size);
        std::error_code ec;
        fs::create_directories(ReportsFolder, ec);
        fs::current_path(ReportsFolder, ec);
        std::ostringstream skipped;
        auto f = match::loadInstalledFormats({std::string(ProgramFolder) + "/formats"}, skipped);
        if (!skipped.str().empty())
            std::fputs(skipped.str().c_str(), stderr);
        return f;
    }();
    return loaded;
}

bool writeFile(const std::string& path, const char* bytes, size_t size) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

/// The texts the last replay left for the page to read.
std::string result;
std::string data;
/// The last round's data.
std::string roundText;

} // namespace

/// Tells the worker how far a replay has come (Module.onReplayProgress, when it has one).
#ifdef __EMSCRIPTEN__
EM_JS(void, tellReplayProgress, (double steps, double lines), {
    if (Module["onReplayProgress"])
        Module["onReplayProgress"](steps, lines);
});
#else
static void tellReplayProgress(double, double) {} // built natively: no page to tell
#endif

extern "C" {

/// Replays the report `bytes` (read where they lie), named `name` (a file name, or a path):
/// a JSON object with the report's file name, its error (or null), whether it opened, and
/// what a round's index shows of it. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* corvane_record(const char* name, const char* bytes, size_t size,
                                                int round) {
    formats();
    const std::string path = name;
    const match::Setup setup{droppedDictionary, std::nullopt, formats(), ProgramFolder};
    html::Recording r = html::recordMatchText(
        std::string_view(bytes, size), path, setup, [](size_t steps, size_t lines) {
            tellReplayProgress(static_cast<double>(steps), static_cast<double>(lines));
        });
    data.clear();
    data.shrink_to_fit();
    if (r.opened) {
        try {
            data = html::pageData(r, round != 0);
        } catch (...) { // its memory ran out
            r.error = text::currentExceptionText();
        }
    }
    // What the list shows of it, then the outcome itself, as --summary --json writes it.
    const auto shown = [encoding = r.encoding](std::string_view bytes) {
        return html::webText(bytes, encoding);
    };
    JsonWriter json(JsonWriter::Style::ForScript);
    json.beginObject();
    json.key("file").utf8(html::webText(fs::path(path).filename().string()));
    json.key("opened").value(r.opened);
    json.key("error");
    if (r.error)
        json.utf8(html::webText(*r.error));
    else
        json.null();
    json.key("home").utf8(shown(r.home.name));
    json.key("away").utf8(shown(r.away.name));
    json.key("score").utf8(frontend::scoreText(r.scoreOfPlay(), shown));
    json.key("shootout").utf8(frontend::scoreText(r.shootout(), shown));
    json.key("final").utf8(html::finalLineOf(r));
    // Its row in the list of a round, as a round's index draws it.
    const bool played = r.opened && !r.error;
    json.key("row").raw(html::indexRowJson(
        html::indexEntry(r, played ? std::optional<std::string>("") : std::nullopt)));
    // A file that is no report but reads as a league table, with a team or more: the table
    // of the round it came with.
    if (!played) {
        const frontend::TableRead table =
            frontend::parseLeagueTable(std::string_view(bytes, size), path);
        const auto* read = std::get_if<frontend::LeagueTable>(&table);
        if (read && !read->teams.empty())
            json.key("table").value(true);
    }
    json.key("outcome");
    frontend::writeOutcome(json, r, shown);
    json.endObject();
    result = json.text();
    return result.c_str();
}

/// The row of a round's list for the file `name` that the page could not have replayed, with
/// its `error` (both UTF-8), as corvane_record's "row". The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* corvane_failed_row(const char* name, const char* error) {
    html::IndexEntry entry;
    entry.file = name;
    entry.error = error;
    result = html::indexRowJson(entry);
    return result.c_str();
}

/// The page's data of the report the last corvane_record replayed, as a match's page holds
/// it; empty when the report did not open. The text lives until the next corvane_record.
EMSCRIPTEN_KEEPALIVE const char* corvane_page_data() {
    return data.c_str();
}

/// Every later replay reads this phrase dictionary, written as `name`, instead of its
/// format's own (as --dictionary); with no name, each format's own again.
EMSCRIPTEN_KEEPALIVE int corvane_use_dictionary(const char* name, const char* bytes, size_t size) {
    formats();
    if (!name || !*name) {
        droppedDictionary.reset();
        return 1;
    }
    if (!writeFile(name, bytes, size))
        return 0;
    droppedDictionary = name;
    return 1;
}

/// Plays the `count` reports `bytes[i]` (of `sizes[i]` bytes, read where they lie), named
/// `names[i]`, as a round at once, and returns the round's data as the round's page plays it,
/// each frame with the step of every match's own page data at which it stands; with the live
/// league table of the table file `tableBytes` (`tableSize` bytes, named `tableName`) unless
/// `tableName` is null. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* corvane_round(int count, const char* const* names,
                                               const char* const* bytes, const size_t* sizes,
                                               const char* tableName, const char* tableBytes,
                                               size_t tableSize) {
    formats();
    const match::Setup setup{droppedDictionary, std::nullopt, formats(), ProgramFolder};
    std::vector<frontend::ReportText> reports;
    for (int i = 0; i < count; ++i)
        reports.push_back({names[i], std::string_view(bytes[i], sizes[i])});
    roundText.clear();
    roundText.shrink_to_fit();
    try {
        frontend::Round round(reports, setup);
        std::optional<frontend::TableRead> table;
        if (tableName)
            table = frontend::parseLeagueTable(std::string_view(tableBytes, tableSize), tableName);
        roundText = html::roundData(round, {}, true, table ? &*table : nullptr);
    } catch (...) { // its memory ran out
        roundText.clear();
    }
    return roundText.c_str();
}

/// The length in bytes of corvane_page_data()'s text.
EMSCRIPTEN_KEEPALIVE size_t corvane_page_data_size() {
    return data.size();
}

/// A buffer of the engine's memory for the page to write a file's bytes into; null when the
/// engine's memory cannot hold it.
EMSCRIPTEN_KEEPALIVE char* corvane_alloc(size_t size) {
    return new (std::nothrow) char[size ? size : 1];
}
EMSCRIPTEN_KEEPALIVE void corvane_free(char* buffer) {
    delete[] buffer;
}

} // extern "C"
