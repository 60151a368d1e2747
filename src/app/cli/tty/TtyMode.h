#pragma once

#include <string>

namespace match {
struct Setup;
}

/// Replays a report live in the terminal on the real clock, by the rules of
/// the window, until the user quits: the main window drawn as text on the
/// terminal, or, without a terminal on standard output, every change written
/// as a line. Returns 0, or 1 when a message box reported an error.
/// `setup` says where formats and dictionaries come from.
int runTty(const std::string& report, const match::Setup& setup);
