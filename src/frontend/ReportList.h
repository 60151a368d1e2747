#pragma once

// A round of matches is a folder of reports: the reports beside one, in the order a file
// manager lists them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

/// True when `a` comes before `b` as a file manager sorts names: runs of digits by their
/// value ("round 2" before "round 10"), letters without regard to case.
bool naturalLess(std::string_view a, std::string_view b);

/// The reports of a folder, as the Open dialog's report filter shows them (names ending in
/// ".txt", in any case), in natural order; full paths.
std::vector<std::string> reportsIn(const std::string& folder);

/// The name of a round's league table file in the round's folder.
inline constexpr const char* TableFileName = "table.txt";
/// The folder's league table file, where it has one (whatever it is: a table that cannot be
/// read is explained, not passed over).
std::optional<std::string> tableFileIn(const std::string& folder);
/// The paths but those that name `file`, under any name (a link, another hard link).
std::vector<std::string> withoutFile(std::vector<std::string> paths, const std::string& file);
/// The reports of a round's folder (reportsIn) but its table.txt and the league table file
/// `table`, which are none.
std::vector<std::string> reportsBeside(const std::string& folder,
                                       const std::optional<std::string>& table);

/// The report `step` places after `path` in its folder (-1: the one before); nullopt past
/// either end. A report no longer in its folder counts where its name would stand.
std::optional<std::string> neighbourReport(const std::string& path, int step);

} // namespace frontend
