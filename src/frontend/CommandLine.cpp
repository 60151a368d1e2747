/*
 * Turns the arguments into a CommandLine or a single error text, and builds the usage text.
 * parseCommandLine walks the arguments once, filling in options and gathering the other words as
 * reports; checkReports then judges the whole combination and hands the reports over to the
 * result. Options may therefore come in any order, except that "--" ends them. The first broken
 * rule decides the message. Paths are only stored here, not opened. usageText stands apart and
 * prints the Help table, which has to be kept in step with the options by hand.
 */
#include "frontend/CommandLine.h"

namespace {

// The reports given suit the mode chosen: none or one for the window, one for
// the terminal, at least one for a summary, web pages or a table, none beside a script.
std::optional<std::string> checkReports(CommandLine& cl, std::vector<std::string>& reports) {
    const bool tableMode = cl.writesTable();
    // Zero modes means the window, or the radio. --radio is left out of the count because a rule
    // below refuses it beside any mode, and --round because it may join --tty. For example, --tty
    // --html counts 2 and is refused.
    const int modes = int(cl.summary) + int(cl.tty) + int(cl.script.has_value()) + int(cl.html) +
                      int(cl.webApp.has_value()) + int(tableMode);
    if (modes > 1)
        return std::string(tableMode ? "--table with reports goes alone: with --tty, it goes "
                                       "with --round"
                                     : "--summary, --tty, --html, --web-app and --script cannot "
                                       "be given together");
    // Options that only make sense beside another are checked before the branches below, because
    // those branches return early and would skip the checks.
    if (cl.json && !cl.summary)
        return std::string("--json goes with --summary");
    if (cl.output && !cl.html && !tableMode && !cl.radio)
        return std::string("-o goes with --html, --table or --radio");
    if (cl.sharedArt && !(cl.html && cl.output))
        return std::string("--shared-art goes with --html and -o FOLDER");
    // The radio: one report, its script or its audio file.
    if (cl.radio && modes > 0)
        return std::string("--radio goes with no other mode");
    // With both given, the message names --text.
    if ((cl.text || cl.highlights) && !cl.radio)
        return std::string(cl.text ? "--text" : "--highlights") + " goes with --radio";
    // Exactly one report, and somewhere for the result to go: --text alone is enough, -o alone is
    // enough, and both together are accepted.
    if (cl.radio) {
        if (cl.round)
            return std::string("--round goes with the window or --tty alone");
        if (reports.size() != 1)
            return std::string("--radio needs one report");
        if (!cl.text && !cl.output)
            return std::string("--radio needs --text or -o FILE");
        cl.report = reports.front();
        return std::nullopt;
    }
    if (tableMode) {
        if (reports.empty())
            return std::string("--table needs at least one report (or --tty --round DIR)");
        // The list can be moved from because parseCommandLine does not read it again after this
        // call.
        cl.reports = std::move(reports);
        return std::nullopt;
    }
    // This branch has to stay above the --tty rule, which demands one report: --tty --round DIR
    // comes with none and returns here. Of the counted modes, only --tty gets past the first test.
    if (cl.round) {
        if (cl.summary || cl.html || cl.script || cl.webApp)
            return std::string("--round goes with the window or --tty alone");
        if (!reports.empty())
            return std::string("--round and a report cannot be given together");
        return std::nullopt;
    }
    if (cl.summary || cl.html) {
        // Only one of the two can be set here, since two modes were refused above, so the message
        // names the right option.
        if (reports.empty())
            return std::string(cl.summary ? "--summary" : "--html") + " needs at least one report";
        // A single page can do without -o, but several need a folder to go into.
        if (cl.html && reports.size() > 1 && !cl.output)
            return std::string("--html with several reports needs -o FOLDER");
        cl.reports = std::move(reports);
        return std::nullopt;
    }
    if (cl.webApp) {
        // The app reads its reports, and any dictionary, in the browser.
        if (!reports.empty())
            return std::string("--web-app takes no report: the app opens them in the browser");
        if (cl.dictionary || cl.layout)
            return std::string("--web-app takes no --dictionary or --layout: the app's formats "
                               "are its own, and a dictionary is dropped on it");
        return std::nullopt;
    }
    if (cl.script && !reports.empty())
        return std::string("a script and a report cannot be given together");
    if (cl.tty && reports.size() != 1)
        return std::string("--tty needs one report");
    // Only the plain window can fail here: a script with reports has been refused, and --tty has
    // exactly one by now.
    if (reports.size() > 1)
        return std::string("more than one report given");
    // One report goes into cl.report, for the window and --tty as for the radio; the modes that
    // take several fill cl.reports instead. With no report, cl.report is left as it was.
    if (!reports.empty())
        cl.report = reports.front();
    return std::nullopt;
}

} // namespace

