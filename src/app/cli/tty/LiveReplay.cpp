// A live replay in a terminal: keys in, the windows drawn as text out.
#include "app/cli/tty/LiveReplay.h"

#include "app/cli/tty/Terminal.h"
#include "frontend/Actions.h"
#include "frontend/Neighbours.h"
#include "frontend/PlainText.h"
#include "frontend/StatisticsLabels.h"
#include "text/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

// The nearest of the terminal's eight colours, bright; none for the window's
// usual white, silver and black.
std::string colourOn(TextColour c) {
    if (!c)
        return {};
    // The channels above 127 form the terminal's colour number, with red 1, green 2 and blue 4. So
    // (255, 200, 0) gives 1 + 2 = 3, and the sequence ends in "33m", yellow. 0 is black and 7 is
    // white, which stay in the terminal's own colour.
    const int index = (c->r > 127 ? 1 : 0) + (c->g > 127 ? 2 : 0) + (c->b > 127 ? 4 : 0);
    if (index == 0 || index == 7)
        return {};
    return "\x1b[1;3" + std::to_string(index) + "m";
}

// A NO_COLOR that is set but empty counts as not set.
bool coloursWanted(const ReplayOutput& terminal) {
    const char* noColor = std::getenv("NO_COLOR");
    return terminal.outputIsTerminal() && !(noColor && *noColor);
}

} // namespace

// `play_` is handed `hub_` and this view, so `hub_` has to be built before it; the order of the
// members in the class decides that, not this list. The hub's callback ignores its text argument
// and runs the handler at once.
LiveReplay::LiveReplay(ReplayOutput& terminal, frontend::Clock& clock, const match::Setup& setup)
    : terminal_(terminal), onScreen_(terminal.outputIsTerminal()),
      colours_(coloursWanted(terminal)), clock_(clock),
      hub_(clock_, [](const std::string&, const std::function<void()>& h) { h(); }),
      play_(hub_, *this, setup) {
    view_.mainShown = true;
}

void LiveReplay::openNeighbour(int step) {
    // Without a report path in the match, the step is counted from the report last asked for, so
    // the user can also move on from there.
    const frontend::Neighbour next =
        frontend::neighbour(match().reportPath().empty() ? opened_ : match().reportPath(), step);
    // With no neighbour to open, only the note appears; the current replay has not been restarted
    // yet and keeps its state.
    if (!next.report) {
        note(next.note);
        return;
    }
    play_.restart();
    view_.statsShown = false;
    view_.mainShown = true;
    opened_ = *next.report;
    open(*next.report);
}

// Sends only the rows that differ from `shown_`, the rows last drawn. Clearing `shown_`, as
// `redrawAll` does, therefore makes the next call write each row again.
void LiveReplay::draw() {
    const auto lines = renderScreen(view_, terminal_.columns(), terminal_.rows());
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i < shown_.size() && shown_[i] == lines[i])
            continue;
        const std::string on = colours_ ? colourOn(lines[i].color) : std::string();
        // Terminal rows count from 1, so index 0 goes to row 1. The colour is reset before the
        // rest of the row is cleared, and that clearing removes the tail of a longer text drawn
        // there before.
        out += "\x1b[" + std::to_string(i + 1) + ";1H" + on + lines[i].text +
               (on.empty() ? "" : "\x1b[0m") + "\x1b[K";
    }
    // When the screen has become shorter, everything from the first row below the new text is
    // cleared, or the old rows would stay.
    if (lines.size() < shown_.size())
        out += "\x1b[" + std::to_string(lines.size() + 1) + ";1H\x1b[J";
    shown_ = lines;
    write(out);
}

void LiveReplay::box(const std::string& text) {
    // Stays set after the box is closed, so `errorShown` tells whether there was an error at any
    // time in the replay.
    errorShown_ = true;
    view_.box = printable(text);
    if (onScreen_)
        draw();
    else
        print(log_.box(text));
}

// Closing activates the match again and shows the main window. Opening switches the view first and
// takes the figures inside `play_.run`.
void LiveReplay::toggleStatistics() {
    if (view_.statsShown) {
        view_.statsShown = false;
        view_.mainShown = true;
        match().activated();
        show();
        return;
    }
    view_.statsShown = true;
    view_.mainShown = false;
    play_.run([this] { takeStatistics(); });
}

