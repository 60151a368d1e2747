// The round at once in a terminal: a line per match under the round's clock, on a poll loop.
#include "app/cli/tty/RoundTty.h"

#include "app/cli/tty/Terminal.h"
#include "frontend/Actions.h"
#include "frontend/Clock.h"
#include "frontend/LeagueTable.h"
#include "frontend/ReportList.h"
#include "frontend/Round.h"
#include "frontend/Timers.h"
#include "page/WebText.h"
#include "play/RoundPlay.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace {

using frontend::Round;
using frontend::RoundPhase;
using frontend::RoundRow;

/// UTF-8 text cut or padded to `width` characters (a cut text ends in "~").
std::string fitted(const std::string& utf8, size_t width, bool right = false) {
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), so a cut cannot fall
    // inside a character. "Köln" in width 3 has starts 0, 1, 3 and 4; it is cut at starts[2] = 3
    // and becomes "Kö~".
    std::vector<size_t> starts; // where each character begins
    for (size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    if (starts.size() > width) {
        // Without this, width - 1 below would wrap round and index far past the end.
        if (width == 0)
            return {};
        return utf8.substr(0, starts[width - 1]) + "~";
    }
    const std::string pad(width - starts.size(), ' ');
    return right ? pad + utf8 : utf8 + pad;
}

std::string shown(const RoundRow& row, const std::string& bytes) {
    // Decodes with the encoding of this row's own report, since the reports of one folder may
    // differ. It reads row.match, so callers turn away rows with an error first.
    return html::webText(bytes, row.match->reportLines().encoding());
}

frontend::ShownText shownIn(const RoundRow& row) {
    return [&row](std::string_view bytes) { return shown(row, std::string(bytes)); };
}

std::string scoreOf(const RoundRow& row) {
    return frontend::scoreText(row, shownIn(row));
}

/// A match's line: home, score, away, minute and the latest goal or card, in `width` columns.
/// The score's column holds a shoot-out's in double figures: "1–1 (11–10 pens)".
std::string rowLine(const RoundRow& row, size_t width) {
    constexpr size_t Team = 15, Score = 16, Minute = 6;
    if (row.error) {
        const std::string name = html::webText(row.path.substr(row.path.rfind('/') + 1));
        const std::string error = html::webText(row.error->substr(0, row.error->find('\n')));
        return fitted(" " + fitted(name, Team + Score + Team + 2) + " " + fitted("-", Minute) +
                          " " + error,
                      width);
    }
    const std::string line = " " + fitted(shown(row, row.match->board().homeName), Team) + " " +
                             fitted(scoreOf(row), Score) + " " +
                             fitted(shown(row, row.match->board().awayName), Team) + " " +
                             fitted(shown(row, row.status()), Minute, true) + "  " +
                             frontend::latestText(row, shownIn(row));
    return fitted(line, width);
}

/// The league table the round is shown with, read once before it: none where the folder
/// holds no table.txt and --table named none; `problem` says why a table named cannot be.
struct RoundTable {
    std::optional<frontend::LeagueTable> before;
    std::string problem;
};

RoundTable roundTable(const std::optional<std::string>& path) {
    if (!path)
        return {};
    frontend::TableRead read = frontend::readLeagueTable(*path);
    // The file's name is enough where the terminal tells it: the line and why come whole.
    if (auto* error = std::get_if<frontend::TableError>(&read)) {
        error->file = std::filesystem::path(error->file).filename().string();
        return {std::nullopt, "No table: " + html::webText(error->text())};
    }
    return {std::get<frontend::LeagueTable>(std::move(read)), ""};
}

/// The columns of the live table: place, move, team, played, goal difference, points and the
/// score of the team's match from its side.
constexpr size_t TableTeam = 20;
constexpr size_t TableWidth = 3 + 1 + 3 + 1 + TableTeam + 1 + 3 + 1 + 4 + 1 + 4 + 2 + 7;
/// The narrowest a match's line may be with the table beside it: its teams, score and minute,
/// and the start of its latest moment.
constexpr size_t MinMatchWidth = 72;

