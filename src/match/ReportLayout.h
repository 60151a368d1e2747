#pragma once

// What every report layout shares. The positions that differ from layout to
// layout (team names, squads, statistics, where the commentary starts, ...)
// are values of the report format in use: match/ReportFormat.h.

namespace report {

inline constexpr int ScoreLookAhead = 4; // lines after each line searched for "-"

// Squads: 16 lines each, the first eleven the starting side.
inline constexpr int SquadSize = 16;
inline constexpr int FirstElevenSize = 11;
inline constexpr int SquadKeyLength = 4;   // what a substitution line names a player by
inline constexpr int SquadNameLength = 14; // a squad line's name field

} // namespace report
