/*
 * Checks the scripted mode and the command line by what they write: JSON lines on standard output,
 * messages on standard error and the exit status. Some tests start the built executable through
 * runProgram; others hand script text to support::runScriptText and look at the same kinds of
 * result. Each recorded trace is read with readTrace and matched against a fresh run by
 * expectSameTrace, while the smaller tests pick single values out by path with support::at. The
 * first output line is the form's activation, so the result of a script's first command stands at
 * index 1.
 */
#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// What one finished run left behind. The lines are the standard output parsed as JSON, one object
// per non-blank line, and out keeps the same bytes unparsed. Both stay empty when the output was
// not kept.
struct ProgramRun {
    int status = -1;
    std::vector<QJsonObject> lines;
    std::string out;
    std::string err;
};

/// Runs the program itself, as a user or an outside test does.
ProgramRun runProgram(const QStringList& args, const QString& workingDir, bool keepOutput = true) {
    QProcess p;
    p.setWorkingDirectory(workingDir);
    // Must be set before start(). Otherwise QProcess would hold the whole output in memory, which
    // counts for a run that writes tens of thousands of lines.
    if (!keepOutput)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.start(CORVANE_EXE, args);
    // Ten minutes, in place of QProcess's default of 30 seconds, since a scripted run may play a
    // very long report.
    p.waitForFinished(600000);
    ProgramRun r;
    // A crash has no exit code of its own to report, so it becomes -1, which no test here expects.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    // The newline that ends the output leaves an empty last piece, which is passed over. A line
    // that is not a JSON object becomes an empty object and keeps its place, so it shows up as a
    // difference at that index and does not shift the lines after it.
    for (const QByteArray& line : QByteArray::fromStdString(r.out).split('\n'))
        if (!line.isEmpty())
            r.lines.push_back(QJsonDocument::fromJson(line).object());
    return r;
}

// Blank lines are dropped just as runProgram drops them, so that index i means the same line in
// the recorded trace and in the fresh one.
std::vector<QJsonObject> readTrace(const std::string& path) {
    std::vector<QJsonObject> lines;
    for (const QByteArray& line : QByteArray::fromStdString(support::readFile(path)).split('\n'))
        if (!line.isEmpty())
            lines.push_back(QJsonDocument::fromJson(line).object());
    return lines;
}

/// Compares two traces line by line, naming the first key that differs.
void expectSameTrace(const std::vector<QJsonObject>& expected,
                     const std::vector<QJsonObject>& actual) {
    // The credit line's wording is ours to choose.
    const std::vector<std::string> skipped = {"state.Form1.Label10"};
    // Only the common length is walked, so that a short trace is not read past its end; the
    // surplus is caught by the size check after the loop.
    const size_t n = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < n; ++i) {
        // The assertion leaves this helper at the first differing line, because one early slip
        // would make most later lines differ too. The size check below is then not reached, and
        // the caller carries on.
        const std::string d = support::firstDifference(expected[i], actual[i], skipped);
        ASSERT_TRUE(d.empty()) << "line " << i + 1 << " ("
                               << expected[i]["event"].toString().toStdString() << "): " << d;
    }
    // Reached when all paired lines agree: a trace that merely stops early or runs on too long
    // fails here.
    EXPECT_EQ(actual.size(), expected.size());
}

class Examples : public testing::TestWithParam<const char*> {};