/// The live table as lines of text, its heading first.
std::vector<std::string> tableLines(const frontend::LiveTable& live) {
    std::vector<std::string> lines{"  # " + fitted("", 3) + " " + fitted("Team", TableTeam) + " " +
                                   fitted("P", 3, true) + " " + fitted("GD", 4, true) + " " +
                                   fitted("Pts", 4, true)};
    const frontend::ShownText shown = [](std::string_view bytes) { return html::webText(bytes); };
    for (const frontend::LiveStanding& standing : live.teams) {
        const frontend::LiveStandingText t = frontend::liveStandingText(standing, shown);
        std::string line = fitted(t.place, 3, true) + " " + fitted(t.move, 3) + " " +
                           fitted(t.team, TableTeam) + " " + fitted(t.played, 3, true) + " " +
                           fitted(t.goalDifference, 4, true) + " " + fitted(t.points, 4, true);
        if (!t.score.empty())
            line += "  " + fitted(t.score, 7);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

/// The round on screen, or as lines of a log.
class RoundView {
public:
    RoundView(Terminal& terminal, Round& round, const RoundTable& table)
        : terminal_(terminal), round_(round), table_(table), onScreen_(terminal.outputIsTerminal()),
          colours_(onScreen_ && !std::getenv("NO_COLOR")) {
        shownRows_.resize(round.size());
    }

    void scroll(int by) {
        first_ = std::max(0, std::min(first_ + by, contentLines_ - 1));
        drawn_ = UINT64_MAX;
    }

    /// The live table's lines, heading first; none without a table.
    std::vector<std::string> liveLines() const {
        return table_.before ? tableLines(frontend::liveTable(*table_.before, round_))
                             : std::vector<std::string>{};
    }

    void draw() {
        // The loop calls this after every wake-up; an unchanged version means there is nothing new
        // to paint or log.
        if (round_.version() == drawn_)
            return;
        drawn_ = round_.version();
        onScreen_ ? drawScreen() : writeLog();
    }
    void redrawAll() {
        drawn_ = UINT64_MAX;
        draw();
    }

private:
    void drawScreen() {
        const size_t width = static_cast<size_t>(std::max(terminal_.columns(), 20));
        const int height = std::max(terminal_.rows(), 6);
        // The title, a rule, a rule and two lines of keys; a line more for a table's problem.
        const int bodyRows = std::max(1, height - 5 - (table_.problem.empty() ? 0 : 1));
        // The table beside the matches where the terminal is wide enough, else below them.
        const std::vector<std::string> table = liveLines();
        const bool beside = !table.empty() && width >= MinMatchWidth + 3 + TableWidth;
        const int matches = static_cast<int>(round_.size());
        const int tableLines = static_cast<int>(table.size());
        contentLines_ = table.empty() ? matches
                        : beside      ? std::max(matches, tableLines)
                                      : matches + 1 + tableLines;
        first_ = std::max(0, std::min(first_, contentLines_ - bodyRows));
        const size_t matchWidth = beside ? width - 3 - TableWidth : width;
        std::string screen = "\x1b[H";
        const auto line = [&](const std::string& text, const char* colour = nullptr,
                              const std::string& after = "") {
            if (colour && colours_)
                screen += colour;
            screen += fitted(text, after.empty() ? width : matchWidth) +
                      (colour && colours_ ? "\x1b[0m" : "") + after + "\x1b[K\r\n";
        };
        const std::string clock = round_.clockText();
        line(" Corvane - the round at once" +
             std::string(width > 32 + clock.size() ? width - 30 - clock.size() : 1, ' ') + clock);
        line(" " + std::string(width - 2, '-'));
        for (int i = 0; i < bodyRows; ++i) {
            const int index = first_ + i;
            // Beside: the table's line of this row, after a rule.
            const std::string after =
                beside ? " | " + (index < tableLines ? table[static_cast<size_t>(index)] : "") : "";
            if (index < matches) {
                const RoundRow& row = round_.row(static_cast<size_t>(index));
                line(rowLine(row, matchWidth), flashColour(row), after);
            } else if (!beside && index > matches && index - matches - 1 < tableLines) {
                line(" " + table[static_cast<size_t>(index - matches - 1)]);
            } else {
                line("", nullptr, after);
            }
        }
        line(" " + std::string(width - 2, '-'));
        if (!table_.problem.empty())
            line(" " + table_.problem, "\x1b[31m");
        // Once the round is over, Space has nothing to play, pause or continue.
        line((round_.canPlay() ? " Space: " + round_.playCaption() + "  " : std::string()) +
             " g: next goal   Left/Right: speed " + match::SpeedNames[round_.speed()]);
        std::string last = " q: quit";
        if (contentLines_ > bodyRows)
            last += std::string("   Up/Down: ") + (table.empty() ? "matches " : "lines ") +
                    std::to_string(first_ + 1) + "-" +
                    std::to_string(std::min(first_ + bodyRows, contentLines_)) + " of " +
                    std::to_string(contentLines_);
        screen += fitted(last, width) + "\x1b[K\x1b[J";
        terminal_.write(screen);
    }

    const char* flashColour(const RoundRow& row) const {
        const auto colour = row.flashColour();
        // A failed match without a flash is shown in red letters; a card's flash colours the
        // background instead.
        if (!colour)
            return row.error ? "\x1b[31m" : nullptr;
        if (*colour == match::Red)
            return "\x1b[30;41m";
        if (*colour == match::Yellow)
            return "\x1b[30;43m";
        return nullptr;
    }

    // Every row that changed, as a line led by the round's clock.
    // The table's problem comes first, once; the live table at half time and at the end.
    void writeLog() {
        std::string out;
        if (!problemTold_ && !table_.problem.empty())
            out += "table: " + table_.problem + "\n";
        problemTold_ = true;
        bool tableDue = false;
        if (round_.clockText() != shownClock_) {
            shownClock_ = round_.clockText();
            if (shownClock_ == "HT" || shownClock_ == "FT" || shownClock_ == "pens")
                out += "round: " + shownClock_ + "\n";
            tableDue = shownClock_ == "HT" || shownClock_ == "FT";
        }
        // A row is written when its score, its latest goal or card or its state (HT, FT,
        // pens) changes, not at each of its minutes.
        for (size_t i = 0; i < round_.size(); ++i) {
            const RoundRow& row = round_.row(i);
            const std::string status = row.error ? "" : row.status();
            const std::string key = scoreOf(row) + "|" + frontend::latestText(row, shownIn(row)) +
                                    "|" + (!status.empty() && status.back() == '\'' ? "" : status);
            if (key == shownRows_[i])
                continue;
            shownRows_[i] = key;
            std::string now = rowLine(row, 200);
            while (!now.empty() && now.back() == ' ')
                now.pop_back();
            out += fitted(shownClock_, 5, true) + now + "\n";
        }
        if (tableDue)
            for (const std::string& line : liveLines())
                out += "table " + line + "\n";
        if (!out.empty())
            terminal_.write(out);
    }

    Terminal& terminal_;
    Round& round_;
    const RoundTable& table_;
    const bool onScreen_;
    const bool colours_;
    int first_ = 0;
    int contentLines_ = 0; // the matches' lines and the table's, as last drawn
    bool problemTold_ = false;
    // A value no real version is expected to reach, meaning that nothing is drawn yet or a redraw
    // is due.
    uint64_t drawn_ = UINT64_MAX;
    std::string shownClock_;
    std::vector<std::string> shownRows_;
};

/// Keys as the round window takes them; arrows come as ESC [ A..D (or ESC O A..D).
class RoundKeys {
public:
    RoundKeys(play::RoundPlay& round, RoundView& view) : round_(round), view_(view) {}
    bool quit = false;

    void take(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            char k = bytes[i];
            if (k == '\x1b' && i + 2 < bytes.size() &&
                (bytes[i + 1] == '[' || bytes[i + 1] == 'O')) {
                size_t end = i + 2;
                // Skips parameters up to the final byte, so an arrow sent with a modifier, as in
                // ESC [ 1 ; 5 C, still counts as that arrow.
                while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e))
                    ++end;
                const char final = end < bytes.size() ? bytes[end] : '\0';
                // Leaves i on the final byte, and the loop steps past it; otherwise the rest of
                // the sequence would be taken as typed keys.
                i = end;
                if (final == 'A' || final == 'B') {
                    view_.scroll(final == 'A' ? -1 : 1);
                    continue;
                }
                // Right and Left become the letters the key table is asked for; any other sequence
                // becomes '\0' and is dropped below.
                k = final == 'C' ? 'R' : final == 'D' ? 'L' : '\0';
            }
            // Ctrl+L repaints the screen even though nothing in the round has changed.
            if (k == '\x0c')
                view_.redrawAll();
            else if (k != '\0')
                key(k);
        }
    }

