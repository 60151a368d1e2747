#pragma once

#include "frontend/CommandLine.h"
#include "match/Match.h"

#include <optional>
#include <string>
#include <vector>

/// What the command line asks of every mode: the dictionary and the formats read.
struct LaunchSetup {
    std::optional<std::string> dictionary;
    /// --layout: every report read by this format, detection off.
    std::optional<match::ReportFormat> layout;
    /// The installed formats an opening tries, in order (none with --layout).
    std::vector<match::ReportFormat> formats;
};

/// The modes that need the windows: the ordinary program and script mode.
class WindowModes {
public:
    virtual ~WindowModes() = default;
    virtual int run(int argc, char** argv, const CommandLine& commandLine, LaunchSetup setup) = 0;
};

/// The program behind main(): reads the command line, answers --help and --version, reads
/// the formats, runs --summary, --tty and --html, and hands the rest to `windows`. Without
/// windows (corvane-cli), a mode that needs them is a usage error.
int launch(int argc, char** argv, WindowModes* windows);

/// The whole program behind main(): corvane-cli's calls launch without windows, corvane's
/// with its own.
int corvaneMain(int argc, char** argv);