// Runs with the example's folder as working directory, so the bare file names on the command line
// are found there. The error output must be empty as well: a new warning fails this test even when
// the trace is right.
TEST_P(Examples, TheProgramWritesTheExpectedTrace) {
    const QString dir = QString(CORVANE_FIXTURES) + "/" + GetParam();
    const ProgramRun r =
        runProgram({"--script", "script.txt", "--dictionary", "userdict.stat"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    expectSameTrace(readTrace(dir.toStdString() + "/trace.jsonl"), r.lines);
}

// Each name is a folder under the fixtures that holds script.txt, userdict.stat and trace.jsonl. A
// new example needs the folder and its name here.
INSTANTIATE_TEST_SUITE_P(Script, Examples, testing::Values("first-match", "penalties"));

TEST(ScriptGolden, ShortScriptsOverTheBundledSamples) {
    for (const char* name : {"basics", "missing-dictionary"}) {
        SCOPED_TRACE(name);
        const QString goldens = QString(CORVANE_FIXTURES) + "/goldens/";
        QStringList args = {"--script", goldens + name + ".script"};
        // A dictionary that does not exist is no fatal error: the run must still end with status 0
        // and write the recorded trace.
        if (std::string(name) == "missing-dictionary")
            args << "--dictionary"
                 << "no/such/userdict.stat";
        else
            args << "--dictionary"
                 << "samples/userdict.stat";
        // Started from the folder above the samples, so that the relative path
        // samples/userdict.stat resolves.
        const ProgramRun r = runProgram(args, QString(CORVANE_SAMPLES) + "/..");
        EXPECT_EQ(r.status, 0);
        expectSameTrace(readTrace(goldens.toStdString() + name + ".jsonl"), r.lines);
    }
}

TEST(ScriptMode, DumpHoldsThePhraseListsAndTheLineStores) {
    support::TempDir dir;
    const std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    const std::string report = dir.write("r.txt", support::buildReport({}));
    const auto r = support::runScriptText("open " + report + "\ndump\n", dictionary);
    // Three lines: the activation, the opening of the report and the dump, which is why the dump
    // is taken from index 2.
    ASSERT_EQ(r.lines.size(), 3u);
    const QJsonObject& dump = r.lines[2];
    EXPECT_EQ(dump["event"].toString(), "dump");
    EXPECT_FALSE(dump.contains("paints"));
    const QJsonArray goals = support::at(dump, "state.PhraseLists.GoalPhrases").toArray();
    // A phrase list is written with all its 20 slots, the unfilled ones as empty strings: slot 0
    // holds the phrase and slot 1 is empty. The size is asserted first because the entries are
    // then read by index.
    ASSERT_EQ(goals.size(), 20);
    EXPECT_EQ(goals[0].toString(), "GOAL!");
    EXPECT_EQ(goals[1].toString(), "");
    EXPECT_EQ(support::at(dump, "state.PhraseLists").toObject().size(), 12);
    // The exact counts here and below belong to the default report of support::buildReport and to
    // the test dictionary, so a change to either may call for new numbers.
    EXPECT_EQ(support::at(dump, "state.ListBox1").toArray().size(), 112);
    EXPECT_EQ(support::at(dump, "state.ListBox2").toArray()[0].toString(), "Team Names");
    EXPECT_EQ(support::at(dump, "state.ListBox3").toArray()[0].toString(), "A_Home01        squad");
    EXPECT_EQ(support::at(dump, "state.ListBox5").toArray().size(), 12);
    EXPECT_EQ(support::at(dump, "state.MatchState.LineCursor").toInt(), 28);
}

TEST(ScriptMode, SingleByteTextIsWrittenAsLatin1Characters) {
    support::TempDir dir;
    const std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    support::TestReport layout;
    layout.homeTeam = "Caf\xE9";
    const std::string report = dir.write("r.txt", support::buildReport(layout));
    const auto r = support::runScriptText("open " + report + "\n", dictionary);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(support::at(r.lines[1], "state.Form1.Label1").toString(), QString::fromUtf8("Café"));
    EXPECT_NE(r.out.find("\"Caf\xC3\xA9\""), std::string::npos);
}

// The trace takes each byte of a caption for one character, whatever encoding the report is in.
// The name here has 9 bytes, so 9 characters are expected, with C3 and A9 as two separate ones,
// although the window shows 8.
TEST(ScriptMode, AUtf8ReportIsStillWrittenByteByByte) {
    support::TempDir dir;
    const std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    support::TestReport layout;
    layout.homeTeam = "Atl\xC3\xA9tico"; // UTF-8: the window shows "Atlético"
    const std::string report = dir.write("r.txt", support::buildReport(layout));
    const auto r = support::runScriptText("open " + report + "\n", dictionary);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(support::at(r.lines[1], "state.Form1.Label1").toString(),
              QString::fromLatin1("Atl\xC3\xA9tico"));
}

TEST(ScriptMode, WaitDeliversATickDueAtItsEndAndAFlashRunsPastIt) {
    const std::string dir = std::string(CORVANE_FIXTURES) + "/first-match/";
    // The first wait ends at 1000 and the second aims for 2800, but the flash begun by the tick at
    // 2800 carries the clock on to 4100. The dump does not deliver the overdue tick; the closing
    // wait of 0 does.
    const auto r = support::runScriptText("open " + dir +
                                              "report.txt\npress SpeedButton2\nwait 1000\n"
                                              "wait 1800\ndump\nwait 0\n",
                                          dir + "userdict.stat");
    ASSERT_EQ(r.status, 0);
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& line : r.lines)
        seen.emplace_back(line["event"].toString().toStdString(), line["t"].toInt());
    // Compared as a whole, so an extra, missing or reordered event fails as surely as a wrong
    // time.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Form1.FormActivate", 0},
        {"Form1.SpeedButton1Click", 0},
        {"Form1.SpeedButton2Click", 0},
        {"Form1.Timer1Timer", 1000}, // due exactly at the end of the wait
        {"Form1.Timer1Timer", 1900},
        {"Form1.Timer1Timer", 2800}, // the booking flashes until 4100
        {"dump", 4100},              // the clock stands where the flash left it
        {"Form1.Timer1Timer", 4100}, // the tick due at 3700 comes when the flash has ended
    };
    EXPECT_EQ(seen, expected);
}