std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    std::vector<std::string> reports;
    // The loop runs by index because takeValue moves i on past an option's value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Stores the next argument in the given field and returns an error text, or nothing when
        // it worked. A field that already holds a value is refused first, so "-o a -o" reports
        // "given twice" rather than a missing argument. -o and --output fill the same field, so
        // one of each also counts as twice.
        auto takeValue = [&](std::optional<std::string>& into) -> std::optional<std::string> {
            if (into)
                return a + " given twice";
            if (i + 1 >= args.size())
                return a + " needs an argument";
            // The value is taken whatever it looks like: "-o --json" stores "--json" as the output
            // path and does not set the flag. The loop's own ++i then steps to the argument after
            // it.
            into = args[++i];
            return std::nullopt;
        };
        if (a == "--help" || a == "-h") {
            // Reading goes on after --help and --version, so a mistake elsewhere on the line is
            // still reported. Unlike the flags below, these two may be repeated.
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--dictionary" || a == "--script" || a == "--layout" || a == "-o" ||
                   a == "--output" || a == "--web-app" || a == "--round" || a == "--table") {
            // The chain picks the field by name and ends in cl.output, which serves both -o and
            // --output. An option added to the condition above needs its own link here too, or its
            // value would land in cl.output.
            if (auto error = takeValue(a == "--script"       ? cl.script
                                       : a == "--layout"     ? cl.layout
                                       : a == "--dictionary" ? cl.dictionary
                                       : a == "--web-app"    ? cl.webApp
                                       : a == "--round"      ? cl.round
                                       : a == "--table"      ? cl.table
                                                             : cl.output))
                return *error;
        } else if (a == "--summary" || a == "--json" || a == "--tty" || a == "--html" ||
                   a == "--shared-art" || a == "--radio" || a == "--text" || a == "--highlights") {
            // A reference, so that the test and the assignment below act on the field itself. The
            // chain ends in cl.sharedArt, and a flag added to the condition above without a link
            // here would set that one.
            bool& flag = a == "--summary"      ? cl.summary
                         : a == "--json"       ? cl.json
                         : a == "--tty"        ? cl.tty
                         : a == "--html"       ? cl.html
                         : a == "--radio"      ? cl.radio
                         : a == "--text"       ? cl.text
                         : a == "--highlights" ? cl.highlights
                                               : cl.sharedArt;
            if (flag)
                return a + " given twice";
            flag = true;
        } else if (a == "--") {
            // Everything after it is a report, even a name that starts with "-".
            if (i + 1 == args.size())
                return std::string("expected a report after --");
            // The i + 1 skips the "--" itself. With "-- -a.txt --tty" both words become reports,
            // and the break keeps them from being read as options.
            reports.insert(reports.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is one character long and so passes as a report name.
            return "unknown option " + a;
        } else {
            reports.push_back(a);
        }
    }
    // This can only run after the loop, since its rules compare options and reports wherever they
    // stood on the line.
    if (auto error = checkReports(cl, reports))
        return *error;
    return cl;
}

