// --summary: every bundled sample against what script mode shows at the same moments, and
// reports that fail among good ones.
#include "TestSupport.h"
#include "TextHelpers.h"

#include "app/cli/summary/Summary.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// status stays -1 unless the process ended by itself, so a crash can't be mistaken for an exit
// code the program chose.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Starts the built program, waits, and returns its exit code and both output streams. Relative
// paths in args resolve against workingDir, which is why callers pass bare file names along with
// the matching directory.
ProgramRun runProgram(const QStringList& args, const QString& workingDir) {
    QProcess p;
    p.setWorkingDirectory(workingDir);
    p.start(CORVANE_EXE, args);
    // The limit is in milliseconds, so ten minutes. QProcess keeps reading both pipes while it
    // waits, so a long trace can't fill a pipe and stall the child.
    p.waitForFinished(600000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

using support::splitLines;

// Anything that isn't a JSON string comes back as "", including null, a number and a missing key.
// Tests that care about null therefore ask isNull() on the value itself.
std::string text(const QJsonObject& line, const std::string& dottedPath) {
    return support::at(line, dottedPath).toString().toStdString();
}

/// One side as the summary should give it, read off a script-mode trace.
struct Side {
    std::string name, code, score;
    // Empty optional when the trace had no shoot-out tick; the summary must then give null in JSON
    // and no shoot-out row in text.
    std::optional<std::string> shootout;
    std::vector<std::string> entries;
    // In the order of StatisticLabels, since the checks below index both with the same i.
    std::vector<std::string> statistics;
};

/// The statistics window's labels of each statistic, home and away, top to bottom.
const std::pair<const char*, std::pair<int, int>> StatisticLabels[] = {
    {"shots on target", {5, 6}}, {"shots off target", {7, 8}}, {"corners", {13, 14}},
    {"fouls", {15, 16}},         {"yellow cards", {9, 10}},    {"red cards", {11, 12}}};

/// Replays a sample in script mode and reads the summary's values off the trace: the score
/// boxes of the handler that painted the full-time caption, the score boxes after the last
/// shoot-out tick, the entry lists at the end, and the statistics window once shown.
std::pair<Side, Side> fromScriptMode(const std::string& sample) {
    // Replays in a directory of its own, so the bare name s.script resolves there; the sample is
    // opened by its full CORVANE_SAMPLES path.
    support::TempDir dir;
    std::string script = "open " + std::string(CORVANE_SAMPLES) + "/" + sample + "\ndump\n";
    // The script is fixed and the same for each sample. A press the trace marks as ignored does no
    // harm, because such lines are passed over when the final entry lists are looked for.
    for (int i = 0; i < 4; ++i)
        script += "press SpeedButton2\nrun\n";
    script += "press SpeedButton3\n";
    dir.write("s.script", script);
    const ProgramRun run =
        runProgram({"--script", "s.script"}, QString::fromStdString(dir.path("")));
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<QJsonObject> trace;
    for (const std::string& l : splitLines(run.out))
        trace.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(l)).object());

    std::pair<Side, Side> sides;
    // References into sides, so what the loop stores through home and away is what gets returned.
    auto& [home, away] = sides;
    std::string fullTime;
    // Points into trace, which must not grow or be reassigned from here on, or the pointer would
    // dangle.
    const QJsonObject* beforeStats = nullptr;
    for (const QJsonObject& line : trace) {
        const QString event = line["event"].toString();
        if (event == "Form1.SpeedButton1Click") {
            home.name = text(line, "state.Form1.Label1");
            away.name = text(line, "state.Form1.Label2");
            home.code = text(line, "state.MatchState.HomeTeam");
            away.code = text(line, "state.MatchState.AwayTeam");
        } else if (event == "dump") {
            // The caption to look for comes from the program's own phrase list. The script dumps
            // before the first press, so the phrase is known by the time the match is played.
            fullTime = support::at(line, "state.PhraseLists.FullTimePhrases")
                           .toArray()[0]
                           .toString()
                           .toStdString();
        } else if (event == "Form1.Timer3Timer") {
            // Each tick overwrites the last, so the final one wins. These are the same two labels
            // the ordinary score is read from, which is why the score has to be taken at the
            // full-time caption and not at the end of the trace.
            home.shootout = text(line, "state.Form1.Label7");
            away.shootout = text(line, "state.Form1.Label8");
        } else if (event == "Form2.FormActivate") {
            // Appends six values a side, so it counts on the statistics window being activated
            // once per replay; the script presses SpeedButton3 once.
            for (const auto& [name, labels] : StatisticLabels) {
                home.statistics.push_back(
                    text(line, "state.Form2.Label" + std::to_string(labels.first)));
                away.statistics.push_back(
                    text(line, "state.Form2.Label" + std::to_string(labels.second)));
            }
        } else if (event != "Form1.SpeedButton3Click" && !line.contains("ignored")) {
            // Keeps the latest line that is none of the events named above, not the press that
            // asks for the statistics and not ignored. Its state holds the entry lists as they
            // stood before the statistics window came up.
            beforeStats = &line;
        }
        // Runs for each line, whichever branch it took above, since the caption may be painted by
        // any handler. rfind(fullTime, 0) == 0 is a prefix test, and an empty prefix matches
        // everything, hence the check that the phrase has been read. The scores come from the
        // state of the same line.
        for (const QJsonValue& paint : line["paints"].toArray())
            if (paint["control"] == "Label4" && !fullTime.empty() &&
                paint["caption"].toString().toStdString().rfind(fullTime, 0) == 0) {
                home.score = text(line, "state.Form1.Label7");
                away.score = text(line, "state.Form1.Label8");
            }
    }
    // EXPECT and a guard instead of ASSERT, because ASSERT returns without a value and this
    // function has to return one.
    EXPECT_NE(beforeStats, nullptr);
    if (beforeStats) {
        // Label5 lists the home entries and Label6 the away entries, one to a line of the caption.
        for (auto [label, side] : {std::pair{"Label5", &home}, std::pair{"Label6", &away}})
            side->entries = splitLines(text(*beforeStats, std::string("state.Form1.") + label));
    }
    return sides;
}

