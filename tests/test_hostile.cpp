/*
 * Feeds the program files and surroundings it can't count on being well formed: pipes and folders,
 * random bytes, huge reports, odd dictionaries, little memory and read-only folders. The tests
 * check that a bad report gives one message box and a good one still opens after it, or that a
 * replay comes to an end with its timers off. Most drive the forms within the test process. The
 * last two start the executable as a process of its own, since a memory limit, an environment and
 * a working folder belong to a whole process.
 */
#include "TestSupport.h"
#include "TextHelpers.h"

#include "match/MatchState.h"
#include "platform/Timer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include "match/Match.h"
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Plays a whole replay as a user would: "Kick Off", then "Continue" after
/// every stop, then the statistics and back. False when a timer stays on.
bool replayToTheEnd(support::TestProgram& prog) {
    TForm1& f = prog.f1();
    // The bound of one press per report line plus ten ends the loop even if the button never goes
    // disabled, so a replay that makes no progress fails instead of hanging.
    for (long long i = 0; i < f.match().reportLines().count() + 10 && f.SpeedButton2->isEnabled();
         ++i) {
        f.SpeedButton2->press();
        if (!prog.run())
            return false;
    }
    // The statistics are visited only if the replay left their button enabled; a report without
    // them can still pass.
    if (f.SpeedButton3->isEnabled()) {
        f.SpeedButton3->press();
        prog.f2().SpeedButton1->press();
    }
    return !f.Timer1->enabled() && !f.Timer2->enabled() && !f.Timer3->enabled();
}

std::string sample(const char* name) {
    return std::string(CORVANE_SAMPLES) + "/" + name;
}

// The order of the members matters: dictionaryPath is written from dictionary into dir, so both
// must be initialised before it.
struct Hostile : testing::Test {
    support::TempDir dir;
    std::string dictionary = support::readFile(sample("userdict.stat"));
    std::string dictionaryPath = dir.write("userdict.stat", dictionary);

    /// Opens `path` and then, to show the program goes on, a good report.
    std::vector<support::Box> openThenGoOn(support::TestProgram& prog, const std::string& path) {
        prog.open(path);
        // Kept before the good report opens, so the caller sees just the boxes that `path` gave
        // rise to.
        const auto boxes = prog.boxes();
        prog.open(sample("01-derby-decided-in-play.txt"));
        EXPECT_EQ(prog.f1().Label1->caption(), "NGR");
        EXPECT_TRUE(prog.f1().SpeedButton2->isEnabled());
        return boxes;
    }
};

TEST_F(Hostile, FilesThatAreNoRegularFilesAreRefusedWithoutBlocking) {
    // Nobody writes to this pipe, so a plain blocking open for reading would wait forever.
    // /dev/zero below is the opposite case: it opens at once but never reaches an end.
    const std::string fifo = dir.path("pipe.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::mkdir(dir.path("folder.txt").c_str(), 0700);
    for (const std::string& path :
         {dir.path("missing.txt"), dir.path("folder.txt"), fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        support::TestProgram prog(dictionaryPath);
        const auto boxes = openThenGoOn(prog, path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Cannot open file " + path + ".");
    }
}

TEST_F(Hostile, BadReportsGiveTheListErrorAndTheProgramGoesOn) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string binary(4096, '\0');
    for (char& c : binary)
        c = static_cast<char>(random() % 256);
    // Puts a NUL near the start whatever the generator gave, so the case lives up to its name.
    binary[100] = '\0';
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"binary bytes with an early NUL", binary},
        {"one 10 MB line", std::string(10 * 1024 * 1024, 'x')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        support::TestProgram prog(dictionaryPath);
        const auto boxes = openThenGoOn(prog, dir.write("bad.txt", bytes));
        ASSERT_EQ(boxes.size(), 1u);
        // rfind with position 0 tests for a prefix. The minus sign is part of it, so the index
        // must be negative, but its value is left open.
        EXPECT_EQ(boxes[0].text.rfind("List index out of bounds (-", 0), 0u) << boxes[0].text;
    }
}

TEST_F(Hostile, TenMillionShortLinesOpen) {
    std::string text;
    // Each line takes three bytes, so 40 million bytes hold the 30 million without the string
    // growing on the way.
    text.reserve(10'000'000 * 4);
    for (int i = 0; i < 10'000'000; ++i)
        text += "ab\n";
    support::TestProgram prog(dictionaryPath);
    prog.open(dir.write("many.txt", text));
    EXPECT_TRUE(prog.boxes().empty());
    // The newline after the last "ab" must not count as one more, empty line.
    EXPECT_EQ(prog.match().reportLines().count(), 10'000'000);
    EXPECT_TRUE(prog.f1().SpeedButton2->isEnabled());
}

// Drops each carriage return and puts `end` in place of each newline, so both "a\nb" and "a\r\nb"
// become "a\rb" when `end` is "\r".
std::string withLineEnds(const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text)
        if (c == '\n')
            out += end;
        else if (c != '\r')
            out += c;
    return out;
}

