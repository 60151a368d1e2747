// The web app's engine, built by emscripten from the same sources and run under Node.js,
// records every report as the native recorder does: the same page data, byte for byte, and
// the same error. The reports: every sample, every fixture, and reports built here.
#include "MatchSupport.h"

#include "app/cli/summary/Summary.h"
#include "frontend/Json.h"
#include "frontend/LeagueTable.h"
#include "frontend/Outcome.h"
#include "match/ReportFormat.h"
#include "page/PageData.h"
#include "page/Recorder.h"
#include "page/RoundPage.h"
#include "page/WebText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Searches subfolders too. Without a name it takes the .txt files, otherwise the files called
// exactly that. Directory order is unspecified, so sorting keeps the numbering of the reports the
// same from run to run.
std::vector<std::string> filesIn(const fs::path& folder, const std::string& name = {}) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& p = entry.path();
        if (entry.is_regular_file() &&
            (name.empty() ? p.extension() == ".txt" : p.filename() == name))
            files.push_back(p.string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Quotes for a POSIX shell, where nothing is special inside single quotes except the quote itself.
// That one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

/// Runs tests/wasm/record.mjs on `files` (after `mode`, "--round" or "--round=TABLE", where
/// given), its answers into the new folder `out`; whether it ran to its end.
bool recordWithTheEngine(const std::string& out, const std::vector<std::string>& files,
                         const std::string& mode = {}) {
    fs::create_directory(out);
    std::string command = quoted(CORVANE_NODE) + " " + quoted(CORVANE_RECORD_SCRIPT) + " " +
                          (mode.empty() ? "" : quoted(mode) + " ") + quoted(CORVANE_WEB_ENGINE) +
                          " " + quoted(out);
    for (const std::string& file : files)
        command.append(" ").append(quoted(file));
    return std::system(command.c_str()) == 0;
}

/// The native program's setup: the formats beside it, the samples' dictionary.
match::Setup nativeSetup() {
    std::ostringstream skipped;
    match::Setup setup{std::nullopt, std::nullopt,
                       match::loadInstalledFormats({CORVANE_FORMATS}, skipped), CORVANE_SAMPLES};
    EXPECT_EQ(skipped.str(), "");
    return setup;
}

/// Reports of our own making, where the samples do not go: cut short, empty, bytes of every
/// kind, names in UTF-8 and in Windows-1252, a penalty shoot-out, and a report of 1 MB.
std::vector<std::string> builtReports(const support::TempDir& dir) {
    // The files live in `dir`, so the returned paths are good only as long as the caller keeps it.
    const std::string derby = support::readFile(CORVANE_SAMPLES "/01-derby-decided-in-play.txt");
    const std::string penalties = support::readFile(CORVANE_SAMPLES "/02-cup-tie-penalties.txt");
    std::string utf8 = derby, latin = derby;
    // Each search starts again from the front and ends because no replacement contains the name it
    // replaces. "NGR" grows from 3 bytes to 4 here, so the columns after it shift.
    for (auto [from, to] : {std::pair{"NGR", "N\xC3\x96R"}, {"SGA", "\xD7\xA9GA"}})
        for (size_t at; (at = utf8.find(from)) != std::string::npos;)
            utf8.replace(at, 3, to);
    // One byte for the accented letter, so unlike the UTF-8 text this one keeps its length.
    for (size_t at; (at = latin.find("NGR")) != std::string::npos;)
        latin.replace(at, 3, "N\xD6R");
    std::string lf = penalties;
    std::erase(lf, '\r');

    support::TestReport long_;
    for (int i = 0; long_.commentary.size() < 20000; ++i) {
        // Integer division spreads the lines over the match: i = 0 gives minute 1, and i = 19999
        // gives 1 + 88 = 89.
        const int minute = 1 + i * 89 / 20000;
        long_.commentary.push_back(
            i % 500 == 7
                ? support::minuteLine(minute, "HAW", "GOAL! A_Home0" + std::to_string(i % 9))
                : support::minuteLine(minute, i % 2 ? "HAW" : "GRN",
                                      "A long spell of passing in midfield, " + std::to_string(i)));
    }
    const std::string large = support::buildReport(long_);
    EXPECT_GT(large.size(), 1000000u);

    // The spaces in these names also put the quoting of the command line to use.
    return {
        dir.write("half a report.txt", derby.substr(0, derby.size() / 2)),
        dir.write("empty.txt", ""),
        dir.write("bytes.txt", std::string("\0\xFF\xFE\x1B<script>\r\n\x80\x81", 12) + derby),
        dir.write("utf-8 names.txt", utf8),
        dir.write("windows-1252 names.txt", latin),
        dir.write("line feeds.txt", lf),
        dir.write("without its end.txt", support::reportWithoutItsRegularEnd()),
        dir.write("built.txt", support::buildReport({})),
        dir.write("one megabyte.txt", large),
    };
}

TEST(WebEngine, RecordsEveryReportAsTheNativeRecorderDoes) {
    support::TempDir dir;
    std::vector<std::string> reports = filesIn(CORVANE_SAMPLES);
    for (const std::string& fixture : filesIn(CORVANE_FIXTURES, "report.txt"))
        reports.push_back(fixture);
    for (const std::string& built : builtReports(dir))
        reports.push_back(built);
    ASSERT_GE(reports.size(), 6u + 2u + 9u);

    const std::string out = dir.path("out");
    ASSERT_TRUE(recordWithTheEngine(out, reports));

    const match::Setup setup = nativeSetup();
    int opened = 0, failed = 0;
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(reports[i]);
        const html::Recording native = html::recordMatch(reports[i], setup);
        const std::string told = support::readFile(out + "/" + std::to_string(i) + ".json");
        const std::string data = support::readFile(out + "/" + std::to_string(i) + ".data");
        EXPECT_EQ(data, native.opened ? html::pageData(native, false) : "");
        std::string error = "\"error\":";
        if (native.error)
            appendUtf8JsonString(error, html::webText(*native.error), true);
        else
            error += "null";
        EXPECT_NE(told.find(error), std::string::npos) << told << "\nexpected " << error;
        // The outcome the app's list is made of: the native one, which the summary writes.
        const auto shown = [&native](std::string_view bytes) {
            return html::webText(bytes, native.encoding);
        };
        const std::string outcome =
            "\"outcome\":" + frontend::outcomeJson(native, {JsonWriter::Style::ForScript, shown}) +
            "}";
        EXPECT_NE(told.find(outcome), std::string::npos) << told << "\nexpected " << outcome;
        EXPECT_EQ(frontend::outcomeJson(native), summaryJson(summariseReport(reports[i], setup)));
        opened += native.opened && !native.error;
        failed += native.error.has_value();
    }
    // Both kinds are held to the native program: matches played, and reports refused.
    EXPECT_GE(opened, 8);
    EXPECT_GE(failed, 3);
}