// Compares one side of the JSON with what script mode showed. The ASSERT inside leaves only this
// function; the caller goes on with the other side.
void expectSide(const QJsonObject& got, const Side& want) {
    EXPECT_EQ(got["name"].toString().toStdString(), want.name);
    EXPECT_EQ(got["code"].toString().toStdString(), want.code);
    EXPECT_EQ(got["score"].toString().toStdString(), want.score);
    if (want.shootout) {
        EXPECT_EQ(got["shootout"].toString().toStdString(), *want.shootout);
    } else {
        // The key has to be there with an explicit null: a missing key reads as undefined, for
        // which isNull() is false.
        EXPECT_TRUE(got["shootout"].isNull());
    }
    std::vector<std::string> entries;
    for (const QJsonValue& e : got["entries"].toArray())
        entries.push_back(e.toString().toStdString());
    EXPECT_EQ(entries, want.entries);
    const QJsonObject statistics = got["statistics"].toObject();
    // The count is checked as well as the values, so an extra statistic in the summary fails even
    // though the loop below looks up known names only.
    ASSERT_EQ(statistics.size(), 6);
    for (size_t i = 0; i < want.statistics.size(); ++i)
        EXPECT_EQ(statistics[StatisticLabels[i].first].toString().toStdString(), want.statistics[i])
            << StatisticLabels[i].first;
}

