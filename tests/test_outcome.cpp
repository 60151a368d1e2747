// One outcome of a match in every shape it is told in: the summary's JSON, the recording a
// page is made of, the page's data and the round's index all tell the same teams, scores,
// statistics and final line, for every sample, every fixture and reports built here.
#include "TestSupport.h"

#include "app/cli/summary/Summary.h"
#include "frontend/Outcome.h"
#include "match/ReportFormat.h"
#include "page/Page.h"
#include "page/PageData.h"
#include "page/Recorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

QJsonObject parsed(const std::string& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

std::string text(const QJsonValue& value) {
    return value.toString().toStdString();
}

/// A text of the page or the index without the isolates round its names.
std::string withoutIsolates(std::string text) {
    for (const char* isolate : {"\u2066", "\u2067", "\u2068", "\u2069"})
        for (size_t at; (at = text.find(isolate)) != std::string::npos;)
            text.erase(at, 3);
    return text;
}

std::string unescaped(std::string html) {
    for (const auto& [entity, c] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
        for (size_t at; (at = html.find(entity)) != std::string::npos;)
            html.replace(at, std::string_view(entity).size(), c);
    return html;
}

/// The score of a side pair in the summary, in its one form: "2–1"; empty before the end.
std::string scoreOf(const QJsonObject& summary, const char* key) {
    const QJsonValue home = support::at(summary, std::string("home.") + key);
    if (home.isNull() || home.isUndefined())
        return "";
    return text(home) + "\u2013" + text(support::at(summary, std::string("away.") + key));
}

/// Every sample, every fixture's report, and reports of our own: one missing, one cut short,
/// one whose team names hold markup and a Windows-1252 byte, one read as UTF-8.
std::vector<std::string> reports(const support::TempDir& dir) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(CORVANE_SAMPLES))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path().string());
    for (const auto& entry : fs::recursive_directory_iterator(CORVANE_FIXTURES))
        if (entry.path().filename() == "report.txt")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    const std::string derby = support::readFile(CORVANE_SAMPLES "/01-derby-decided-in-play.txt");
    const std::string penalties = support::readFile(CORVANE_SAMPLES "/02-cup-tie-penalties.txt");
    std::string marked = penalties, utf8 = derby;
    for (size_t at; (at = marked.find("MBU")) != std::string::npos;)
        marked.replace(at, 3, "<&\xD6>");
    for (size_t at; (at = utf8.find("NGR")) != std::string::npos;)
        utf8.replace(at, 3, "N\xC3\x96R");
    files.push_back(dir.path("missing.txt"));
    files.push_back(dir.write("half a report.txt", derby.substr(0, derby.size() / 2)));
    files.push_back(dir.write("marked names.txt", marked));
    files.push_back(dir.write("utf-8 names.txt", utf8));
    return files;
}

