// A report replayed to its end at once, and what the windows would have shown on the way.
#include "app/cli/summary/Summary.h"

#include "play/PlayThrough.h"
#include "text/Exceptions.h"

#include <ostream>

namespace {

/// Drives one match through the replay and notes in the summary what it reached.
void replay(match::Match& match, MatchSummary& summary) {
    try {
        match.openReport(summary.file);
    } catch (const std::exception&) {
        // As the window's dispatch does: the error becomes the text of the box it raises.
        summary.error = text::currentExceptionText();
    }
    frontend::noteOpened(summary, match);
    if (summary.error)
        return;
    summary.error = play::playThrough(match);
    frontend::noteEnd(summary, match);
}

} // namespace

MatchSummary summariseReport(const std::string& path, const match::Setup& setup) {
    MatchSummary summary;
    summary.file = path;
    match::Match match(setup);
    replay(match, summary);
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