/// A text block's rows by their label, each with its home and away cell: the home cells
/// start where the home team's name does, the away cells where the away team's name does.
std::map<std::string, std::vector<std::pair<std::string, std::string>>>
textRows(const std::vector<std::string>& block, const std::string& home, const std::string& away) {
    // A label maps to a list because one label can head several rows, as with the entries.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> rows;
    size_t homeAt = std::string::npos, awayAt = std::string::npos;
    std::string label;
    for (const std::string& line : block) {
        if (line.rfind("  team ", 0) == 0) {
            // Searching from 6, the blank after the label, keeps a name such as "team" from
            // matching the label itself. The away name is searched from the right, so it is still
            // found in its own column when the home name contains it.
            homeAt = line.find(home, 6);
            awayAt = line.rfind(away);
        }
        // Until the team row has set the columns there is nothing to cut by, so the file line and
        // the line on how the match ended are skipped.
        if (homeAt == std::string::npos || line.size() < 2 || line[0] != ' ')
            continue;
        const std::string head = line.substr(0, homeAt);
        // A row with a blank label column belongs to the label above it, so label is left as it
        // was. For "  team" the last non-blank is at index 5, and substr(2, 5 - 1) gives the four
        // letters of "team".
        if (head.find_first_not_of(' ') != std::string::npos)
            label = head.substr(2, head.find_last_not_of(' ') - 1);
        std::string h = line.substr(homeAt, awayAt - homeAt);
        // For a blank cell find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole cell
        // is erased and becomes "".
        h.erase(h.find_last_not_of(' ') + 1);
        // A row that ends before the away column has no away cell, which is recorded as "".
        rows[label].emplace_back(h, line.size() > awayAt ? line.substr(awayAt) : "");
    }
    return rows;
}

// Checks a text block against the same two sides as the JSON, after cutting it into labelled
// cells.
void expectTextBlock(const std::vector<std::string>& block, const Side& home, const Side& away) {
    auto rows = textRows(block, home.name, away.name);
    // Gives the first row of a label, or a pair of empty strings. rows[label] inserts an empty
    // list when the label is absent, so merely asking creates the key.
    auto one = [&rows](const std::string& label) {
        return rows[label].empty() ? std::pair<std::string, std::string>() : rows[label][0];
    };
    EXPECT_EQ(one("team"), std::make_pair(home.name, away.name));
    EXPECT_EQ(one("code"), std::make_pair(home.code, away.code));
    EXPECT_EQ(one("score"), std::make_pair(home.score, away.score));
    // Has to come before any lookup of "shoot-out" through one(), which would insert the key and
    // make count() give 1.
    EXPECT_EQ(rows.count("shoot-out") == 1, home.shootout.has_value());
    if (home.shootout) {
        // The away value can be dereferenced on the strength of the home check, as fromScriptMode
        // sets both in the same branch.
        EXPECT_EQ(one("shoot-out"), std::make_pair(*home.shootout, *away.shootout));
    }
    // The reference survives the one() calls below, since inserting into a std::map doesn't move
    // its other elements. With no entries on either side there must be no row under this label.
    const auto& entries = rows["entries"];
    ASSERT_EQ(entries.size(), std::max(home.entries.size(), away.entries.size()));
    // The two lists share rows, the shorter one padded with blanks: three home entries and one
    // away entry make three rows, the last two with an empty away cell.
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].first, i < home.entries.size() ? home.entries[i] : "");
        EXPECT_EQ(entries[i].second, i < away.entries.size() ? away.entries[i] : "");
    }
    for (size_t i = 0; i < home.statistics.size(); ++i)
        EXPECT_EQ(one(StatisticLabels[i].first),
                  std::make_pair(home.statistics[i], away.statistics[i]));
}

