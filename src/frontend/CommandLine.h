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
    /// --table FILE: a league's table. With reports, the table after their results is written
    /// (to `output` or standard output); with --round or --html, the round shows it live.
    std::optional<std::string> table;
    /// --table with reports alone: the table after their results is the mode.
    bool writesTable() const { return table && !round && !html; }
    /// --web-app: the folder to write the web app into.
    std::optional<std::string> webApp;
    /// --radio REPORT: the match's radio commentary, as text (--text) or an audio file (-o);
    /// --highlights: only what is said at every speed.
    bool radio = false;
    bool text = false;
    bool highlights = false;
};

/// Reads the program's arguments (without the program name); a string is a
/// usage error to print.
std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args);

/// The help of --help: corvane's with the windows (`windows`), else corvane-cli's, which
/// lists only the modes without a window.
std::string usageText(bool windows);
