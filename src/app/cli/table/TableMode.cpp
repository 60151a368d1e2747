// The league table after a round: each report replayed to its end, its result counted.
#include "app/cli/table/TableMode.h"

#include "app/cli/summary/Summary.h"
#include "frontend/LeagueTable.h"
#include "frontend/ReportList.h"
#include "page/PageFiles.h"
#include "text/Bytes.h"

#include <csignal>
#include <ostream>

namespace table {

int runTable(const std::vector<std::string>& reports, const match::Setup& setup,
             const TableOptions& options, std::ostream& out, std::ostream& err) {
    // "-" becomes no output at all, which skips the input check below and sends the text to `out`
    // at the end.
    const std::optional<std::string> output = options.output == "-" ? std::nullopt : options.output;
    std::vector<std::string> inputPaths = reports;
    inputPaths.insert(inputPaths.end(), options.readFiles.begin(), options.readFiles.end());
    if (output) {
        // Checked before the table is read or a report replayed, so a refused run has done no work
        // and changed nothing.
        if (const auto input = html::Inputs(inputPaths).inputAt(*output)) {
            err << "corvane: -o " << *output << " is the input " << *input
                << ": it is not written over\n";
            return 2;
        }
    }
    frontend::TableRead read = frontend::readLeagueTable(options.table);
    if (const auto* error = std::get_if<frontend::TableError>(&read)) {
        err << "corvane: the table " << error->text() << "\n";
        return 1;
    }
    // A reference into `read`, not a copy: the results are added in place, and `read` has to live
    // until the text is made.
    frontend::LeagueTable& table = std::get<frontend::LeagueTable>(read);

    // The table itself is no match of the round, even where a pattern such as round-12/*.txt
    // names it among the reports.
    int status = 0;
    for (const std::string& report : frontend::withoutFile(reports, options.table)) {
        const MatchSummary summary = summariseReport(report, setup);
        std::optional<std::string> error = summary.error;
        const auto play = summary.scoreOfPlay();
        // Both stay empty unless the play gave a score. Each path that leaves one of them empty
        // also sets `error`, and that is what allows them to be dereferenced at `addResult`.
        std::optional<int> home, away;
        // The replay's own error comes first, then a missing or unreadable score, then a missing
        // name. Each test runs only while `error` is empty, so one report is told with one reason.
        if (!error && play) {
            home = frontend::goalCount(play->first);
            away = frontend::goalCount(play->second);
            if (!home || !away)
                error = "Its score of play, \"" + play->first + "\" to \"" + play->second +
                        "\", is no count of goals: the match counts nothing.";
        } else if (!error) {
            error = "Its play did not end: the match counts nothing.";
        }
        // The names are trimmed for this test only. A name of blanks counts as missing, but
        // `addResult` is given the name as the report has it.
        if (!error && (text::trimSpaces(summary.home.name).empty() ||
                       text::trimSpaces(summary.away.name).empty()))
            error = std::string("It names no team on one side: the match counts nothing.");
        if (error) {
            html::tellReportError(report, *error, err);
            // A failed report marks the run but does not stop it: the others are still counted and
            // the table is still written.
            status = 1;
            continue;
        }
        table.addResult(summary.home.name, summary.away.name, *home, *away);
    }

    const std::string text = frontend::leagueTableText(table);
    if (output) {
        // A file beyond the process's size limit fails its write (EFBIG) and is told.
        std::signal(SIGXFSZ, SIG_IGN);
        // The text is complete before the file is touched. On failure `why` holds the reason, and
        // 1 is returned whatever the reports gave.
        if (auto why = html::writeWhole(*output, text)) {
            err << "corvane: cannot write " << *output << ": " << *why << "\n";
            return 1;
        }
        // Can be 1 although the table was written, when some report counted nothing.
        return status;
    }
    return html::writeOut(out, text, "the table", err) ? status : 1;
}

} // namespace table