TEST(Summary, EveryBundledSampleAsScriptModeShowsIt) {
    // Bare names in name order. They double as the expected file fields, and their order is the
    // order in which output lines and blocks are matched to samples.
    QStringList samples = QDir(CORVANE_SAMPLES).entryList({"*.txt"}, QDir::Files, QDir::Name);
    ASSERT_GE(samples.size(), 5);
    // All samples go through one run for each output form, so this also covers playing several
    // reports in a row in one process.
    const ProgramRun json =
        runProgram(QStringList{"--summary", "--json"} << samples, CORVANE_SAMPLES);
    const ProgramRun plain = runProgram(QStringList{"--summary"} << samples, CORVANE_SAMPLES);
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(plain.status, 0) << plain.err;
    const std::vector<std::string> jsonLines = splitLines(json.out);
    ASSERT_EQ(jsonLines.size(), static_cast<size_t>(samples.size()));
    // The text output separates reports by an empty line. Starting with one block makes n - 1
    // separators give n blocks, which is checked before blocks are indexed by sample.
    std::vector<std::vector<std::string>> blocks(1);
    for (const std::string& line : splitLines(plain.out)) {
        if (line.empty())
            blocks.emplace_back();
        else
            blocks.back().push_back(line);
    }
    ASSERT_EQ(blocks.size(), static_cast<size_t>(samples.size()));

    for (qsizetype i = 0; i < samples.size(); ++i) {
        const std::string file = samples[i].toStdString();
        SCOPED_TRACE(file);
        const auto [home, away] = fromScriptMode(file);
        // The expected format is taken from the sample's file name, so a new sample in the
        // player-tables format needs that phrase in its name.
        const std::string format =
            file.find("player-tables") != std::string::npos ? "player-tables" : "classic";
        const QJsonObject got =
            QJsonDocument::fromJson(QByteArray::fromStdString(jsonLines[size_t(i)])).object();
        // QJsonObject keeps its keys sorted, so this list is alphabetical and not the order of
        // output. It also requires the keys to be present when their values are null.
        EXPECT_EQ(got.keys(), (QStringList{"away", "error", "file", "final", "format", "home"}));
        EXPECT_EQ(got["file"].toString().toStdString(), file);
        EXPECT_EQ(got["format"].toString().toStdString(), format);
        EXPECT_TRUE(got["error"].isNull());
        expectSide(got["home"].toObject(), home);
        expectSide(got["away"].toObject(), away);
        EXPECT_EQ(blocks[size_t(i)][0], file + "  (" + format + ")");
        expectTextBlock(blocks[size_t(i)], home, away);
        // How the match ended, by the scores script mode showed, in both forms.
        const std::string final = match::finalLine(
            {home.name,
             away.name,
             {home.score, away.score},
             home.shootout ? std::optional(std::pair(*home.shootout, *away.shootout))
                           : std::nullopt},
            [](std::string_view text) { return std::string(text); });
        // The expected sentence is built by match::finalLine from the traced scores, so this
        // checks that the right values reach it; the literal after the loop pins the wording
        // itself.
        EXPECT_EQ(got["final"].toString().toStdString(), final);
        EXPECT_EQ(blocks[size_t(i)][1], "  " + final);
    }
    // The line as the docs show it, for the sample that went to penalties.
    EXPECT_NE(plain.out.find("  1\u20131, ASH win 5\u20134 on penalties\n"), std::string::npos)
        << plain.out;
}

// Runs the same two reports with and without --layout. The first is in the player-tables format
// either way and must come out identical; the second is found to be classic, so only the option
// can turn it into player-tables.
TEST(Summary, LayoutReadsEveryReportByOneFormat) {
    const QStringList reports = {"04-league-player-tables.txt", "01-derby-decided-in-play.txt"};
    const ProgramRun found =
        runProgram(QStringList{"--summary", "--json"} << reports, CORVANE_SAMPLES);
    const ProgramRun forced = runProgram(
        QStringList{"--summary", "--json", "--layout", CORVANE_FORMATS "/player-tables.format"}
            << reports,
        CORVANE_SAMPLES);
    const auto foundLines = splitLines(found.out);
    const auto forcedLines = splitLines(forced.out);
    ASSERT_EQ(foundLines.size(), 2u);
    ASSERT_EQ(forcedLines.size(), 2u);
    EXPECT_EQ(forcedLines[0], foundLines[0]); // the format it would have been found to be
    const auto format = [](const std::string& line) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(line))["format"].toString();
    };
    EXPECT_EQ(format(foundLines[1]), "classic");
    EXPECT_EQ(format(forcedLines[1]), "player-tables");
}