TEST(ScriptMode, IgnoredActionsWriteTheCommandAsWritten) {
    support::TempDir dir;
    const std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    const auto r = support::runScriptText("press SpeedButton2\nslider 2\npress Form2.SpeedButton1\n"
                                          "press SpeedButton3\nslider 3\n",
                                          dictionary);
    ASSERT_EQ(r.lines.size(), 6u);
    // No report has been opened, so none of these has anything to act on, and slider 2 changes
    // nothing. The commands are valid all the same: each still gets a line of its own, and the run
    // goes on to the slider move that does take effect.
    const char* ignored[] = {"press SpeedButton2", "slider 2", "press Form2.SpeedButton1",
                             "press SpeedButton3"};
    // Index 0 is the activation, so command i is answered on line i + 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.lines[static_cast<size_t>(i) + 1]["ignored"].toString().toStdString(),
                  ignored[i]);
        EXPECT_FALSE(r.lines[static_cast<size_t>(i) + 1].contains("state"));
    }
    EXPECT_EQ(r.lines[5]["event"].toString(), "Form1.TrackBar1Change");
    EXPECT_EQ(support::at(r.lines[5], "state.Form1.TrackBar1.hint").toString(), "Fast");
}

// The second press must leave no line at all, not even an ignored one: two lines are the
// activation and the exit.
TEST(ScriptMode, ExitEndsTheRunAfterItsLine) {
    support::TempDir dir;
    const auto r = support::runScriptText("press SpeedButton4\npress Label11\n",
                                          dir.write("userdict.stat", support::TestDictionary));
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1]["event"].toString(), "Form1.SpeedButton4Click");
    EXPECT_FALSE(support::at(r.lines[1], "state.Form1.visible").toBool());
}

