// A report replayed to its end at once, and what the windows would have shown on the way.
#include "app/cli/summary/Summary.h"

#include "frontend/PlainText.h"
#include "play/PlayThrough.h"
#include "text/Exceptions.h"

#include <ostream>

namespace {

/// Runs one operation of the match as the window's dispatch does: an error becomes the text
/// of the message box it would raise.
template <typename Operation> std::optional<std::string> boxOf(Operation operation) {
    try {
        operation();
    } catch (const std::exception&) {
        return text::currentExceptionText();
    }
    return std::nullopt;
}

/// Drives one match through the replay and notes in the summary what it reached.
class Replay {
public:
    Replay(match::Match& match, MatchSummary& summary) : m_(match), s_(summary) {}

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
        s_.error = play::playThrough(m_);
        s_.home.entries = captionLines(m_.board().homeEntries);
        s_.away.entries = captionLines(m_.board().awayEntries);
        if (s_.error)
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
    match::Match& m_;
    MatchSummary& s_;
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
