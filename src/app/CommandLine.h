#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> dictionary;
    std::optional<std::string> layout;
    std::optional<std::string> script;
    /// The report of the ordinary program and of --tty.
    std::optional<std::string> report;
    /// --summary: every report to summarise, in the order given.
    bool summary = false;
    bool json = false;
    std::vector<std::string> reports;
    bool tty = false;
    /// --round DIR: every report of the folder at once, in the round window (or the terminal).
    std::optional<std::string> round;
    /// --html: a web page for every report (in `reports`), to `output` or standard output.
    bool html = false;
    std::optional<std::string> output;
    /// --shared-art: the pages of a folder share one artwork file beside them.
    bool sharedArt = false;
};

/// Reads the program's arguments (without the program name); a string is a
/// usage error to print.
std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args);

inline const char* const UsageText =
    "Usage: corvane [--layout FORMAT] [--dictionary DICT] [REPORT]\n"
    "       corvane [--layout FORMAT] [--dictionary DICT] --summary [--json] REPORT...\n"
    "       corvane [--layout FORMAT] [--dictionary DICT] [--tty] --round DIR\n"
    "       corvane [--layout FORMAT] [--dictionary DICT] --tty REPORT\n"
    "       corvane [--layout FORMAT] [--dictionary DICT] --html REPORT... [-o PATH]\n"
    "               [--shared-art]\n"
    "       corvane [--layout FORMAT] [--dictionary DICT] --script FILE\n"
    "       corvane --help | --version\n"
    "\n"
    "Replays a football match from the text report a match simulator wrote.\n"
    "\n"
    "  REPORT              open this report as soon as the main window is shown\n"
    "  --layout FORMAT     read every report by the report format file FORMAT\n"
    "                      instead of finding each report's format\n"
    "  --dictionary DICT   read the phrase dictionary DICT instead of the report\n"
    "                      format's own (userdict.stat beside the executable for\n"
    "                      the classic layout)\n"
    "  --summary REPORT... replay each report to its end at once, without a window,\n"
    "                      and print the teams, the score, the scorers and\n"
    "                      substitutions and the statistics of each; exit 1 when\n"
    "                      a report could not be replayed\n"
    "  --json              with --summary: one JSON object per report and line\n"
    "  --tty REPORT        replay the report live in the terminal: Space kicks off,\n"
    "                      pauses and continues, Left and Right set the speed, s shows\n"
    "                      the statistics, q quits; without a terminal on standard\n"
    "                      output, every change is printed as a line\n"
    "  --round DIR         play every report of the folder DIR at once on one clock,\n"
    "                      a row per match, in the round window (with --tty, in\n"
    "                      the terminal)\n"
    "  --html REPORT...    replay each report at once and write a web page that\n"
    "                      replays it in any browser: one report to -o FILE or\n"
    "                      standard output, several to -o FOLDER with an\n"
    "                      index.html; exit 1 when a report could not be replayed\n"
    "  -o, --output PATH   with --html: the page's file, or the pages' folder\n"
    "  --shared-art        with --html -o FOLDER: the pages share one artwork file,\n"
    "                      corvane-art.svg, beside them instead of each holding it\n"
    "  --script FILE       run the script FILE headless on a virtual clock and write\n"
    "                      every handler run as a JSON line on standard output\n"
    "  --help              show this help\n"
    "  --version           show the version\n";