TEST(ScriptMode, BadScriptsStopBeforeAnythingIsDone) {
    const std::pair<const char*, int> cases[] = {
        {"dump\n\n  \n# note\nbogus\n", 5},
        {"wait x\n", 1},
        {"wait\n", 1},
        {"wait -5\n", 1},
        {"slider 5\n", 1},
        {"slider 12\n", 1},
        {"press Label4\n", 1},
        {"press\n", 1},
        {"open-cancel now\n", 1},
        {"dump\r\nrun 5\r\n", 2},
        {"open\n", 1},
        {"screenshot Form3 x.png\n", 1},
        {"screenshot Form1\n", 1},
        {"Dump\n", 1},
    };
    support::TempDir dir;
    const std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    for (const auto& [script, line] : cases) {
        SCOPED_TRACE(script);
        const auto r = support::runScriptText(script, dictionary);
        EXPECT_EQ(r.status, 2);
        // Holds even where a valid dump comes before the bad line: the whole script is checked
        // before its first command is carried out.
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(":" + std::to_string(line) + ":"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
}

TEST(ScriptMode, CommandLineErrorsHelpAndVersion) {
    const QString here = QDir::currentPath();
    // Missing values, repeated options, surplus arguments and modes that exclude each other all
    // end alike: status 2, one line on standard error and nothing on standard output.
    for (const QStringList& args : {QStringList{"--bogus"},
                                    QStringList{"--dictionary"},
                                    QStringList{"--script"},
                                    QStringList{"a.txt", "b.txt"},
                                    QStringList{"--script", "s", "r.txt"},
                                    QStringList{"--script", "/no/such/script"},
                                    QStringList{"--summary"},
                                    QStringList{"--json", "r.txt"},
                                    QStringList{"--tty"},
                                    QStringList{"--tty", "a", "b"},
                                    QStringList{"--summary", "--tty", "r.txt"},
                                    QStringList{"--summary", "--summary", "a"},
                                    QStringList{"--script", "s", "--summary", "r.txt"},
                                    QStringList{"--html"},
                                    QStringList{"--html", "a", "b"},
                                    QStringList{"-o", "x", "r.txt"},
                                    QStringList{"--html", "--summary", "r.txt"},
                                    QStringList{"--html", "r.txt", "-o"},
                                    QStringList{"--html", "r.txt", "-o", "x", "--output", "y"},
                                    QStringList{"--round"},
                                    QStringList{"--round", "d", "r.txt"},
                                    QStringList{"--round", "d", "--round", "e"},
                                    QStringList{"--summary", "--round", "d", "r.txt"},
                                    QStringList{"--html", "--round", "d", "r.txt"}}) {
        const ProgramRun r = runProgram(args, here);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    const ProgramRun help = runProgram({"--help"}, here);
    EXPECT_EQ(help.status, 0);
    for (const char* form : {"--script FILE", "--summary [--json] REPORT...", "--tty REPORT",
                             "--html REPORT... [-o PATH]", "--web-app FOLDER", "--round DIR"})
        EXPECT_NE(help.out.find(form), std::string::npos) << form;
    const ProgramRun version = runProgram({"--version"}, here);
    EXPECT_EQ(version.status, 0);
    // Asks for position 0, so the output must begin with the program's name; the version after it
    // is left open.
    EXPECT_EQ(version.out.rfind("corvane ", 0), 0u);
}

TEST(ScriptMode, ARunThatDoesNotEndWithin24HoursStopsWithStatus3) {
    // At "Very Slow" a tick every 2.5 s: 24 hours hold 34 560 of them.
    support::TempDir dir;
    support::TestReport layout;
    // More lines than fit into the day: 36000 ticks of 2.5 s are 90 000 s, or 25 hours, so the
    // limit is met before the report ends.
    layout.commentary.assign(36000, support::plainLine("The ball is worked across the back."));
    layout.lineEnd = "\n";
    const std::string report = dir.write("long.txt", support::buildReport(layout));
    dir.write("userdict.stat", support::TestDictionary);
    dir.write("s.txt", "open long.txt\nslider 0\npress SpeedButton2\nrun\ndump\n");
    // The output is thrown away, as it would hold a line for each tick; status and error output
    // are all that is checked.
    const ProgramRun r = runProgram({"--script", "s.txt", "--dictionary", "userdict.stat"},
                                    QString::fromStdString(dir.path("")), false);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(ScriptMode, ScreenshotsAreTransparentOutsideTheOutline) {
    support::TempDir dir;
    const std::string shot = dir.path("main.png");
    const auto r = support::runScriptText("screenshot Form1 " + shot + "\nscreenshot Form2 " +
                                              dir.path("stats.png") + "\n",
                                          dir.write("userdict.stat", support::TestDictionary));
    ASSERT_EQ(r.status, 0);
    const QImage image(QString::fromStdString(shot));
    // Asserted before any pixel is read, because an image that failed to load has no size and no
    // valid pixels.
    ASSERT_EQ(image.size(), QSize(635, 350));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(76, 10)), 255); // the stone frame, with no hole through it
    EXPECT_EQ(qAlpha(image.pixel(320, 200)), 255);
    EXPECT_EQ(QImage(QString::fromStdString(dir.path("stats.png"))).size(), QSize(289, 231));
}

// Skipping to the next goal ends each goal exactly where playing at speed ends it: the same
// entries, score, minute and place in the report, with no wait or flash on the way.
TEST(ScriptMode, SkippingToTheNextGoalEndsEachGoalAsPlayingAtSpeedDoes) {
    const std::string dir = std::string(CORVANE_FIXTURES) + "/first-match/";
    const std::string open = "open " + dir + "report.txt\npress SpeedButton2\n";
    const auto played =
        support::runScriptText(open + "run\npress SpeedButton2\nrun\n", dir + "userdict.stat");
    // Five presses of SkipToGoal, three of which act. The waits let some lines play at normal
    // speed first, so that skips start from the middle of play. The last two presses come after
    // the end.
    const auto skipped = support::runScriptText(
        open + "wait 1000\npress SkipToGoal\nwait 3000\npress SkipToGoal\nrun\n"
               "press SpeedButton2\nwait 1000\npress SkipToGoal\nrun\npress SkipToGoal\n"
               "press SkipToGoal\nrun\n",
        dir + "userdict.stat");
    ASSERT_EQ(played.status, 0);
    ASSERT_EQ(skipped.status, 0) << skipped.err;

    // The state after each tick that presented a goal, in order.
    const auto goals = [](const support::ScriptResult& r) {
        // Takes timer ticks alone: a skip stops short of the goal and leaves it to an ordinary
        // tick. If a skip presented the goal itself, that goal would be missing here and the
        // counts below would differ.
        std::vector<QJsonObject> found;
        for (const QJsonObject& line : r.lines)
            if (line["event"].toString() == "Form1.Timer1Timer" &&
                support::at(line, "state.LineFlags.IsGoal").toBool())
                found.push_back(line);
        return found;
    };
    const auto atSpeed = goals(played);
    const auto afterSkips = goals(skipped);
    ASSERT_EQ(atSpeed.size(), 3u);
    ASSERT_EQ(afterSkips.size(), atSpeed.size());
    for (size_t i = 0; i < atSpeed.size(); ++i) {
        SCOPED_TRACE("goal " + std::to_string(i + 1));
        for (const char* key : {"state.Form1.Label5", "state.Form1.Label6", "state.Form1.Label7",
                                "state.Form1.Label8", "state.Form1.Label9",
                                "state.MatchState.LineCursor", "state.MatchState.HomeGoals",
                                "state.MatchState.AwayGoals", "state.MatchState.PlayerToken"})
            EXPECT_EQ(support::at(afterSkips[i], key), support::at(atSpeed[i], key)) << key;
        // The goal itself is presented as play presents it: its flash included.
        EXPECT_EQ(afterSkips[i]["paints"].toArray().size(), atSpeed[i]["paints"].toArray().size());
    }
    // A skip shows the lines it passes, but waits for nothing and flashes nothing.
    int skips = 0;
    // Each paint recorded during a skip must be free of a sleep and in the one plain colour, so a
    // flash in another colour or a pause between lines fails.
    for (const QJsonObject& line : skipped.lines) {
        if (line["event"].toString() != "Form1.SkipToGoal")
            continue;
        ++skips;
        for (const QJsonValue& paint : line["paints"].toArray()) {
            EXPECT_FALSE(paint.toObject().contains("sleep"));
            EXPECT_EQ(paint.toObject()["color"].toString(), "#c0c0c0");
        }
    }
    EXPECT_EQ(skips, 3);
    // After play there is nothing to skip: the presses are ignored.
    EXPECT_EQ(skipped.lines.back()["ignored"].toString(), "press SkipToGoal");
    // The end is the same too.
    const auto lastState = [](const support::ScriptResult& r) {
        // Searched from the back, because the skipped run ends with ignored presses, whose lines
        // carry no state.
        for (auto line = r.lines.rbegin(); line != r.lines.rend(); ++line)
            if (line->contains("state"))
                return support::at(*line, "state.Form1");
        return QJsonValue();
    };
    EXPECT_EQ(lastState(skipped), lastState(played));
}

} // namespace