// Calls runSummary directly instead of starting the program. A good report stands at both ends of
// the list, so the last one shows that nothing left over from the failures in between affects it.
TEST(Summary, AFailedReportIsReportedAndTheOthersGoOn) {
    support::TempDir dir;
    match::Setup options;
    options.dictionary = dir.write("userdict.stat", support::TestDictionary);
    support::TestReport match;
    // A goal in minute 12 and the score line after it: enough for one home entry and a 1–0 result.
    match.commentary = {support::minuteLine(12, "HAW", "GOAL! A_Home01 scores."),
                        support::plainLine("Score: HAW 1-0 GRN")};
    const std::string good = dir.write("good.txt", support::buildReport(match));
    std::string eighty; // opens, but Kick Off reads a line before the first
    for (int i = 0; i < 80; ++i)
        eighty += std::string(20, ' ') + "line " + std::to_string(i) + "\r\n";
    // Longer than a day of play at "Normal" (96 000 ticks): played to its end all the same.
    support::TestReport endless;
    // 97 000 lines is 1 000 more than the day's 96 000 ticks, which works out at 86 400 000 ms /
    // 96 000 = 900 ms a tick. assign() fills the whole list, so the goal and the score have to be
    // put in after it.
    endless.commentary.assign(97000, support::plainLine("The ball is worked across the back."));
    endless.commentary[0] = support::minuteLine(3, "HAW", "GOAL! A_Home01 scores.");
    endless.commentary[1] = support::plainLine("Score: HAW 1-0 GRN");
    const std::vector<std::string> reports = {
        good,
        dir.path("missing.txt"),
        dir.write("empty.txt", ""),
        dir.write("eighty.txt", eighty),
        dir.write("endless.txt", support::buildReport(endless)),
        good};

    std::ostringstream out;
    // One failed report is enough for a result of 1, yet each report still gets its line, in the
    // order given.
    EXPECT_EQ(runSummary(reports, options, true, out), 1);
    const std::vector<std::string> lines = splitLines(out.str());
    ASSERT_EQ(lines.size(), reports.size());
    std::vector<QJsonObject> got;
    for (const std::string& line : lines)
        got.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    // The first and the last report are the same file, so they must give the same values.
    for (size_t i : {size_t(0), reports.size() - 1}) {
        EXPECT_TRUE(got[i]["error"].isNull());
        EXPECT_EQ(text(got[i], "home.score"), "1");
        EXPECT_EQ(support::at(got[i], "home.entries").toArray()[0].toString(), "A_Home01 (12)");
        EXPECT_EQ(text(got[i], "away.statistics.fouls"), "13");
        EXPECT_EQ(text(got[i], "final"), "1\u20130, HAW win");
    }
    // The message of the box is its first paragraph.
    EXPECT_EQ(text(got[1], "error").rfind("Cannot open file " + reports[1], 0), 0u);
    EXPECT_EQ(text(got[2], "error").rfind("List index out of bounds", 0), 0u);
    EXPECT_EQ(text(got[3], "error").rfind("List index out of bounds", 0), 0u);
    EXPECT_TRUE(got[4]["error"].isNull()) << text(got[4], "error");
    EXPECT_EQ(text(got[4], "home.score"), "1");
    EXPECT_EQ(text(got[4], "final"), "1\u20130, HAW win");
    // The missing and the empty report never got as far as having teams, so the whole side is null
    // and not an object of nulls.
    for (size_t i : {size_t(1), size_t(2)}) {
        EXPECT_TRUE(got[i]["home"].isNull());
        EXPECT_TRUE(got[i]["away"].isNull());
    }
    // Opened, then stopped: what the replay reached, and null for what it did not.
    for (size_t i : {size_t(3)}) {
        EXPECT_TRUE(got[i]["home"].isObject());
        EXPECT_TRUE(support::at(got[i], "home.score").isNull());
        EXPECT_TRUE(support::at(got[i], "home.statistics").isNull());
    }
    for (size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(got[i]["final"].isNull()) << i;
    // The lines are numbered from 0, so this is the text of the 41st line, without the twenty
    // blanks before it.
    EXPECT_EQ(text(got[3], "home.name"), "line 40");
    // A one-digit minute is padded to two places: "( 3)" here against "(12)" for the good report.
    EXPECT_EQ(support::at(got[4], "home.entries").toArray()[0].toString(), "A_Home01 ( 3)");

    std::ostringstream plain;
    EXPECT_EQ(runSummary({dir.path("missing.txt"), good}, options, false, plain), 1);
    const std::vector<std::string> block = splitLines(plain.str());
    ASSERT_GE(block.size(), 3u);
    // In a failed block the error stands second, where a good block says how the match ended.
    EXPECT_EQ(block[1].rfind("  error: Cannot open file ", 0), 0u) << block[1];
    // Covers the seam between blocks as well: one empty line, then the file line, the result and
    // the team row.
    EXPECT_NE(plain.str().find("\n\n" + good + "  (classic)\n  1\u20130, HAW win\n  team "),
              std::string::npos);
}

// The text is for people and terminals: decoded as the window shows the report, and nothing in a
// report reaches the terminal as a control character. JSON decodes the report the same way.
TEST(Summary, TextShowsTheReportAsTheWindowDoes) {
    // team holds the raw bytes written into the report; text and json are the UTF-8 expected in
    // each output form.
    struct Case {
        const char* team;
        const char* text;
        const char* json;
    };
    // A \x escape takes in all hex digits that follow, so a name where a letter from a to f comes
    // next would need its literal split. In the last case only the escape byte is replaced, by
    // U+FFFD (EF BF BD); the "[2J" after it is ordinary text and stays.
    const Case cases[] = {
        {"Caf\xE9", "Caf\xC3\xA9", "Caf\xC3\xA9"},                      // Windows-1252
        {"Atl\xC3\xA9tico", "Atl\xC3\xA9tico", "Atl\xC3\xA9tico"},      // UTF-8
        {"\x80uro", "\xE2\x82\xACuro", "\xE2\x82\xACuro"},              // Windows-1252's euro
        {"Red\x1b[2JStar", "Red\xEF\xBF\xBD[2JStar", "Red\x1b[2JStar"}, // an escape
    };
    support::TempDir dir;
    match::Setup options;
    options.dictionary = dir.write("userdict.stat", support::TestDictionary);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        support::TestReport match;
        match.homeTeam = c.team;
        const std::string report = dir.write("r.txt", support::buildReport(match));
        std::ostringstream plain, json;
        runSummary({report}, options, false, plain);
        runSummary({report}, options, true, json);
        // The home column starts at byte 21: two blanks, the 16 letters of "shots off target", the
        // longest label, and three blanks.
        EXPECT_NE(plain.str().find("  team               " + std::string(c.text) + "   GRN\n"),
                  std::string::npos)
            << plain.str();
        // Searches the whole output, so an escape leaking through outside the team row fails too.
        EXPECT_EQ(plain.str().find('\x1b'), std::string::npos);
        const QJsonObject got =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.str())).object();
        EXPECT_EQ(text(got, "home.name"), QString::fromUtf8(c.json).toStdString());
    }
}