private:
    void key(char k) {
        const actions::ActionInfo* action = actions::forTerminalKey(k, actions::Window::Round);
        if (!action)
            return;
        switch (action->id) {
        case actions::Action::Play:
            round_.pressPlay();
            break;
        case actions::Action::SkipToGoal:
            round_.skipToNextGoal();
            break;
        case actions::Action::Slower:
        case actions::Action::Faster:
            round_.setSpeed(round_.round().speed() +
                            (action->id == actions::Action::Faster ? 1 : -1));
            break;
        case actions::Action::Exit:
            quit = true;
            break;
        default:
            break;
        }
    }

    play::RoundPlay& round_;
    RoundView& view_;
};

/// The round on the terminal until it is over and the keys have ended, or q: keys, signals
/// and the round's timer on one loop.
void playRound(Terminal& terminal, frontend::TimerHub& hub, play::RoundPlay& round,
               const RoundTable& table) {
    RoundView view(terminal, round.round(), table);
    RoundKeys keys(round, view);
    view.redrawAll();
    bool inputOpen = true;
    while (!keys.quit) {
        // Keys from a pipe that has ended: the round goes on to its end, or to where it waits.
        const int timeout = hub.msToWake();
        if (!inputOpen && timeout < 0)
            break;
        std::vector<pollfd> fds{{terminal.signalFd(), POLLIN, 0}};
        if (inputOpen)
            fds.push_back({STDIN_FILENO, POLLIN, 0});
        const int ready = poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno != EINTR)
            break;
        if (inputOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n > 0)
                keys.take(std::string(buffer, static_cast<size_t>(n)));
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                inputOpen = false;
        }
        if (fds[0].revents & POLLIN) {
            char what[16];
            const ssize_t n = read(terminal.signalFd(), what, sizeof what);
            for (ssize_t i = 0; i < n; ++i) {
                if (what[i] == Terminal::Quit)
                    keys.quit = true;
                else
                    view.redrawAll();
            }
        }
        hub.wake();
        view.draw();
    }
}

} // namespace

