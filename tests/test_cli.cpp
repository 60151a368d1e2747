// corvane-cli as a user runs it: the modes without a window, from a program that links no Qt,
// giving the bytes the desktop program gives.

#include "MatchSupport.h"
#include "TextHelpers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The status stays -1 when popen fails or the shell does not exit normally. No real exit status
// can be -1, as they run from 0 to 255.
struct Ran {
    int status = -1;
    std::string out; // standard output, then standard error
};

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so each
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An
// empty word becomes '' and still counts as an argument.
std::string quoted(const std::string& word) {
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a program with its words, standard input from /dev/null.
Ran run(const std::string& exe, const std::vector<std::string>& args, bool withErrors = false) {
    std::string command = quoted(exe);
    for (const std::string& a : args)
        command += " " + quoted(a);
    // Standard output is already the pipe, so 2>&1 sends the errors there too. Without them, the
    // result holds standard output alone.
    command += withErrors ? " </dev/null 2>&1" : " </dev/null 2>/dev/null";
    Ran r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 65536> buffer;
    // Reads to the end of the output before pclose, so that a program with much to say does not
    // block on a full pipe. Appending by count keeps zero bytes as well.
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code, and WEXITSTATUS means something only after a
    // normal exit. A program the shell cannot find gives 127.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

Ran cli(const std::vector<std::string>& args, bool withErrors = false) {
    return run(CORVANE_CLI_EXE, args, withErrors);
}

std::vector<std::string> reports() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(CORVANE_SAMPLES))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "README.md")
            found.push_back(entry.path().string());
    for (const char* fixture : {"first-match", "penalties"})
        found.push_back(std::string(CORVANE_FIXTURES) + "/" + fixture + "/report.txt");
    // A directory is listed in no set order. Sorting gives each run the same sequence and the same
    // first report, which the layout comparison below uses.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(CliProgram, ShowsItsModesAndRefusesThoseThatNeedAWindow) {
    const Ran help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // help begins with the usage line.
    EXPECT_EQ(
        help.out.rfind("Usage: corvane-cli [--layout FORMAT] [--dictionary DICT] --summary", 0), 0u)
        << help.out;
    for (const char* mode :
         {"--summary REPORT...", "--tty REPORT", "--html REPORT...", "--web-app FOLDER"})
        EXPECT_NE(help.out.find(mode), std::string::npos) << mode;
    EXPECT_EQ(help.out.find("--script"), std::string::npos);
    EXPECT_EQ(help.out.find("main window"), std::string::npos);

    EXPECT_EQ(cli({"--version"}).out, "corvane-cli 1.0.0\n");
    // No words at all, a bare report and a script are all refused alike. The refusal may be on
    // standard error, hence the second argument.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"report.txt"}, {"--script", "x.script"}}) {
        const Ran r = cli(args, true);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find("corvane-cli: this program has no windows"), std::string::npos)
            << r.out;
    }
    const Ran unknown = cli({"--sumary", "x"}, true);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.out.find("(try corvane-cli --help)"), std::string::npos) << unknown.out;
}

TEST(CliProgram, ReplaysEverySampleToItsOutcome) {
    int checked = 0;
    for (const char* file : {"sample-outcomes.json", "sample-outcomes-player-tables.json"}) {
        // Each key is the name of a file in the samples folder, and its value holds the score and
        // the events that the summary must show.
        const support::Json outcomes =
            support::parseJson(support::readFile(std::string(CORVANE_FIXTURES) + "/" + file));
        for (const auto& [name, want] : outcomes.object) {
            SCOPED_TRACE(name);
            const Ran r = cli({"--summary", std::string(CORVANE_SAMPLES) + "/" + name});
            ASSERT_EQ(r.status, 0) << r.out;
            std::string score;
            // The last line that starts with the score label wins. The label is 8 characters long,
            // so from "  score 2 1" the words read below are "2" and "1", compared as text.
            for (const std::string& line : support::splitLines(r.out))
                if (line.rfind("  score ", 0) == 0)
                    score = line;
            std::istringstream words(score.substr(8));
            std::string home, away;
            words >> home >> away;
            EXPECT_EQ(home, want["score"][0].text);
            EXPECT_EQ(away, want["score"][1].text);
            // An event may stand anywhere in the output: neither its line nor its order is
            // checked.
            for (const char* side : {"home_events", "away_events"})
                for (const support::Json& entry : want[side].array)
                    EXPECT_NE(r.out.find(entry.text), std::string::npos) << entry.text;
            ++checked;
        }
    }
    // Keeps the test from passing because the outcome files list few samples or none.
    EXPECT_GE(checked, 6);
}

// Asks the dynamic loader's own list, which also names libraries that are pulled in by other
// libraries.
TEST(CliProgram, LinksNoQtLibrary) {
    const Ran r = run("ldd", {CORVANE_CLI_EXE});
    ASSERT_EQ(r.status, 0);
    // Shows that ldd did list libraries; without this, an empty answer would pass the check for
    // Qt.
    EXPECT_NE(r.out.find("libc.so"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("libQt"), std::string::npos) << r.out;
}

#ifdef CORVANE_EXE
// Every mode both programs have, on every sample and fixture, a missing report and a folder of
// pages: the same bytes and the same exit status.
TEST(CliProgram, GivesTheBytesTheDesktopProgramGives) {
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> all = reports();
    // Failures are compared too: both programs must give the same message and status for a file
    // that is not there.
    all.push_back("/nonexistent/report.txt");
    for (const std::string& report : all) {
        runs.push_back({"--summary", report});
        runs.push_back({"--summary", "--json", report});
        runs.push_back({"--html", report});
        runs.push_back({"--tty", report});
    }
    runs.push_back(
        {"--summary", "--layout", std::string(CORVANE_FORMATS) + "/classic.format", all.front()});
    // The table after every report (one that is missing among them), from none.
    std::vector<std::string> table{"--table", "/nonexistent/table.txt"};
    table.insert(table.end(), all.begin(), all.end());
    runs.push_back(table);
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(support::joined(args, " "));
        const Ran desktop = run(CORVANE_EXE, args, true);
        const Ran commandLine = run(CORVANE_CLI_EXE, args, true);
        EXPECT_EQ(commandLine.status, desktop.status);
        // Compared inside EXPECT_TRUE so that a failure prints both outputs as they are, one after
        // the other.
        EXPECT_TRUE(commandLine.out == desktop.out) << "corvane:\n"
                                                    << desktop.out << "\ncorvane-cli:\n"
                                                    << commandLine.out;
    }

    support::TempDir dir;
    std::vector<std::string> args{"--html"};
    for (const std::string& report : reports())
        args.push_back(report);
    // Each program writes the same reports to a folder of its own, named after it, and the pages
    // are then compared by file name.
    for (const char* program : {"desktop", "cli"}) {
        std::vector<std::string> withOutput = args;
        withOutput.insert(withOutput.end(), {"-o", dir.path(program)});
        EXPECT_EQ(
            run(program == std::string("cli") ? CORVANE_CLI_EXE : CORVANE_EXE, withOutput).status,
            0);
    }
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(dir.path("desktop"))) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(support::readFile(entry.path().string()),
                  support::readFile(dir.path("cli") + "/" + entry.path().filename().string()));
        ++pages;
    }
    // And the index, and the page that plays the round at once.
    EXPECT_EQ(pages, static_cast<int>(reports().size()) + 2);
}
#endif

} // namespace