/// The whole state at the end of a replay, as script mode writes it.
QJsonObject finalState(const std::string& script, const std::string& dictionaryPath) {
    const auto r = support::runScriptText(script, dictionaryPath);
    EXPECT_EQ(r.status, 0) << r.err;
    // EXPECT_EQ lets the function go on after a failure, and back() on an empty list is undefined,
    // so no output gives an empty object.
    return r.lines.empty() ? QJsonObject() : r.lines.back();
}

TEST_F(Hostile, CarriageReturnLineEndsReplayAsAnyOther) {
    const std::string original = support::readFile(sample("02-cup-tie-penalties.txt"));
    // Button and run come twice because this sample stops at half time and needs a second press to
    // go on.
    const std::string script =
        "open %s\nslider 4\npress SpeedButton2\nrun\npress SpeedButton2\nrun\ndump\n";
    // Works on a copy, so the template keeps its %s for the next path.
    auto scriptFor = [&](const std::string& path) {
        std::string s = script;
        return s.replace(s.find("%s"), 2, path);
    };
    const QJsonObject expected =
        finalState(scriptFor(sample("02-cup-tie-penalties.txt")), dictionaryPath);
    const QJsonObject crOnly =
        finalState(scriptFor(dir.write("cr.txt", withLineEnds(original, "\r"))), dictionaryPath);
    EXPECT_EQ(support::firstDifference(expected["state"], crOnly["state"]), "");
    // Two replays that both came to nothing would compare equal as well, so these lines check that
    // the second left something on show.
    EXPECT_EQ(support::at(crOnly, "state.Form1.Timer3.enabled").toBool(), false);
    EXPECT_FALSE(support::at(crOnly, "state.Form1.Label7").toString().isEmpty());
}

TEST_F(Hostile, HighBytesAndMarkupShowLiterally) {
    support::TestReport layout;
    layout.homeTeam = "\xC0\xFF\x80";
    // Rich text handling would lose the tags and turn &amp; into &, and shortcut handling would
    // swallow one of the two ampersands. The caption has to come through byte for byte.
    layout.commentary = {support::minuteLine(
        3, "HAW", "<b>bold</b> <img src=x.png> && &amp; \x93quoted\x94 \xE9\xFF")};
    support::TestProgram prog(dir.write("d.stat", support::TestDictionary));
    prog.open(dir.write("r.txt", support::buildReport(layout)));
    prog.f1().SpeedButton2->press();
    prog.wait(1000);
    EXPECT_EQ(prog.f1().Label1->caption(), "\xC0\xFF\x80");
    const auto ticks = prog.runsOf("Form1.Timer1Timer");
    // These two assertions guard the indexing below, which looks at the first paint of the first
    // tick.
    ASSERT_FALSE(ticks.empty());
    ASSERT_FALSE(ticks[0].paints.empty());
    EXPECT_EQ(ticks[0].paints[0].caption,
              "<b>bold</b> <img src=x.png> && &amp; \x93quoted\x94 \xE9\xFF");
    EXPECT_TRUE(prog.boxes().empty());
}