int runRoundTty(const std::string& folder, const match::Setup& setup,
                const std::optional<std::string>& table) {
    // The table: the one --table names, else the folder's; it is no report of the round.
    const std::optional<std::string> tablePath = table ? table : frontend::tableFileIn(folder);
    const std::vector<std::string> reports = frontend::reportsBeside(folder, tablePath);
    if (reports.empty()) {
        std::cerr << "corvane: the folder " << folder
                  << " holds no reports (files ending in .txt)\n";
        return 1;
    }
    const RoundTable leagueTable = roundTable(tablePath);
    frontend::RealClock clock;
    frontend::TimerHub hub(clock);
    play::RoundPlay played(hub, reports, setup);
    const Round& round = played.round();
    bool onScreen = false;
    {
        Terminal terminal;
        onScreen = terminal.outputIsTerminal();
        playRound(terminal, hub, played, leagueTable);
    }
    // The screen is gone with the terminal put back: how each match stands stays written, and
    // the table as it stands.
    if (onScreen) {
        for (size_t i = 0; i < round.size(); ++i)
            std::cout << rowLine(round.row(i), 200).substr(1) << "\n";
        if (leagueTable.before)
            for (const std::string& line :
                 tableLines(frontend::liveTable(*leagueTable.before, round)))
                std::cout << line << "\n";
    }
    if (!leagueTable.problem.empty())
        return 1;
    for (size_t i = 0; i < round.size(); ++i)
        if (round.row(i).error)
            return 1;
    return 0;
}
