#pragma once

#include "match/Match.h"
#include "text/Bytes.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

/// One side of a replayed match, as the windows showed it.
struct SideSummary {
    std::string name;                    // the team name shown
    std::string code;                    // the code substitution lines are compared with
    std::optional<std::string> score;    // the score box when play ended
    std::optional<std::string> shootout; // the score box when the shoot-out ended
    std::vector<std::string> entries;    // scorers and substitutions, line by line
    /// The six statistics of the statistics window, in StatisticsLabels' order.
    std::optional<std::vector<std::string>> statistics;
};

/// What the replay of one report showed, as far as it got.
struct MatchSummary {
    std::string file; // as given
    std::string format;
    std::optional<std::string> error; // a message box's text, or why the replay stopped
    bool opened = false;              // the teams were shown: home and away hold something
    /// How the report's texts are shown: as UTF-8 or as Windows-1252.
    text::TextEncoding encoding = text::TextEncoding::Windows1252;
    SideSummary home;
    SideSummary away;
    /// How the match ended, once play and its shoot-out are over.
    std::optional<match::FinalScore> finalScore;
};

/// Replays one report to its end at once in a match of its own: opened, "Kick Off",
/// "Continue" at every stop, and the statistics once play and the shoot-out are over.
/// `setup` says where formats and dictionaries come from.
MatchSummary summariseReport(const std::string& path, const match::Setup& setup);

/// Summarises every report, one at a time, and writes each as soon as it is
/// done: a block of text, or one JSON line. Returns 1 when any report failed, else 0.
int runSummary(const std::vector<std::string>& reports, const match::Setup& setup, bool json,
               std::ostream& out);

/// One report's summary as a line of JSON (without the line end).
std::string summaryJson(const MatchSummary& summary);
/// One report's summary as a block of aligned text lines.
std::string summaryText(const MatchSummary& summary);
