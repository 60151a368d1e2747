#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A single-byte text of the program as UTF-8 for a terminal or a text file:
/// decoded as the windows show it, with every control character (a report's
/// escape sequences included) shown as U+FFFD, so nothing in a report can
/// steer the terminal.
std::string printable(std::string_view bytes);

/// A path as given on the command line, decoded as the system names files,
/// with control characters shown as U+FFFD.
std::string printablePath(std::string_view path);

/// How many terminal columns `printable` text takes: one per character.
int displayWidth(std::string_view utf8);

/// The lines of a caption as its label shows them: split at each LF, with no
/// empty line after a last LF.
std::vector<std::string> captionLines(const std::string& caption);
