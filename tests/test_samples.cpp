// The bundled samples, each replayed by the program itself in script mode from "Kick Off" to its
// end and "View Stats", against the outcome its generator (tools/make_samples.py) built it from.
#include "TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace {

struct Sample {
    std::string outcomes; // the outcome file under the fixtures, which states the sample's end
    std::string file;     // the sample under samples/
};

void PrintTo(const Sample& sample, std::ostream* os) {
    *os << sample.file;
}

QJsonObject outcomesIn(const std::string& outcomesFile) {
    return QJsonDocument::fromJson(
               QByteArray::fromStdString(support::readFile(CORVANE_FIXTURES "/" + outcomesFile)))
        .object();
}

std::vector<Sample> samplesIn(const std::string& outcomesFile) {
    std::vector<Sample> samples;
    for (const QString& file : outcomesIn(outcomesFile).keys())
        samples.push_back({outcomesFile, file.toStdString()});
    return samples;
}

std::string testName(const testing::TestParamInfo<Sample>& info) {
    std::string name = info.param.file.substr(0, info.param.file.rfind('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

std::string text(const QJsonObject& line, const std::string& dottedPath) {
    return support::at(line, dottedPath).toString().toStdString();
}

/// A [home, away] pair of texts.
std::pair<std::string, std::string> homeAndAway(const QJsonValue& cells) {
    const QJsonArray a = cells.toArray();
    return {a[0].toString().toStdString(), a[1].toString().toStdString()};
}

std::string eventList(const QJsonValue& entries) {
    std::string list;
    for (const QJsonValue& entry : entries.toArray())
        list += entry.toString().toStdString() + "\n";
    return list;
}

/// Kick Off, Continue after the half-time stop, one press to spare (ignored once the play button
/// is disabled), then View Stats. No --dictionary: each opening reads the dictionary that the
/// program finds for the report, as a user's would.
std::vector<QJsonObject> replay(const std::string& sample, std::string& err, int& status) {
    support::TempDir dir;
    std::string script = "open " + std::string(CORVANE_SAMPLES) + "/" + sample + "\n";
    for (int i = 0; i < 3; ++i)
        script += "press SpeedButton2\nrun\n";
    script += "press SpeedButton3\n";
    dir.write("replay.script", script);
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(dir.path("")));
    p.start(CORVANE_EXE, {"--script", "replay.script"});
    p.waitForFinished(600000);
    status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    err = p.readAllStandardError().toStdString();
    std::vector<QJsonObject> lines;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            lines.push_back(QJsonDocument::fromJson(line).object());
    return lines;
}

class Samples : public testing::TestWithParam<Sample> {};

TEST_P(Samples, ReplayToTheEndTheyWereBuiltFor) {
    const QJsonObject want = outcomesIn(GetParam().outcomes)[GetParam().file.c_str()].toObject();
    ASSERT_FALSE(want.isEmpty());
    std::string err;
    int status = -1;
    const std::vector<QJsonObject> lines = replay(GetParam().file, err, status);
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(err, "");

    // Play ends on the last tick of Timer1 or Timer2; a shoot-out then runs on Timer3.
    const QJsonObject* endOfPlay = nullptr;
    bool shootoutTicks = false;
    for (const QJsonObject& line : lines) {
        const QString event = line["event"].toString();
        if (event == "Form1.Timer1Timer" || event == "Form1.Timer2Timer")
            endOfPlay = &line;
        shootoutTicks |= event == "Form1.Timer3Timer";
    }
    ASSERT_NE(endOfPlay, nullptr);
    EXPECT_EQ(text(*endOfPlay, "state.Form1.Label9"), "90");
    const auto [homeGoals, awayGoals] = homeAndAway(want["score"]);
    EXPECT_EQ(text(*endOfPlay, "state.Form1.Label7"), homeGoals);
    EXPECT_EQ(text(*endOfPlay, "state.Form1.Label8"), awayGoals);
    EXPECT_EQ(shootoutTicks, !want["shootout"].isNull());

    // "View Stats" was enabled, so the replay reached its end; no timer runs any more.
    const QJsonObject& last = lines.back();
    ASSERT_EQ(last["event"].toString(), "Form2.FormActivate");
    for (const char* timer : {"Timer1", "Timer2", "Timer3"})
        EXPECT_FALSE(support::at(last, std::string("state.Form1.") + timer + ".enabled").toBool())
            << timer;
    const std::string home = want["home"].toString().toStdString();
    const std::string away = want["away"].toString().toStdString();
    const auto [homeShown, awayShown] =
        want["shootout"].isNull() ? homeAndAway(want["score"]) : homeAndAway(want["shootout"]);
    EXPECT_EQ(text(last, "state.Form1.Label1"), home);
    EXPECT_EQ(text(last, "state.Form1.Label2"), away);
    EXPECT_EQ(text(last, "state.Form1.Label7"), homeShown);
    EXPECT_EQ(text(last, "state.Form1.Label8"), awayShown);
    EXPECT_EQ(text(last, "state.Form1.Label5"), eventList(want["home_events"]));
    EXPECT_EQ(text(last, "state.Form1.Label6"), eventList(want["away_events"]));

    EXPECT_TRUE(support::at(last, "state.Form2.visible").toBool());
    EXPECT_EQ(text(last, "state.Form2.Label1"), home);
    EXPECT_EQ(text(last, "state.Form2.Label2"), away);
    EXPECT_EQ(text(last, "state.Form2.Label3"), homeShown);
    EXPECT_EQ(text(last, "state.Form2.Label4"), awayShown);
    const std::pair<const char*, std::pair<const char*, const char*>> statistics[] = {
        {"shots_on_target", {"Label5", "Label6"}}, {"shots_off_target", {"Label7", "Label8"}},
        {"corners", {"Label13", "Label14"}},       {"fouls", {"Label15", "Label16"}},
        {"yellow_cards", {"Label9", "Label10"}},   {"red_cards", {"Label11", "Label12"}}};
    const QJsonObject cells = want["statistics"].toObject();
    for (const auto& [statistic, labels] : statistics) {
        SCOPED_TRACE(statistic);
        ASSERT_TRUE(cells.contains(statistic));
        const auto [homeCell, awayCell] = homeAndAway(cells[statistic]);
        EXPECT_EQ(text(last, std::string("state.Form2.") + labels.first), homeCell);
        EXPECT_EQ(text(last, std::string("state.Form2.") + labels.second), awayCell);
    }
}

INSTANTIATE_TEST_SUITE_P(Classic, Samples, testing::ValuesIn(samplesIn("sample-outcomes.json")),
                         testName);

INSTANTIATE_TEST_SUITE_P(PlayerTables, Samples,
                         testing::ValuesIn(samplesIn("sample-outcomes-player-tables.json")),
                         testName);

// What the outcome files do not state: a player-tables report is found by itself, compares
// substitution lines with the codes under its shots lines, has no footer, and stops play three
// lines before its shoot-out.
TEST(PlayerTablesSamples, CodesFooterAndTheStopBeforeTheShootout) {
    struct Case {
        const char* file;
        const char* homeCode;
        const char* awayCode;
        bool shootout;
    };
    const Case cases[] = {{"04-league-player-tables.txt", "sai", "bra", false},
                          {"05-cup-sudden-death-player-tables.txt", "qua", "lyd", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string err;
        int status = -1;
        const std::vector<QJsonObject> lines = replay(c.file, err, status);
        ASSERT_EQ(status, 0) << err;
        const QJsonObject* endOfPlay = nullptr;
        for (const QJsonObject& line : lines)
            if (line["event"] == "Form1.Timer1Timer" || line["event"] == "Form1.Timer2Timer")
                endOfPlay = &line;
        ASSERT_NE(endOfPlay, nullptr);
        EXPECT_EQ(text(*endOfPlay, "state.MatchState.HomeTeam"), c.homeCode);
        EXPECT_EQ(text(*endOfPlay, "state.MatchState.AwayTeam"), c.awayCode);
        EXPECT_EQ(text(*endOfPlay, "state.Form1.Label3"), "");
        EXPECT_EQ(support::at(*endOfPlay, "state.Form1.ShootoutMatch").toBool(), c.shootout);
        if (c.shootout) {
            EXPECT_EQ(support::at(*endOfPlay, "state.MatchState.LineCursor").toInt(),
                      support::at(*endOfPlay, "state.Form1.ShootoutStartLine").toInt() - 3);
        }
        EXPECT_EQ(text(*endOfPlay, "state.Form1.Label4"),
                  c.shootout ? "Full time whistle\n This one is going to penalties!"
                             : "Full time whistle");
    }
}

TEST(SampleOutcomes, EveryBundledSampleHasOneAndEveryOneHasItsSample) {
    std::set<std::string> stated;
    for (const char* file : {"sample-outcomes.json", "sample-outcomes-player-tables.json"})
        for (const Sample& s : samplesIn(file))
            EXPECT_TRUE(stated.insert(s.file).second) << s.file << " is stated twice";
    std::set<std::string> bundled;
    for (const QString& name : QDir(CORVANE_SAMPLES).entryList({"*.txt"}, QDir::Files))
        bundled.insert(name.toStdString());
    EXPECT_EQ(bundled, stated);
    EXPECT_GE(bundled.size(), 5u);
}

// The first 112 lines of a player-tables sample begin as that layout's report but do not end as
// one: the opening is refused with a box, not read by the classic layout.
TEST(PlayerTablesSamples, OneCutShortIsRefusedWithABox) {
    support::TempDir dir;
    const std::string whole =
        support::readFile(std::string(CORVANE_SAMPLES) + "/04-league-player-tables.txt");
    size_t at = 0;
    for (int line = 0; line < 112; ++line)
        at = whole.find('\n', at) + 1;
    const std::string report = dir.write("cut.txt", whole.substr(0, at));
    dir.write("open.script", "open " + report + "\npress SpeedButton2\n");
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(dir.path("")));
    p.start(CORVANE_EXE, {"--script", "open.script"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3); // the first activation, the opening, the press ignored
    const QJsonObject opened = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(opened["event"].toString(), "Form1.SpeedButton1Click");
    EXPECT_EQ(QJsonDocument::fromJson(lines[2]).object()["ignored"].toString(),
              "press SpeedButton2");
    const QJsonArray boxes = opened["boxes"].toArray();
    ASSERT_EQ(boxes.size(), 1);
    const QString box = boxes[0].toObject()["text"].toString();
    EXPECT_TRUE(box.startsWith("This report is cut short or changed: it has 112 lines.\n\nThe "
                               "report " +
                               QString::fromStdString(report) +
                               " begins as a report of the player-tables layout does"))
        << box.toStdString();
    EXPECT_EQ(boxes[0].toObject()["icon"].toString(), "error");
    // Nothing of the report is shown, and Kick Off is disabled: its press is ignored.
    EXPECT_EQ(text(opened, "state.Form1.Label1"), "");
}

} // namespace
