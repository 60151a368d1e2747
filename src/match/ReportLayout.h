#pragma once

// The whole layout of a match report as Corvane reads it, in one place.
// Lines are numbered from 0; "FromEnd" positions are line N - k for a report
// of N lines. Columns are counted from 1; a field is (first column, length).

namespace report {

struct Field {
    int column;
    int length;
};

// Header: of lines 0 to 27, only line 4 is used.
inline constexpr int HeaderLine = 4;
inline constexpr Field HeaderField1{27, 11}; // shown above the home team name
inline constexpr Field HeaderField2{43, 11}; // shown above the away team name

// Commentary: replayed one line per tick from this line on.
inline constexpr int FirstCommentaryLine = 28;
inline constexpr Field CommentaryText{16, 100}; // shown in the commentary box
inline constexpr Field Minute{6, 2};            // on a minute line
inline constexpr Field SideCode{11, 3};         // the team of a substitution
inline constexpr int ScoreLookAhead = 4;        // lines after each line searched for "-"

// Positions counted from the end, the same in every report.
inline constexpr int RegularEndFromEnd = 84; // holds a regular-end phrase when decided in play
inline constexpr int FooterFromEnd = 78;
inline constexpr Field FooterText{24, 25};
inline constexpr int HomeTeamFromEnd = 40;
inline constexpr int AwayTeamFromEnd = 20;
inline constexpr Field TeamName{21, 25};
inline constexpr int HomeSquadFromEnd = 39; // 16 lines, N - 39 to N - 24
inline constexpr int AwaySquadFromEnd = 18; // 16 lines, N - 18 to N - 3
inline constexpr int SquadSize = 16;
inline constexpr int FirstElevenSize = 11;

// Statistics: two characters each, home at columns 33-34, away at 51-52.
inline constexpr int StatHomeColumn = 33;
inline constexpr int StatAwayColumn = 51;
struct StatisticsRow {
    int fromEnd;
    int homeLabel; // label numbers of the statistics window
    int awayLabel;
};
// In the order the statistics window reads them.
inline constexpr StatisticsRow StatisticsRows[] = {
    {54, 5, 6},   // shots on target
    {55, 7, 8},   // shots off target
    {52, 13, 14}, // corners
    {48, 15, 16}, // fouls
    {50, 9, 10},  // yellow cards
    {51, 11, 12}, // red cards
};

// Squad lines.
inline constexpr int SquadKeyLength = 4;
inline constexpr int SquadNameLength = 14;

// Penalty shoot-out.
inline constexpr int ShootoutStopBefore = 7; // play stops at the shoot-out start line - 7
inline constexpr int ShootoutHomeScoreColumn = 20;
inline constexpr int ShootoutAwayScoreColumn = 22;

} // namespace report