TEST_F(Hostile, HighBytesEverywhereOpenAndReplay) {
    std::mt19937 random(1999);
    std::string text;
    for (int line = 0; line < 200; ++line) {
        // Gives 0x80 to 0xFF, so no byte can be a line break, a space, a digit or a letter of an
        // ASCII phrase.
        for (int i = 0; i < 60; ++i)
            text += static_cast<char>(0x80 + random() % 0x80);
        text += "\r\n";
    }
    support::TestProgram prog(dir.write("d.stat", support::TestDictionary));
    prog.open(dir.write("high.txt", text));
    EXPECT_TRUE(prog.boxes().empty());
    EXPECT_EQ(prog.f1().Label1->caption(),
              std::string(prog.match().reportLines().line(160)).substr(20, 25));
    EXPECT_TRUE(replayToTheEnd(prog));
}

TEST_F(Hostile, StrangeDictionariesStillEndTheReplay) {
    std::vector<std::string> twenty, twentyOne, empty(12, "");
    // Builds twelve lines of 21 phrases, zz0_0 to zz0_20 for the first, behind 18 spaces. Cutting
    // at the last colon drops the phrase ending in _20 and leaves the list of twenty.
    for (int k = 0; k < 12; ++k) {
        std::string phrases;
        for (int p = 0; p < 21; ++p)
            phrases +=
                (p ? ":" : "") + std::string("zz") + std::to_string(k) + "_" + std::to_string(p);
        const std::string head(18, ' ');
        twentyOne.push_back(head + phrases);
        twenty.push_back(head + phrases.substr(0, phrases.rfind(':')));
    }
    for (const auto& lines : {empty, twenty, twentyOne}) {
        support::TestProgram prog(dir.write("strange.stat", support::joined(lines, "\n")));
        prog.open(sample("01-derby-decided-in-play.txt"));
        ASSERT_TRUE(prog.f1().SpeedButton2->isEnabled());
        EXPECT_TRUE(replayToTheEnd(prog));
        // Index 19 is the twentieth phrase, whose number is 19. It may be empty, as with the blank
        // dictionary, but a twenty-first phrase must not push it out.
        for (const auto& list : prog.match().state().PhraseLists)
            EXPECT_TRUE(list[19].empty() || list[19].find("_19") != std::string::npos);
    }
}

TEST_F(Hostile, AReportWhoseEveryLineHoldsEveryPhraseEnds) {
    // One line carries goal, half time, full time, penalties and the rest together, so whichever
    // is looked for is found on each line. The replay still has to reach an end, though the signs
    // contradict one another and the minute stays at 5.
    std::string everything = "GOAL! Substitution: Half time Min. Match over Full time! PENALTIES "
                             "wins on penalties Venue booked sent off 1-0 A_Home01 a_Away01";
    std::string report;
    for (int i = 0; i < 200; ++i)
        report += "Min.  5 :(HAW) " + everything + "\n";
    support::TestProgram prog(dir.write("d.stat", support::TestDictionary));
    prog.open(dir.write("all.txt", report));
    EXPECT_TRUE(replayToTheEnd(prog));
    EXPECT_TRUE(prog.f1().SpeedButton3->isEnabled());
}

