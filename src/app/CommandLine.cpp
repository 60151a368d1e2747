/*
 * Turns the argument list into a CommandLine or the text of a usage error. One loop reads the
 * options in whatever order they come and gathers the rest as reports; then the combination is
 * tested and the reports go into `report` or `reports`. The test has to wait for the loop, because
 * an option may follow the reports it applies to. The first error found ends the work.
 */
#include "app/CommandLine.h"

namespace {

// The reports given suit the mode chosen: none or one for the window, one for
// the terminal, at least one for a summary or web pages, none beside a script.
std::optional<std::string> checkReports(CommandLine& cl, std::vector<std::string>& reports) {
    // Each flag counts as 0 or 1, so --summary with --tty gives 2 and is refused. --round stays
    // out of the sum because it may go with --tty.
    const int modes = int(cl.summary) + int(cl.tty) + int(cl.script.has_value()) + int(cl.html);
    if (modes > 1)
        return std::string("--summary, --tty, --html and --script cannot be given together");
    if (cl.json && !cl.summary)
        return std::string("--json goes with --summary");
    if (cl.output && !cl.html)
        return std::string("-o goes with --html");
    if (cl.sharedArt && !(cl.html && cl.output))
        return std::string("--shared-art goes with --html and -o FOLDER");
    // Returns before the report counts below: --round with --tty has no report, which the --tty
    // test would refuse.
    if (cl.round) {
        if (cl.summary || cl.html || cl.script)
            return std::string("--round goes with the window or --tty alone");
        if (!reports.empty())
            return std::string("--round and a report cannot be given together");
        return std::nullopt;
    }
    if (cl.summary || cl.html) {
        if (reports.empty())
            return std::string(cl.summary ? "--summary" : "--html") + " needs at least one report";
        if (cl.html && reports.size() > 1 && !cl.output)
            return std::string("--html with several reports needs -o FOLDER");
        cl.reports = std::move(reports);
        return std::nullopt;
    }
    if (cl.script && !reports.empty())
        return std::string("a script and a report cannot be given together");
    if (cl.tty && reports.size() != 1)
        return std::string("--tty needs one report");
    if (reports.size() > 1)
        return std::string("more than one report given");
    // At most one report is left here, and with --tty exactly one, so `report` is set whenever
    // --tty comes without --round.
    if (!reports.empty())
        cl.report = reports.front();
    return std::nullopt;
}

} // namespace

std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    std::vector<std::string> reports;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own `i` past the value: for "--layout F R" it takes F at index 1, and
        // the loop goes on at index 2 with R. The value is not inspected, so one that starts with
        // "-" is taken too.
        auto takeValue = [&](std::optional<std::string>& into) -> std::optional<std::string> {
            if (into)
                return a + " given twice";
            if (i + 1 >= args.size())
                return a + " needs an argument";
            into = args[++i];
            return std::nullopt;
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on, so a wrong argument elsewhere still gives an error instead of the
            // help.
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--dictionary" || a == "--script" || a == "--layout" || a == "-o" ||
                   a == "--output" || a == "--round") {
            // -o and --output fill the same field, so giving both counts as given twice.
            if (auto error = takeValue(a == "--script"       ? cl.script
                                       : a == "--layout"     ? cl.layout
                                       : a == "--dictionary" ? cl.dictionary
                                       : a == "--round"      ? cl.round
                                                             : cl.output))
                return *error;
        } else if (a == "--summary" || a == "--json" || a == "--tty" || a == "--html" ||
                   a == "--shared-art") {
            bool& flag = a == "--summary" ? cl.summary
                         : a == "--json"  ? cl.json
                         : a == "--tty"   ? cl.tty
                         : a == "--html"  ? cl.html
                                          : cl.sharedArt;
            if (flag)
                return a + " given twice";
            flag = true;
        } else if (a == "--") {
            // Everything after it is a report, even a name that starts with "-".
            if (i + 1 == args.size())
                return std::string("expected a report after --");
            reports.insert(reports.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            // `i` still stands at the --, so without this the copied names would be read again as
            // options.
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is too short for this test and becomes a report.
            return "unknown option " + a;
        } else {
            reports.push_back(a);
        }
    }
    if (auto error = checkReports(cl, reports))
        return *error;
    return cl;
}