namespace {

struct HelpLine {
    const char* text; // "@" stands for the program's name, "@@" for spaces as wide
    bool windows;     // only for the program with the windows
};

// Rows print in this order, and an empty text gives a blank line. A description that runs over
// several rows needs the same windows value on each, or one program would print only part of it.
constexpr HelpLine Help[] = {
    {"@ [--layout FORMAT] [--dictionary DICT] [REPORT]", true},
    {"@ [--layout FORMAT] [--dictionary DICT] --summary [--json] REPORT...", false},
    {"@ [--layout FORMAT] [--dictionary DICT] --tty REPORT", false},
    {"@ [--layout FORMAT] [--dictionary DICT] --round DIR [--table FILE]", true},
    {"@ [--layout FORMAT] [--dictionary DICT] --tty --round DIR [--table FILE]", false},
    {"@ [--layout FORMAT] [--dictionary DICT] --html REPORT... [-o PATH]", false},
    {"@@ [--shared-art] [--table FILE]", false},
    {"@ [--layout FORMAT] [--dictionary DICT] --table FILE REPORT... [-o PATH]", false},
    {"@ [--layout FORMAT] [--dictionary DICT] --radio REPORT [--text]", false},
    {"@@ [-o FILE] [--highlights]", false},
    {"@ --web-app FOLDER", false},
    {"@ [--layout FORMAT] [--dictionary DICT] --script FILE", true},
    {"@ --help | --version", false},
    {"", false},
    {"Replays a football match from the text report a match simulator wrote.", false},
    {"", false},
    {"  REPORT              open this report as soon as the main window is shown", true},
    {"  --layout FORMAT     read every report by the report format file FORMAT", false},
    {"                      instead of finding each report's format", false},
    {"  --dictionary DICT   read the phrase dictionary DICT instead of the report", false},
    {"                      format's own (userdict.stat beside the executable for", false},
    {"                      the classic layout)", false},
    {"  --summary REPORT... replay each report to its end at once, without a window,", false},
    {"                      and print the teams, the score, the scorers and", false},
    {"                      substitutions and the statistics of each; exit 1 when", false},
    {"                      a report could not be replayed", false},
    {"  --json              with --summary: one JSON object per report and line", false},
    {"  --tty REPORT        replay the report live in the terminal: Space kicks off,", false},
    {"                      pauses and continues, Left and Right set the speed, s shows", false},
    {"                      the statistics, q quits; without a terminal on standard", false},
    {"                      output, every change is printed as a line", false},
    {"  --round DIR         play every report of the folder DIR at once on one clock,", false},
    {"                      a row per match: in the round window, or with --tty in", false},
    {"                      the terminal; the league table (DIR/table.txt, or", false},
    {"                      --table FILE) is shown live beside the matches (in a", false},
    {"                      narrow terminal below them)", false},
    {"  --html REPORT...    replay each report at once and write a web page that", false},
    {"                      replays it in any browser: one report to -o FILE or", false},
    {"                      standard output, several to -o FOLDER with an", false},
    {"                      index.html and play-the-round.html, which plays them at", false},
    {"                      once with the league table (--table FILE, or table.txt", false},
    {"                      beside the reports) live; exit 1 when a report or the", false},
    {"                      table could not be read", false},
    {"  --table FILE REPORT...", false},
    {"                      replay each report to its end at once, count each result", false},
    {"                      in the league table FILE (none yet if missing) and print", false},
    {"                      the table after them, as the league tool writes it, or", false},
    {"                      write it to -o PATH; exit 1 when the table or a report", false},
    {"                      could not be read", false},
    {"  -o, --output PATH   with --html: the page's file, or the pages' folder; with", false},
    {"                      --table: the table's file (it may be FILE itself); with", false},
    {"                      --radio: the audio file or the script (- is standard", false},
    {"                      output)", false},
    {"  --shared-art        with --html -o FOLDER: the pages share one artwork file,", false},
    {"                      corvane-art.svg, beside them instead of each holding it", false},
    {"  --radio REPORT      the match's radio commentary: with --text the script, a", false},
    {"                      line for each thing said: its time on the replay's clock", false},
    {"                      at Normal (MM:SS.mmm), a tab, * for a highlight or a", false},
    {"                      space, a tab, the words; with -o FILE the match spoken", false},
    {"                      into FILE, a WAV file (Ogg Vorbis where FILE ends .ogg)", false},
    {"  --text              with --radio: the script (to standard output, or -o FILE)", false},
    {"  --highlights        with --radio: only the goals, cards, half time, full time,", false},
    {"                      the shoot-out and the final line", false},
    {"  --web-app FOLDER    write the web app into FOLDER: one page, index.html, that", false},
    {"                      replays any report opened or dropped on it in the", false},
    {"                      browser, with nothing installed and nothing sent; it", false},
    {"                      works from the folder itself or on any web server", false},
    {"  --script FILE       run the script FILE headless on a virtual clock and write", true},
    {"                      every handler run as a JSON line on standard output", true},
    {"  --help              show this help", false},
    {"  --version           show the version", false},
};

} // namespace

std::string usageText(bool windows) {
    // The length of the name also sets the indent of the "@@" rows below.
    const std::string name = windows ? "corvane" : "corvane-cli";
    std::string out;
    bool first = true;
    for (const HelpLine& line : Help) {
        // Skipping comes before first is touched, so "Usage: " goes to the first row that is
        // really printed. Without windows the table's first row is left out, and the --summary row
        // gets it.
        if (line.windows && !windows)
            continue;
        std::string text = line.text;
        // rfind with position 0 only tests the start of the text. "@@" has to be tried before "@",
        // which would match it as well.
        if (text.rfind("@@", 0) == 0) {
            // The 7 is the width of "Usage: ". For "corvane" that makes 14 spaces, for
            // "corvane-cli" 18, and the rest of the row starts with its own space, so its options
            // line up under those of the row above.
            text = std::string(7 + name.size(), ' ') + text.substr(2);
        } else if (text.rfind("@", 0) == 0) {
            // The later rows get seven spaces in place of "Usage: ", which keeps the program names
            // in one column.
            text = (first ? "Usage: " : "       ") + name + text.substr(1);
            first = false;
        }
        out += text + "\n";
    }
    return out;
}
