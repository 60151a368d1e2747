#pragma once

#include <string>
#include <variant>
#include <vector>

/// One command of a script, as the user wrote it.
struct ScriptCommand {
    enum Kind { Open, OpenCancel, Press, Slider, Wait, Run, Dump, Screenshot };
    Kind kind;
    std::string text;     // the command as written, for the "ignored" line
    std::string argument; // path, control name or form name
    std::string path;     // screenshot only
    long long number = 0; // wait and slider
    int lineNumber = 0;
};

struct ScriptError {
    int lineNumber;
    std::string message;
};

/// Parses a whole script; a bad line is an error naming its line number.
std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text);