// The engine plays reports in its memory as a round at once, as the native round plays the
// same texts: the round page's data, byte for byte, with each frame's steps of every match;
// without a league table, with one, and with a table file that cannot be read.
TEST(WebEngine, PlaysARoundAsTheNativeRoundDoes) {
    support::TempDir dir;
    std::vector<std::string> reports = filesIn(CORVANE_SAMPLES);
    for (const std::string& built : builtReports(dir))
        if (built.find("one megabyte") == std::string::npos)
            reports.push_back(built);
    frontend::LeagueTable league;
    league.addResult("NGR", "LKW", 2, 1);
    league.addResult("ASH", "Brackenfold Town", 0, 0);
    const std::string table = dir.write("table.txt", frontend::leagueTableText(league));
    const std::string broken =
        dir.write("broken.txt", std::string(frontend::TableHeading) + "1 NGR 3\n");
    // A table given as a report is told as the table it reads as; a table that cannot be read,
    // or an empty file, is no table.
    const std::string told = dir.path("told");
    ASSERT_TRUE(
        recordWithTheEngine(told, {table, broken, dir.write("empty table.txt", ""), reports[0]}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(
            support::readFile(told + "/" + std::to_string(i) + ".json").find("\"table\":true") !=
                std::string::npos,
            i == 0)
            << i;
    std::vector<std::string> texts;
    for (const std::string& report : reports)
        texts.push_back(support::readFile(report));
    for (const std::string& tableFile : {std::string(), table, broken}) {
        SCOPED_TRACE(tableFile);
        const std::string out = dir.path("out" + std::to_string(tableFile.size()));
        ASSERT_TRUE(recordWithTheEngine(out, reports,
                                        "--round" + (tableFile.empty() ? "" : "=" + tableFile)));
        std::vector<frontend::ReportText> inMemory;
        for (size_t i = 0; i < reports.size(); ++i)
            inMemory.push_back({reports[i], texts[i]});
        frontend::Round round(inMemory, nativeSetup());
        std::optional<frontend::TableRead> read;
        if (!tableFile.empty())
            read = frontend::parseLeagueTable(support::readFile(tableFile),
                                              fs::path(tableFile).filename().string());
        const std::string native = html::roundData(round, {}, true, read ? &*read : nullptr);
        EXPECT_EQ(support::readFile(out + "/round.json"), native);
        // Each frame tells where each match stands; the table, where there is one, or why not.
        EXPECT_NE(native.find("\"at\":["), std::string::npos);
        EXPECT_EQ(native.find("\"table\":{\"lines\""),
                  tableFile == table ? native.find("\"table\"") : std::string::npos);
        EXPECT_EQ(native.find("\"table\":{\"error\""),
                  tableFile == broken ? native.find("\"table\"") : std::string::npos);
    }
}

// The engine's entry replays a report from its bytes in memory, as the native recorder
// replays the file, and tells how far it has come on the way.
TEST(WebEngine, AReportInMemoryIsRecordedAsItsFileAndTellsItsProgress) {
    support::TempDir dir;
    support::TestReport long_;
    for (int i = 0; i < 30000; ++i)
        long_.commentary.push_back(support::minuteLine(
            1 + i * 89 / 30000, "HAW", "Passing in midfield, " + std::to_string(i)));
    const std::string whole = support::buildReport(long_);
    const std::pair<std::string, std::string> reports[] = {
        {"long.txt", whole},
        {"half.txt", whole.substr(0, whole.size() / 2)},
        {"empty.txt", ""},
    };
    std::ostringstream skipped;
    const match::Setup setup{std::nullopt, std::nullopt,
                             match::loadInstalledFormats({CORVANE_FORMATS}, skipped),
                             CORVANE_SAMPLES};
    for (const auto& [name, text] : reports) {
        SCOPED_TRACE(name);
        const std::string path = dir.write(name, text);
        std::vector<std::pair<size_t, size_t>> told;
        const html::Recording fromMemory =
            html::recordMatchText(text, path, setup, [&](size_t steps, size_t lines) {
                told.emplace_back(steps, lines);
            });
        const html::Recording fromFile = html::recordMatch(path, setup);
        EXPECT_EQ(fromMemory.error, fromFile.error);
        ASSERT_EQ(fromMemory.opened, fromFile.opened);
        if (!fromFile.opened) {
            EXPECT_TRUE(told.empty());
            continue;
        }
        EXPECT_EQ(html::pageData(fromMemory, false), html::pageData(fromFile, false));
        // Every 8,192 steps, measured against the report's lines, until the replay's end.
        const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
        ASSERT_EQ(told.size(), fromFile.steps.size() / 8192);
        if (name == "long.txt") {
            EXPECT_GE(told.size(), 3u);
        }
        for (size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(told[i].first, (i + 1) * 8192);
            EXPECT_NEAR(double(told[i].second), double(lines), 1.0);
        }
    }
}

} // namespace
