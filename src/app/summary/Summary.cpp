// A report replayed to its end at once, and what the windows would have shown on the way.
#include "app/summary/Summary.h"

#include "app/PlainText.h"
#include "platform/Exceptions.h"

#include <ostream>

namespace {

constexpr int64_t ReplayLimitMs = 24LL * 60 * 60 * 1000;

/// The time a replay takes on the program's clock: each tick waits its pace's interval, and
/// each flash its steps.
class PlayingTime final : public match::Subscriber {
public:
    void onEvent(const match::Event& event) override {
        if (const auto* flash = std::get_if<match::Flash>(&event))
            for (const match::Flash::Step& step : flash->steps)
                ms_ += step.ms;
    }
    void tick(int interval) { ms_ += interval; }
    bool over() const { return ms_ > ReplayLimitMs; }

private:
    int64_t ms_ = 0;
};

/// Runs one operation of the match as the window's dispatch does: an error becomes the text
/// of the message box it would raise.
template <typename Operation> std::optional<std::string> boxOf(Operation operation) {
    try {
        operation();
    } catch (const std::exception&) {
        return platform::currentExceptionText();
    }
    return std::nullopt;
}

/// Drives one match through the replay and notes in the summary what it reached.
class Replay {
public:
    Replay(match::Match& match, MatchSummary& summary) : m_(match), s_(summary) {
        m_.subscribe(&time_);
    }
    ~Replay() { m_.unsubscribe(&time_); }

    void run() {
        s_.error = boxOf([this] { m_.openReport(s_.file); });
        s_.format = m_.format().name;
        if (s_.error)
            return;
        s_.opened = true;
        s_.encoding = m_.reportLines().encoding();
        s_.home.name = m_.board().homeName;
        s_.away.name = m_.board().awayName;
        s_.home.code = m_.state().HomeTeam;
        s_.away.code = m_.state().AwayTeam;
        const bool played = playToTheEnd();
        s_.home.entries = captionLines(m_.board().homeEntries);
        s_.away.entries = captionLines(m_.board().awayEntries);
        if (!played)
            return;
        s_.home.score = m_.scoreOfPlay()->first;
        s_.away.score = m_.scoreOfPlay()->second;
        if (m_.shootoutMatch()) {
            s_.home.shootout = m_.board().homeGoals;
            s_.away.shootout = m_.board().awayGoals;
        }
        s_.finalScore = m_.finalScore();
        match::Statistics statistics;
        s_.error = boxOf([&] { statistics = m_.statistics(); });
        if (s_.error)
            return;
        s_.home.statistics.emplace(statistics.home.begin(), statistics.home.end());
        s_.away.statistics.emplace(statistics.away.begin(), statistics.away.end());
    }

private:
    // "Kick Off", then "Continue" at every stop, until play and the shoot-out are over.
    bool playToTheEnd() {
        while (m_.controls().playEnabled) {
            if ((s_.error = boxOf([this] { m_.pressPlay(); })))
                return false;
            while (const auto ticker = m_.runningTicker()) {
                time_.tick(m_.timer(*ticker).interval);
                if (time_.over()) {
                    s_.error = "the replay did not end within 24 hours of virtual time";
                    return false;
                }
                if ((s_.error = boxOf([&] { m_.tick(*ticker); })))
                    return false;
            }
        }
        if (!m_.scoreOfPlay()) {
            s_.error = "the replay stopped before the end of play";
            return false;
        }
        return true;
    }

    match::Match& m_;
    MatchSummary& s_;
    PlayingTime time_;
};

} // namespace

MatchSummary summariseReport(const std::string& path, const match::Setup& setup) {
    MatchSummary summary;
    summary.file = path;
    match::Match match(setup);
    Replay(match, summary).run();
    return summary;
}

int runSummary(const std::vector<std::string>& reports, const match::Setup& setup, bool json,
               std::ostream& out) {
    int status = 0;
    bool first = true;
    for (const std::string& report : reports) {
        const MatchSummary summary = summariseReport(report, setup);
        if (summary.error)
            status = 1;
        if (json)
            out << summaryJson(summary) << '\n';
        else
            out << (first ? "" : "\n") << summaryText(summary);
        out.flush();
        first = false;
    }
    return status;
}
