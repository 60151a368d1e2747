#pragma once

#include <optional>
#include <string>

namespace frontend {

/// Where "Next Report in the Folder" (`step` 1) or "Previous Report in the Folder" (-1) leads
/// from the report `current`: the report to open, or else the note that tells the user why
/// there is none.
struct Neighbour {
    std::optional<std::string> report;
    std::string note; // "Open a report first", "The last report of its folder", ...
};
Neighbour neighbour(const std::string& current, int step);

} // namespace frontend
