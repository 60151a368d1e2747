/*
 * Turns a script's text into a list of typed commands, or into the first error, without running
 * anything. The text is cut into lines, blank lines and those starting with '#' are passed over,
 * and each remaining line is parsed on its own. A per-line parser knows nothing of its position,
 * so the outer loop adds the line number to the command or the error. One bad line discards the
 * commands gathered before it.
 */
#include "app/desktop/script/Script.h"

#include "frontend/Actions.h"
#include "match/Match.h"

#include <algorithm>
#include <cstring>

namespace {

// Ends a line at "\r\n", a lone '\r' or a lone '\n', and keeps empty lines so that an index plus
// one is the line number in the file: "a\r\n\r\nb" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    // A last line without a line break still counts; a text ending in a break gets no extra empty
    // line.
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

bool blank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

bool allDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Cuts at the first space only, so later spaces belong to the argument and a path may contain
// them. A leading space makes the word empty, which ends as an unknown command, and "run " is
// refused because its empty argument still counts as one.
std::variant<ScriptCommand, std::string> parseLine(const std::string& line) {
    const size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const bool hasArgument = space != std::string::npos;
    const std::string argument = hasArgument ? line.substr(space + 1) : std::string();
    ScriptCommand c{ScriptCommand::Dump, line, argument, {}, 0, 0};

    if (word == "open-cancel" || word == "run" || word == "dump") {
        if (hasArgument)
            return "'" + word + "' takes no argument";
        c.kind = word == "run"    ? ScriptCommand::Run
                 : word == "dump" ? ScriptCommand::Dump
                                  : ScriptCommand::OpenCancel;
        return c;
    }
    if (word == "open") {
        if (argument.empty())
            return "'open' needs a path";
        c.kind = ScriptCommand::Open;
        return c;
    }
    if (word == "press") {
        if (!actions::pressableInScripts(argument))
            return "cannot press '" + argument + "'";
        c.kind = ScriptCommand::Press;
        return c;
    }
    if (word == "slider") {
        if (argument.size() != 1 || argument[0] < '0' || argument[0] >= '0' + match::SpeedCount)
            return "'slider' takes one digit from 0 to " + std::to_string(match::SpeedCount - 1);
        c.kind = ScriptCommand::Slider;
        c.number = argument[0] - '0';
        return c;
    }
    if (word == "wait") {
        // Twelve digits at most keep the value far inside long long, so stoll below cannot
        // overflow.
        if (!allDigits(argument) || argument.size() > 12)
            return "'wait' takes a number of milliseconds";
        c.kind = ScriptCommand::Wait;
        c.number = std::stoll(argument);
        return c;
    }
    if (word == "screenshot") {
        // "Form1 my shot.png" splits into the form "Form1" and the path "my shot.png".
        const size_t gap = argument.find(' ');
        const std::string form = argument.substr(0, gap);
        if ((form != "Form1" && form != "Form2") || gap == std::string::npos ||
            gap + 1 >= argument.size())
            return "'screenshot' takes Form1 or Form2 and a path";
        c.kind = ScriptCommand::Screenshot;
        c.argument = form;
        c.path = argument.substr(gap + 1);
        return c;
    }
    return "unknown command '" + word + "'";
}

} // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    const std::vector<std::string> lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The blank test comes first: it catches the empty line, so line[0] exists when it is
        // read.
        if (blank(line) || line[0] == '#')
            continue;
        auto parsed = parseLine(line);
        if (auto* error = std::get_if<std::string>(&parsed))
            return ScriptError{static_cast<int>(i + 1), *error};
        auto command = std::get<ScriptCommand>(parsed);
        command.lineNumber = static_cast<int>(i + 1);
        commands.push_back(std::move(command));
    }
    return commands;
}
