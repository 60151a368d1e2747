// The match alone, without a window: a report (and its dictionary) opened on match::Match by
// the shipped formats and played with random speeds, pauses and skips to the next goal.
// Checks: play ends; the score on the board is the last one a goal line read, until the
// shoot-out; no pace runs once it is over.
//
// Input: up to 32 control bytes, "\n%%%%\n", the dictionary, "\n%%%%\n", the report. Without
// the separators the bundled dictionary is read and the whole input is the report.
#include "MatchHarness.h"
#include "match/Match.h"
#include "text/Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string Separator = "\n%%%%\n";

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "fuzz_match: %s\n", what);
    std::abort();
}

/// Remembers the score the last goal line read.
struct Watcher : match::Subscriber {
    void onEvent(const match::Event& event) override {
        if (const auto* goal = std::get_if<match::Goal>(&event))
            lastGoal = std::make_pair(goal->home, goal->away);
    }
    std::optional<std::pair<std::string, std::string>> lastGoal;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string control, dictionary = CORVANE_SAMPLES "/userdict.stat", report = input;
    if (const size_t first = input.find(Separator); first != std::string::npos && first <= 32) {
        const size_t second = input.find(Separator, first + Separator.size());
        if (second != std::string::npos) {
            control = input.substr(0, first);
            const size_t from = first + Separator.size();
            dictionary = fuzz::writeMatchFile("userdict.stat", input.substr(from, second - from));
            report = input.substr(second + Separator.size());
        }
    }
    match::Match m(match::Setup{dictionary, std::nullopt, fuzz::shippedFormats(), CORVANE_SAMPLES});
    Watcher watcher;
    m.subscribe(&watcher);
    try {
        m.openReportText(report, "report.txt");
    } catch (const std::exception&) {
        m.unsubscribe(&watcher);
        return 0; // a report that cannot be opened: the error is the outcome
    }
    // Every operation moves play on or is bounded by the control bytes; ticks move a line on.
    const long long bound = 4 * (m.reportLines().count() + 10) + 4 * static_cast<long long>(size);
    size_t next = 0;
    long long steps = 0;
    try {
        while (m.controls().playEnabled || m.runningTicker()) {
            if (++steps > bound)
                fault("play did not end");
            const int op =
                next < control.size() ? static_cast<unsigned char>(control[next++]) % 8 : 7;
            if (!m.runningTicker() || op == 5)
                m.pressPlay(); // kick off, continue, or a pause
            else if (op < match::SpeedCount)
                m.setSpeed(op);
            else if (op == 6)
                m.skipToNextGoal();
            else
                m.tick(*m.runningTicker());
            if (!m.shootoutStarted() && watcher.lastGoal &&
                (m.board().homeGoals != watcher.lastGoal->first ||
                 m.board().awayGoals != watcher.lastGoal->second))
                fault("the score shown is not the one the last goal line read");
        }
    } catch (const text::Exception&) {
        // A line the replay needs lies beyond the report: the tick's pace is stopped.
    }
    for (auto ticker :
         {match::Ticker::Play, match::Ticker::PlayToPenalties, match::Ticker::Shootout})
        if (m.timer(ticker).enabled)
            fault("a pace still runs after play ended");
    m.unsubscribe(&watcher);
    return 0;
}
