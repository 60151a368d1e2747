#pragma once

#include <string>
#include <vector>

namespace frontend {

/// The folder that holds the running program's executable.
std::string programFolder();

/// The folders report formats are looked up in, the user's first:
/// $XDG_DATA_HOME/corvane/formats (or ~/.local/share/...) and formats/ beside the program.
std::vector<std::string> formatFolders();

} // namespace frontend
