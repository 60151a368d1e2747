#pragma once

#include "frontend/Outcome.h"
#include "match/Match.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

/// What the replay of one report showed, as far as it got: the one outcome every view tells.
using MatchSummary = frontend::Outcome;
using SideSummary = frontend::OutcomeSide;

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
