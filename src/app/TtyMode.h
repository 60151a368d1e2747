#pragma once

#include <string>

struct ProgramOptions;

/// Replays a report live in the terminal on the real clock, by the rules of
/// the window, until the user quits: the main window drawn as text on the
/// terminal, or, without a terminal on standard output, every change written
/// as a line. Returns 0, or 1 when a message box reported an error.
/// `options` says where formats and dictionaries come from; the rest is set here.
int runTty(const std::string& report, ProgramOptions options);
