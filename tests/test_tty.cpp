// --tty: a short match replayed live, driven through a pseudo-terminal and through pipes, and
// the text rendering of the main window in a narrow terminal.
#include "TestSupport.h"

#include "app/cli/tty/WindowView.h"
#include "frontend/PlainText.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// Plays one generated match in the real program, then renders a hand-filled window without it. The
// terminal tests start the program on a pseudo-terminal, wait for a prompt before sending the key
// it offers, and end by checking the exit status and the terminal's state. The pipe test drives
// the same match through QProcess and checks the order of the printed lines. The waits run on the
// real clock, so a step that fails can take up to the full patience.
extern char** environ;

namespace {

using namespace std::chrono_literals;
constexpr auto Patience = 30s; // a real-clock wait, generous for a loaded machine

const std::string Right = "\x1b[C";
const std::string Left = "\x1b[D";
// A prefix only: it matches both 1;31 and 1;33, the two flashes of a goal.
const std::string Colour = "\x1b[1;3"; // the start of any colour the replay draws in

/// A short match: a goal, a booking, half time and two more lines; at "Very Fast" it
/// plays in about five seconds.
struct ShortMatch {
    // Declared first because the next initialiser already writes into it. The program reads both
    // files while it runs, so a ShortMatch has to be created before the run that uses it and
    // outlive it.
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    std::string report;
    ShortMatch() {
        support::TestReport match;
        match.commentary = {support::minuteLine(1, "HAW", "HAW kick off."),
                            support::minuteLine(12, "HAW", "GOAL! A_Home01 scores."),
                            support::plainLine("Score: HAW 1-0 GRN"),
                            support::minuteLine(30, "GRN", "b_Away02 booked for a late tackle."),
                            support::plainLine("Half time, HAW lead at the break."),
                            "",
                            support::minuteLine(60, "GRN", "GRN push for an equaliser."),
                            support::minuteLine(89, "HAW", "HAW see it out.")};
        report = dir.write("short.txt", support::buildReport(match));
    }
    // The program's own path comes first, as argv[0] expects; the pipe test splits it off again.
    std::vector<std::string> args() const {
        return {CORVANE_EXE, "--tty", "--dictionary", dictionary, report};
    }
};

/// The program in a pseudo-terminal of its own, 80 by 24.
class PtyRun {
public:
    PtyRun(const std::vector<std::string>& args, bool noColor) {
        // Everything the child needs is made before the fork.
        std::vector<std::string> env;
        // An inherited NO_COLOR is dropped, so that noColor alone decides whether the child sees
        // one, whatever the shell running the tests has set.
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("NO_COLOR=", 0) != 0)
                env.emplace_back(*e);
        if (noColor)
            env.emplace_back("NO_COLOR=1");
        // These arrays point into args and env without copying, so neither may change from here
        // until execve.
        std::vector<char*> argv, envp;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        // execve finds the end of each array by its null pointer.
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 24;
        pid_ = forkpty(&fd_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            execve(argv[0], argv.data(), envp.data());
            // Reached only when execve fails. _exit leaves without running the exit handlers and
            // flushing the buffers copied from the test process; finish() then reports 127.
            _exit(127);
        }
    }
    ~PtyRun() {
        // A test that stopped at a failed assertion leaves the program running, so it is killed
        // and reaped here. After finish() the process id is already released and must not be
        // signalled.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }

    /// Reads until `text` comes after what earlier waits found; false at the end or time-out.
    bool waitFor(const std::string& text) {
        const auto until = std::chrono::steady_clock::now() + Patience;
        while (true) {
            // The search runs over all the output kept since the last match, so a text split
            // between two reads is still found, and one that has already arrived needs no read.
            const size_t at = out_.find(text, from_);
            if (at != std::string::npos) {
                // Moving past the match makes successive waits check order: the second "Full
                // time!" has to be drawn anew after the statistics.
                from_ = at + text.size();
                return true;
            }
            if (std::chrono::steady_clock::now() > until || !readSome(100))
                return false;
        }
    }
    void send(const std::string& keys) {
        ASSERT_EQ(write(fd_, keys.data(), keys.size()), ssize_t(keys.size()));
    }
    /// Waits for the program to end; its exit status, or -1.
    int finish() {
        const auto until = std::chrono::steady_clock::now() + Patience;
        // Reading goes on while the program shuts down, since it could block on a full terminal
        // buffer; this also collects its last output for output().
        while (readSome(100) && std::chrono::steady_clock::now() < until) {
        }
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_)
            return -1;
        exited_ = true;
        // Death by a signal gives -1, so a test expecting 0 also proves that the program ended by
        // itself.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& output() const { return out_; }
    termios modes() const {
        termios t{};
        // Asked through the master side, which stays open after the program has ended. If the call
        // fails, the zeroed flags make the checks for ECHO and ICANON fail.
        tcgetattr(fd_, &t);
        return t;
    }

private:
    bool readSome(int ms) {
        pollfd p{fd_, POLLIN, 0};
        // A quiet interval counts as "still running"; the callers hold the overall deadline. A
        // hang-up also wakes poll, and the read below then tells the end.
        if (poll(&p, 1, ms) <= 0)
            return true;
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            return false; // the program has gone: the terminal hangs up
        out_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    bool exited_ = false;
    std::string out_;
    size_t from_ = 0;
};

void expectTerminalRestored(const PtyRun& run) {
    const std::string& out = run.output();
    // The sequence that leaves the alternate screen is 8 bytes long and must be the very last
    // output. The min keeps substr within range when less was written.
    EXPECT_EQ(out.substr(out.size() - std::min<size_t>(out.size(), 8)), "\x1b[?1049l");
    const termios t = run.modes();
    EXPECT_TRUE(t.c_lflag & ECHO);
    EXPECT_TRUE(t.c_lflag & ICANON);
}

TEST(Tty, ReplayInATerminalWithKeysAndNoColour) {
    ShortMatch match;
    PtyRun run(match.args(), true);
    ASSERT_TRUE(run.waitFor("Space: Kick Off"));
    // Each Right is one step faster: Fast, then Very Fast.
    run.send(Right + Right);
    ASSERT_TRUE(run.waitFor("speed Very Fast"));
    run.send(" ");
    ASSERT_TRUE(run.waitFor("GOAL! A_Home01 scores."));
    ASSERT_TRUE(run.waitFor("A_Home01 (12)"));
    ASSERT_TRUE(run.waitFor("Space: Continue"));
    run.send(" ");
    ASSERT_TRUE(run.waitFor("Full time!"));
    ASSERT_TRUE(run.waitFor("1\u20130, HAW win"));
    ASSERT_TRUE(run.waitFor("s: View Stats"));
    run.send("s");
    ASSERT_TRUE(run.waitFor("Corvane - statistics"));
    ASSERT_TRUE(run.waitFor("fouls"));
    run.send("s");
    ASSERT_TRUE(run.waitFor("Full time!"));
    run.send("q");
    EXPECT_EQ(run.finish(), 0);
    EXPECT_EQ(run.output().find(Colour), std::string::npos);
    expectTerminalRestored(run);
}

TEST(Tty, GoalsFlashInColourAndCtrlCQuits) {
    ShortMatch match;
    PtyRun run(match.args(), false);
    ASSERT_TRUE(run.waitFor("Space: Kick Off"));
    run.send(Right + Right + " ");
    // Red must come before yellow, as each wait starts where the last one matched.
    ASSERT_TRUE(run.waitFor("\x1b[1;31m  GOAL! A_Home01 scores."));
    ASSERT_TRUE(run.waitFor("\x1b[1;33m  GOAL! A_Home01 scores."));
    run.send("\x03"); // the terminal makes it SIGINT
    EXPECT_EQ(run.finish(), 0);
    expectTerminalRestored(run);
}

/// Without a terminal: one line per change, the minute first, and no escape sequences.
TEST(Tty, WithoutATerminalEveryChangeIsALine) {
    ShortMatch match;
    QProcess p;
    const auto args = match.args();
    QStringList rest;
    for (size_t i = 1; i < args.size(); ++i)
        rest << QString::fromStdString(args[i]);
    p.start(QString::fromStdString(args[0]), rest);
    ASSERT_TRUE(p.waitForStarted());
    std::string out;
    auto waitFor = [&](const std::string& text) {
        const auto until = std::chrono::steady_clock::now() + Patience;
        // Unlike PtyRun's, this search starts at the beginning of the output each time, so it
        // suits only texts that have not been printed earlier.
        while (out.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
            p.waitForReadyRead(100);
            out += p.readAllStandardOutput().toStdString();
        }
        return out.find(text) != std::string::npos;
    };
    ASSERT_TRUE(waitFor("keys: Space Kick Off"));
    // Left goes back a step, so the speeds told are Fast, Very Fast, Fast and Very Fast before
    // Space kicks off.
    p.write(QByteArray::fromStdString(Right + Right + Left + Right + " "));
    ASSERT_TRUE(waitFor("keys: Space Continue"));
    p.write(" ");
    ASSERT_TRUE(waitFor("s View Stats"));
    p.write("s");
    ASSERT_TRUE(waitFor("red cards"));
    p.write("q");
    ASSERT_TRUE(p.waitForFinished(30000));
    // Picks up what arrived between the last wait and the exit.
    out += p.readAllStandardOutput().toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
    // Lines joined in one entry must follow each other directly; between entries other output may
    // stand.
    const std::string expected[] = {
        "  0' teams: HAW v GRN\n",
        "speed (Fast)",
        "speed (Very Fast), n/p next/previous report, q quit\n"
        "  0' keys: Space Pause, g next goal, Left/Right",
        " 12' GOAL! A_Home01 scores.\n 12' (the commentary flashes red and yellow)\n"
        " 12' score: HAW 1 - 0 GRN\n 12' HAW: A_Home01 (12)\n",
        " 30' b_Away02 booked for a late tackle.\n 30' (the commentary flashes yellow)\n",
        " 45' Half time whistle\n",
        " 90' Full time!\n",
        " 90' final: 1\u20130, HAW win\n",
        " 90' statistics: HAW 1 - 0 GRN\n",
        " 90'   fouls                9   13\n",
    };
    size_t from = 0;
    for (const std::string& e : expected) {
        // Searching from the end of the previous match enforces the order of the entries.
        const size_t at = out.find(e, from);
        ASSERT_NE(at, std::string::npos) << "no " << e << " after\n" << out.substr(from);
        from = at + e.size();
    }
}

TEST(TtyView, ANarrowTerminalWrapsTheCommentaryAndALowOneShortensTheLists) {
    WindowView view;
    view.mainShown = true;
    view.main[HomeName].caption = "HAW";
    view.main[AwayName].caption = "GRN";
    view.main[Commentary].caption = "A long line of commentary that cannot fit in thirty columns, "
                                    "Supercalifragilisticexpialidocious-and-more-besides";
    for (int i = 1; i <= 9; ++i)
        view.main[HomeEntries].caption +=
            "A_Home0" + std::to_string(i) + " (" + std::to_string(i) + ")\n";
    view.play = "Kick Off";
    view.playEnabled = true;
    view.speed = "Normal";

    std::string commentary;
    for (const ScreenLine& line : renderScreen(view, 30, 40)) {
        EXPECT_LE(displayWidth(line.text), 30) << line.text;
        // Commentary is told apart by its indent of two spaces and by having no bracket, which the
        // scorers' lines do. Each piece is joined with a space, so a word cut in two shows a gap:
        // 26 letters up to "expial", then "idocious".
        if (line.text.rfind("  ", 0) == 0 && line.text.find('(') == std::string::npos)
            commentary += line.text.substr(2) + " ";
    }
    EXPECT_NE(commentary.find("A long line of commentary that cannot fit in thirty columns,"),
              std::string::npos)
        << commentary;
    // A word longer than the line is cut where the line ends.
    EXPECT_NE(commentary.find("Supercalifragilisticexpial idocious-and-more-besides"),
              std::string::npos)
        << commentary;

    // Nine scorers do not fit into 16 rows, so some row has to say how many more there are, while
    // the screen still fills exactly its height.
    const auto low = renderScreen(view, 80, 16);
    EXPECT_EQ(low.size(), 16u);
    bool more = false;
    for (const ScreenLine& line : low)
        more |= line.text.find("... ") != std::string::npos &&
                line.text.find(" more") != std::string::npos;
    EXPECT_TRUE(more);
}

} // namespace