// A file name is bytes: in JSON it reads as UTF-8 where it is valid UTF-8, byte for byte else.
TEST(Summary, JsonGivesAFileNameAsUtf8WhereItIsUtf8) {
    support::TempDir dir;
    match::Setup options;
    options.dictionary = dir.write("userdict.stat", support::TestDictionary);
    const struct {
        const char* name;
        const char* read; // UTF-8
    } cases[] = {
        {"M\xC3\xA1laga \xE2\x80\x94 round 1.txt", "M\xC3\xA1laga \xE2\x80\x94 round 1.txt"},
        {"Caf\xE9.txt", "Caf\xC3\xA9.txt"}, // not UTF-8: each byte a character, as before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        // The name on disk is made of the raw bytes, while the report inside is the plain default
        // one, so only the name differs between the cases.
        const std::string report = dir.write(c.name, support::buildReport(support::TestReport{}));
        std::ostringstream json;
        runSummary({report}, options, true, json);
        const QJsonObject got =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.str())).object();
        // dir.path(c.read) serves purely as the expected string; in the second case no file of
        // that name exists. There the single byte E9 becomes U+00E9, which is C3 A9 in UTF-8.
        EXPECT_EQ(text(got, "file"), dir.path(c.read)) << json.str();
    }
}

// The summary and the terminal replay need no window system: they open no Qt platform plugin
// and no font configuration. Script mode, which builds the windows, shows that the trace of
// files opened would catch them.
TEST(Headless, SummaryAndTerminalOpenNoPlatformPluginAndNoFontConfiguration) {
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "strace is not installed";
    support::TempDir dir;
    const QString sample = QString(CORVANE_SAMPLES) + "/01-derby-decided-in-play.txt";
    const QString script = QString::fromStdString(dir.write("s.script", "dump\n"));
    struct Case {
        const char* what;
        QStringList args;
        // Whether the run is expected to open window files. The one true case is the control:
        // without it, a search that never matched anything would let the other two pass.
        bool windows;
    };
    const Case cases[] = {
        {"summary", {"--summary", "--json", sample}, false},
        {"terminal", {"--tty", sample}, false},
        {"script mode", {"--script", script}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString trace = QString::fromStdString(dir.path("trace.txt"));
        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice()); // the terminal replay quits at its end
        // -f follows threads and child processes too, so a file opened outside the main thread is
        // still recorded. -o keeps the trace apart from the program's own output.
        p.start("strace",
                QStringList{"-f", "-qq", "-e", "trace=open,openat", "-o", trace, CORVANE_EXE}
                    << c.args);
        ASSERT_TRUE(p.waitForFinished(120000));
        // strace exits with the status of the program it ran, so this checks the program and not
        // just the tracing.
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        std::vector<std::string> windowFiles;
        // strace records attempts that fail as well, so merely looking for a font configuration
        // that isn't there counts as a match.
        for (const std::string& line : splitLines(support::readFile(trace.toStdString())))
            if (line.find("/platforms/") != std::string::npos ||
                line.find("/etc/fonts") != std::string::npos ||
                line.find("fonts.conf") != std::string::npos)
                windowFiles.push_back(line);
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty list.
        if (c.windows)
            EXPECT_FALSE(windowFiles.empty()) << "the trace saw no plugin or font configuration";
        else
            EXPECT_TRUE(windowFiles.empty()) << windowFiles.front();
    }
}

// The shipped formats work wherever they lie: from the source tree as well as installed.
TEST(Summary, ShippedFormatsWorkFromTheSourceTree) {
    // Each format is paired with a sample written in it. Both parts begin with a slash because
    // they are appended to a directory path.
    const std::pair<const char*, const char*> cases[] = {
        {"/classic.format", "/01-derby-decided-in-play.txt"},
        {"/player-tables.format", "/04-league-player-tables.txt"},
    };
    for (const auto& [format, sample] : cases) {
        SCOPED_TRACE(format);
        const ProgramRun run =
            runProgram({"--layout", QString(CORVANE_FORMATS) + format, "--summary", "--json",
                        QString(CORVANE_SAMPLES) + sample},
                       QString(CORVANE_FORMATS));
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        // Matches the raw output, so it depends on the one blank after the colon.
        EXPECT_NE(run.out.find("\"error\": null"), std::string::npos) << run.out;
    }
}

} // namespace
