// The round at once in a terminal: a line per match under the round's clock, on a poll loop.
#include "app/cli/tty/RoundTty.h"

#include "app/cli/tty/Terminal.h"
#include "frontend/Actions.h"
#include "frontend/Clock.h"
#include "frontend/ReportList.h"
#include "frontend/Round.h"
#include "frontend/Timers.h"
#include "page/WebText.h"
#include "play/RoundPlay.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace {

using frontend::Round;
using frontend::RoundPhase;
using frontend::RoundRow;

/// UTF-8 text cut or padded to `width` characters (a cut text ends in "~").
std::string fitted(const std::string& utf8, size_t width, bool right = false) {
    std::vector<size_t> starts; // where each character begins
    for (size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    if (starts.size() > width) {
        if (width == 0)
            return {};
        return utf8.substr(0, starts[width - 1]) + "~";
    }
    const std::string pad(width - starts.size(), ' ');
    return right ? pad + utf8 : utf8 + pad;
}

std::string shown(const RoundRow& row, const std::string& bytes) {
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

/// The round on screen, or as lines of a log.
class RoundView {
public:
    RoundView(Terminal& terminal, Round& round)
        : terminal_(terminal), round_(round), onScreen_(terminal.outputIsTerminal()),
          colours_(onScreen_ && !std::getenv("NO_COLOR")) {
        shownRows_.resize(round.size());
    }

    void scroll(int by) {
        first_ = std::max(0, std::min(first_ + by, static_cast<int>(round_.size()) - 1));
        drawn_ = UINT64_MAX;
    }

    void draw() {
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
        const int matchRows = height - 5; // the title, a rule, a rule and two lines of keys
        first_ = std::max(0, std::min(first_, static_cast<int>(round_.size()) - matchRows));
        std::string screen = "\x1b[H";
        const auto line = [&](const std::string& text, const char* colour = nullptr) {
            if (colour && colours_)
                screen += colour;
            screen += fitted(text, width) + (colour && colours_ ? "\x1b[0m" : "") + "\x1b[K\r\n";
        };
        const std::string clock = round_.clockText();
        line(" Corvane - the round at once" +
             std::string(width > 32 + clock.size() ? width - 30 - clock.size() : 1, ' ') + clock);
        line(" " + std::string(width - 2, '-'));
        for (int i = 0; i < matchRows; ++i) {
            const size_t index = static_cast<size_t>(first_ + i);
            if (index >= round_.size()) {
                line("");
                continue;
            }
            const RoundRow& row = round_.row(index);
            line(rowLine(row, width), flashColour(row));
        }
        line(" " + std::string(width - 2, '-'));
        // Once the round is over, Space has nothing to play, pause or continue.
        line((round_.canPlay() ? " Space: " + round_.playCaption() + "  " : std::string()) +
             " g: next goal   Left/Right: speed " + match::SpeedNames[round_.speed()]);
        const bool more = static_cast<int>(round_.size()) > matchRows;
        std::string last = " q: quit";
        if (more)
            last += "   Up/Down: matches " + std::to_string(first_ + 1) + "-" +
                    std::to_string(std::min<int>(first_ + matchRows, round_.size())) + " of " +
                    std::to_string(round_.size());
        screen += fitted(last, width) + "\x1b[K\x1b[J";
        terminal_.write(screen);
    }

    const char* flashColour(const RoundRow& row) const {
        const auto colour = row.flashColour();
        if (!colour)
            return row.error ? "\x1b[31m" : nullptr;
        if (*colour == match::Red)
            return "\x1b[30;41m";
        if (*colour == match::Yellow)
            return "\x1b[30;43m";
        return nullptr;
    }

    // Every row that changed, as a line led by the round's clock.
    void writeLog() {
        std::string out;
        if (round_.clockText() != shownClock_) {
            shownClock_ = round_.clockText();
            if (shownClock_ == "HT" || shownClock_ == "FT" || shownClock_ == "pens")
                out += "round: " + shownClock_ + "\n";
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
        if (!out.empty())
            terminal_.write(out);
    }

    Terminal& terminal_;
    Round& round_;
    const bool onScreen_;
    const bool colours_;
    int first_ = 0;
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
                while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e))
                    ++end;
                const char final = end < bytes.size() ? bytes[end] : '\0';
                i = end;
                if (final == 'A' || final == 'B') {
                    view_.scroll(final == 'A' ? -1 : 1);
                    continue;
                }
                k = final == 'C' ? 'R' : final == 'D' ? 'L' : '\0';
            }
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
void playRound(Terminal& terminal, frontend::TimerHub& hub, play::RoundPlay& round) {
    RoundView view(terminal, round.round());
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

int runRoundTty(const std::string& folder, const match::Setup& setup) {
    const std::vector<std::string> reports = frontend::reportsIn(folder);
    if (reports.empty()) {
        std::cerr << "corvane: the folder " << folder
                  << " holds no reports (files ending in .txt)\n";
        return 1;
    }
    frontend::RealClock clock;
    frontend::TimerHub hub(clock);
    play::RoundPlay played(hub, reports, setup);
    const Round& round = played.round();
    bool onScreen = false;
    {
        Terminal terminal;
        onScreen = terminal.outputIsTerminal();
        playRound(terminal, hub, played);
    }
    // The screen is gone with the terminal put back: how each match stands stays written.
    if (onScreen)
        for (size_t i = 0; i < round.size(); ++i)
            std::cout << rowLine(round.row(i), 200).substr(1) << "\n";
    for (size_t i = 0; i < round.size(); ++i)
        if (round.row(i).error)
            return 1;
    return 0;
}