TEST_F(Hostile, OutOfMemoryIsShownAndTheProgramGoesOn) {
    // Sanitized builds cannot run under a lowered address-space limit; .ci/run
    // hands over the plain build of the program for this test.
    const QByteArray plain = qgetenv("CORVANE_PLAIN_EXE");
    if (plain.isEmpty())
        GTEST_SKIP() << "CORVANE_PLAIN_EXE is not set (.ci/run sets it)";
    const std::string huge = dir.path("huge.txt");
    // The file is 3 GiB and the limit below 2 GiB, so its content can't fit into the child's
    // address space.
    ASSERT_EQ(::truncate(dir.write("huge.txt", "").c_str(), 3LL << 30), 0)
        << huge; // sparse: no disk used
    dir.write("s.txt", "open " + huge + "\nopen " + sample("01-derby-decided-in-play.txt") + "\n");
    QProcess p;
    // Runs in the child between fork and exec, so the limit binds the program under test and
    // leaves this process alone.
    p.setChildProcessModifier([] {
        const rlimit limit{2LL << 30, 2LL << 30};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    p.start(QString::fromLocal8Bit(plain),
            {"--script", QString::fromStdString(dir.path("s.txt")), "--dictionary",
             QString::fromStdString(dictionaryPath)});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    // The checks below read lines[1] for the huge report and lines[2] for the good one opened
    // after it.
    ASSERT_GE(lines.size(), 3);
    // The output is JSON, where a line break in the message appears as a backslash and an n, hence
    // the doubled backslashes.
    EXPECT_TRUE(lines[1].contains("\"text\": \"Out of memory.\\n\\nThe report " +
                                  QByteArray::fromStdString(huge) +
                                  " is too large for the memory available."))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains("\"Label1\": \"NGR\"")) << lines[2].toStdString();
}

/// Every file under a folder with its size and modification time.
std::map<QString, QString> snapshotOf(const QString& folder) {
    std::map<QString, QString> files;
    // Folders are listed along with files. A file made and deleted again between two snapshots
    // still shows, because it changes its folder's modification time.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files[info.filePath()] =
            QString::number(info.size()) + "@" + info.lastModified().toString(Qt::ISODateWithMs);
    }
    return files;
}

TEST_F(Hostile, AWholeReplayWritesNoFile) {
    // A program folder of its own, and empty home and XDG folders, all read-only.
    const QString program = QString::fromStdString(dir.path("program"));
    const QString home = QString::fromStdString(dir.path("home"));
    QDir().mkpath(program);
    QDir().mkpath(home + "/config");
    QDir().mkpath(home + "/cache");
    QDir().mkpath(home + "/data");
    QDir().mkpath(home + "/runtime");
    // The program runs from a copy with the dictionary beside it, and no --dictionary is passed
    // below, so whatever it might write next to itself would land in the watched tree.
    ASSERT_TRUE(QFile::copy(CORVANE_EXE, program + "/corvane"));
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(sample("userdict.stat")), program + "/userdict.stat"));
    const std::string work = dir.path("work");
    QDir().mkpath(QString::fromStdString(work));
    // The script lies in a folder of its own, outside the tree that is compared.
    support::TempDir scripts;
    const std::string script =
        scripts.write("s.txt", "open " + sample("02-cup-tie-penalties.txt") +
                                   "\npress SpeedButton2\nrun\npress SpeedButton2\nrun\n"
                                   "press SpeedButton3\npress Form2.SpeedButton1\npress Label11\n"
                                   "press SpeedButton4\n");
    // 0500 allows listing and entering but not creating entries. Root isn't held back by it, so
    // the comparison of snapshots is needed as well.
    for (const QString& f : {program, home, home + "/config", home + "/cache", home + "/data",
                             home + "/runtime", QString::fromStdString(work)})
        ::chmod(f.toLocal8Bit().constData(), 0500);
    const auto before = snapshotOf(QString::fromStdString(dir.path("")));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Home and the XDG folders all point into the watched tree, so settings or caches saved there
    // would show up in the second snapshot.
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_CACHE_HOME", home + "/cache");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_RUNTIME_DIR", home + "/runtime");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(work));
    p.start(program + "/corvane", {"--script", QString::fromStdString(script)});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // This is the click of the script's last command. Seeing it proves the replay went all the
    // way, so an unchanged tree isn't just the result of stopping early.
    EXPECT_TRUE(p.readAllStandardOutput().contains("\"Form1.SpeedButton4Click\""));
    EXPECT_EQ(snapshotOf(QString::fromStdString(dir.path(""))), before);
    // Entries can be deleted only from a folder with write permission, so it is given back for the
    // clearing up.
    for (const QString& f : {program, home, home + "/config", home + "/cache", home + "/data",
                             home + "/runtime", QString::fromStdString(work)})
        ::chmod(f.toLocal8Bit().constData(), 0700);
}

} // namespace
