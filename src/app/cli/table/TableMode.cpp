// The league table after a round: each report replayed to its end, its result counted.
#include "app/cli/table/TableMode.h"

#include "app/cli/summary/Summary.h"
#include "frontend/LeagueTable.h"
#include "page/PageFiles.h"

#include <csignal>
#include <cstring>
#include <ostream>

namespace table {

namespace {

/// A report's error, its lines indented under the report's name.
void tellError(const std::string& report, const std::string& text, std::ostream& err) {
    err << "corvane: " << report << ":";
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        err << (from == 0 ? " " : "  ") << text.substr(from, end - from) << "\n";
        from = end + 1;
    }
}

} // namespace

int runTable(const std::vector<std::string>& reports, const match::Setup& setup,
             const TableOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> output = options.output == "-" ? std::nullopt : options.output;
    std::vector<std::string> inputPaths = reports;
    inputPaths.insert(inputPaths.end(), options.readFiles.begin(), options.readFiles.end());
    if (output) {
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
    frontend::LeagueTable& table = std::get<frontend::LeagueTable>(read);

    int status = 0;
    for (const std::string& report : reports) {
        const MatchSummary summary = summariseReport(report, setup);
        std::optional<std::string> error = summary.error;
        const auto play = summary.scoreOfPlay();
        std::optional<int> home, away;
        if (!error && play) {
            home = frontend::goalCount(play->first);
            away = frontend::goalCount(play->second);
            if (!home || !away)
                error = "Its score of play, \"" + play->first + "\" to \"" + play->second +
                        "\", is no count of goals: the match counts nothing.";
        } else if (!error) {
            error = "Its play did not end: the match counts nothing.";
        }
        if (error) {
            tellError(report, *error, err);
            status = 1;
            continue;
        }
        table.addResult(summary.home.name, summary.away.name, *home, *away);
    }

    const std::string text = frontend::leagueTableText(table);
    if (output) {
        // A file beyond the process's size limit fails its write (EFBIG) and is told.
        std::signal(SIGXFSZ, SIG_IGN);
        if (auto why = html::writeWhole(*output, text)) {
            err << "corvane: cannot write " << *output << ": " << *why << "\n";
            return 1;
        }
        return status;
    }
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
        err << "corvane: cannot write the table to standard output: "
            << (errno != 0 ? std::strerror(errno) : "the write failed") << "\n";
        return 1;
    }
    return status;
}

} // namespace table