void LiveReplay::takeStatistics() {
    const match::Board& b = match().board();
    // Slots 1 to 4 hold home name, away name, home goals and away goals, the numbers by which
    // `ReplayLog::statistics` reads them back. They are made printable in the report's encoding.
    for (int n : {1, 2, 3, 4})
        view_.stats[static_cast<size_t>(n)] = printable(n == 1   ? b.homeName
                                                        : n == 2 ? b.awayName
                                                        : n == 3 ? b.homeGoals
                                                                 : b.awayGoals,
                                                        match().reportLines().encoding());
    for (const StatisticLabels& row : StatisticsLabels) {
        view_.stats[static_cast<size_t>(row.home)] =
            printable(match().statistic(match::Side::Home, row.statistic));
        view_.stats[static_cast<size_t>(row.away)] =
            printable(match().statistic(match::Side::Away, row.statistic));
    }
}

// Keys act only where the window would let a click act.
void LiveReplay::key(char k) {
    if (k == '\x0c') { // Ctrl+L
        redrawAll();
        return;
    }
    // The open window is part of the lookup, so the same key may mean something else, or nothing,
    // while the statistics are shown.
    const auto window = view_.statsShown ? actions::Window::Statistics : actions::Window::Main;
    const actions::ActionInfo* action = actions::forTerminalKey(k, window);
    if (!action || !actions::allowedBy(match(), action->id))
        return;
    switch (action->id) {
    case actions::Action::Play:
        play_.pressPlay();
        break;
    case actions::Action::SkipToGoal:
        play_.skipToNextGoal();
        break;
    case actions::Action::Slower:
    case actions::Action::Faster:
        match().setSpeed(match().speed() + (action->id == actions::Action::Faster ? 1 : -1));
        show();
        break;
    case actions::Action::ViewStats:
    case actions::Action::CloseStats:
        toggleStatistics();
        break;
    case actions::Action::Exit:
        finish();
        break;
    case actions::Action::NextReport:
    case actions::Action::PreviousReport:
        openNeighbour(action->id == actions::Action::NextReport ? 1 : -1);
        break;
    default:
        break;
    }
}

void LiveReplay::keys(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        char k = bytes[i];
        // Arrows come as ESC [ C or ESC O C; other sequences are passed over whole.
        if (k == '\x1b' && i + 2 < bytes.size() && (bytes[i + 1] == '[' || bytes[i + 1] == 'O')) {
            // Skips the parameters up to the final byte, the first from 0x40 to 0x7e. In ESC [ 1 ;
            // 5 C the scan passes "1;5" and stops at C, so the arrow counts with a modifier too.
            size_t end = i + 2;
            while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e))
                ++end;
            const char final = end < bytes.size() ? bytes[end] : '\0';
            k = final == 'C' ? 'R' : final == 'D' ? 'L' : '\0';
            // The loop's own step then moves past the final byte. For a sequence without one,
            // `end` is the size and the loop ends.
            i = end;
        }
        // A sequence that means nothing here is dropped before the box is looked at, so it does
        // not close it.
        if (k == '\0')
            continue;
        // The key that closes a box is not used up by that: it goes on to `key` and acts as usual.
        if (!view_.box.empty()) {
            view_.box.clear();
            show();
        }
        key(k);
    }
}

void LiveReplay::run(int input, int signals) {
    while (!finished_) {
        pollfd fds[2] = {{input, POLLIN, 0}, {signals, POLLIN, 0}};
        // Sleeps until a key, a signal or the hub's next timer, whichever is first. An interrupted
        // wait is simply begun again; any other failure is shown in a box and ends the loop.
        if (poll(fds, 2, hub_.msToWake()) < 0) {
            if (errno == EINTR)
                continue;
            box(std::string("The terminal cannot be read: ") + std::strerror(errno));
            return;
        }
        // Any event counts, not just POLLIN, so that a hang-up also leads to the read that finds
        // the end of input.
        if (fds[0].revents) {
            char buffer[256];
            const ssize_t n = read(input, buffer, sizeof buffer);
            if (n > 0) {
                keys(std::string(buffer, static_cast<size_t>(n)));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                input = -1; // poll passes over it from now on
                endOfInput();
            }
        }
        if (fds[1].revents) {
            char what[16];
            // Empties the pipe, so several signals are handled in one turn. `signals` has to be
            // non-blocking, since the loop ends only when a read returns nothing.
            for (ssize_t n; (n = read(signals, what, sizeof what)) > 0;)
                for (ssize_t i = 0; i < n; ++i) {
                    if (what[i] == Terminal::Quit)
                        finish();
                    else
                        redrawAll();
                }
        }
        // After `finish` no timer may run any more, or it could still draw.
        if (!finished_)
            hub_.wake();
    }
}