TEST(Outcome, EveryShapeOfAMatchsResultTellsWhatTheSummaryWrites) {
    support::TempDir dir;
    std::ostringstream skipped;
    const match::Setup setup{std::nullopt, std::nullopt,
                             match::loadInstalledFormats({CORVANE_FORMATS}, skipped),
                             CORVANE_SAMPLES};
    ASSERT_EQ(skipped.str(), "");
    const std::vector<std::string> files = reports(dir);
    ASSERT_GE(files.size(), 6u + 2u + 4u);
    int played = 0, shootouts = 0, failed = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const QJsonObject summary = parsed(summaryJson(summariseReport(file, setup)));
        const html::Recording recording = html::recordMatch(file, setup);

        // The recording's outcome is the summary's, field by field.
        EXPECT_EQ(support::firstDifference(summary, parsed(frontend::outcomeJson(recording))), "");

        const bool error = !summary["error"].isNull();
        failed += error;
        // The page's data: its format, the final line and the statistics.
        if (recording.opened) {
            const QJsonObject page = parsed(html::pageData(recording, false));
            EXPECT_EQ(text(page["layout"]), text(summary["format"]));
            EXPECT_EQ(withoutIsolates(text(page["final"])),
                      summary["final"].isNull() ? "" : text(summary["final"]));
            const QJsonValue statistics = support::at(summary, "home.statistics");
            ASSERT_EQ(page["statistics"].isNull(), statistics.isNull());
            if (!statistics.isNull()) {
                const QJsonArray names = page["statistics"]["names"].toArray();
                ASSERT_EQ(names.size(), 6);
                for (qsizetype i = 0; i < names.size(); ++i)
                    for (const char* side : {"home", "away"})
                        EXPECT_EQ(page["statistics"][side][i],
                                  support::at(summary,
                                              std::string(side) + ".statistics." + text(names[i])))
                            << side << " " << text(names[i]);
            }
        } else {
            EXPECT_TRUE(summary["home"].isNull());
        }

        // The index's row: its teams, final line, score of play and shoot-out score (all
        // three hidden until the reader asks for the results), or its error.
        const std::string index = html::indexPage(
            {html::indexEntry(recording, error ? std::nullopt : std::optional("m.html"))});
        if (error) {
            EXPECT_NE(index.find("<tr class=\"failed\">"), std::string::npos);
            continue;
        }
        static const std::regex row(
            "<a href=\"m.html\"><bdi>(.*?)</bdi> v <bdi>(.*?)</bdi></a>(?:<span "
            "class=\"result\" hidden=\"\"><br><span class=\"final\">(.*?)</span></span>)?</td>"
            "<td class=\"score\">(?:<span class=\"result\" hidden=\"\">(.*?)</span>)?</td>"
            "<td class=\"score\">(?:<span class=\"result\" hidden=\"\">(.*?)</span>)?</td>");
        std::smatch cells;
        ASSERT_TRUE(std::regex_search(index, cells, row)) << index;
        const auto cell = [&cells](int i) { return withoutIsolates(unescaped(cells[i].str())); };
        EXPECT_EQ(cell(1), text(support::at(summary, "home.name")));
        EXPECT_EQ(cell(2), text(support::at(summary, "away.name")));
        EXPECT_EQ(cell(3), text(summary["final"]));
        EXPECT_EQ(cell(4), scoreOf(summary, "score"));
        EXPECT_EQ(cell(5), scoreOf(summary, "shootout"));
        ++played;
        shootouts += !cell(5).empty();
    }
    // Both kinds are held to the summary: matches played (with and without a shoot-out), and
    // reports that failed.
    EXPECT_GE(played, 8);
    EXPECT_GE(shootouts, 3);
    EXPECT_GE(failed, 2);
}

// One form of a score, whichever view asks.
TEST(Outcome, AScoreHasOneForm) {
    const match::ShownText asIs = [](std::string_view bytes) { return std::string(bytes); };
    struct Case {
        frontend::Score play;
        std::optional<frontend::Score> shootout;
        const char* text;
    };
    for (const Case& c :
         {Case{{"2", "1"}, std::nullopt, "2\u20131"},
          Case{{"1", "1"}, frontend::Score{"11", "10"}, "1\u20131 (11\u201310 pens)"},
          Case{{"0", "0"}, frontend::Score{"0", "0"}, "0\u20130 (0\u20130 pens)"}})
        EXPECT_EQ(match::scoreText(c.play, c.shootout, asIs), c.text);
    EXPECT_EQ(frontend::scoreText(std::nullopt, asIs), "") << "no score yet";
    EXPECT_EQ(frontend::scoreText(frontend::Score{"3", "2"}, asIs), "3\u20132");
    // Each box's text goes through the view's own showing.
    const match::ShownText bracketed = [](std::string_view b) {
        return "[" + std::string(b) + "]";
    };
    EXPECT_EQ(match::scoreText({"1", "0"}, frontend::Score{"4", "3"}, bracketed),
              "[1]\u2013[0] ([4]\u2013[3] pens)");
}

} // namespace
