#pragma once

// How a replayed match came out, told one way in every view: the summary (text and JSON), a
// round's index, a match's page and the web app's list all read this one type, built once
// from the match when its replay has stopped, and write it with one serializer.

#include "frontend/Json.h"
#include "match/FinalLine.h"
#include "match/Match.h"
#include "text/Bytes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace frontend {

/// A score as two boxes show it, home first (texts of the report, as bytes).
using Score = std::pair<std::string, std::string>;

/// One side of a replayed match, as the windows showed it. Texts are bytes, as the report
/// has them.
struct OutcomeSide {
    std::string name;                    // the team name shown
    std::string code;                    // the code substitution lines are compared with
    std::optional<std::string> score;    // the score box when play ended
    std::optional<std::string> shootout; // the score box when the shoot-out ended
    std::vector<std::string> entries;    // scorers and substitutions, line by line
    /// The six statistics of the statistics window, in StatisticsLabels' order.
    std::optional<std::vector<std::string>> statistics;
};

/// What the replay of one report reached, as far as it got.
struct Outcome {
    std::string file; // as given
    std::string format;
    std::optional<std::string> error; // a message box's text, or why the replay stopped
    bool opened = false;              // the teams were shown: home and away hold something
    /// How the report's texts are shown: as UTF-8 or as Windows-1252.
    text::TextEncoding encoding = text::TextEncoding::Windows1252;
    OutcomeSide home;
    OutcomeSide away;
    /// How the match ended, once play and its shoot-out are over.
    std::optional<match::FinalScore> finalScore;

    /// The score when play ended; none before.
    std::optional<Score> scoreOfPlay() const;
    /// The shoot-out's score once it is over; none for a match without one.
    std::optional<Score> shootout() const;
};

/// Notes what the opening of `match` left: its format, and unless `outcome.error` says the
/// opening failed, the teams as shown and their codes, and how its texts are shown.
void noteOpened(Outcome& outcome, const match::Match& match);
/// Notes what the replay of `match` reached once it has stopped (`outcome.error` says why,
/// when it stopped early): the entry lists, and after the end of play the scores, how the
/// match ended and the statistics (an error reading them is noted as the outcome's error).
void noteEnd(Outcome& outcome, match::Match& match);

/// A score in its one form (match::scoreText), or empty when there is none yet.
std::string scoreText(const std::optional<Score>& score, const match::ShownText& shown);

/// How an outcome's JSON is written.
struct OutcomeJson {
    JsonWriter::Style style = JsonWriter::Style::Readable;
    /// A text of the report as shown, in UTF-8; by default decoded as the windows decode it.
    match::ShownText shown;
};

/// The outcome as one JSON object (the summary's --json line, without its line end):
/// "file", "format", "error", "home" and "away" (null when the report did not open) with
/// "name", "code", "score", "shootout", "entries" and "statistics", and "final".
std::string outcomeJson(const Outcome& outcome, const OutcomeJson& how = {});
/// The same object, written as the next value of `json`.
void writeOutcome(JsonWriter& json, const Outcome& outcome, const match::ShownText& shown);

} // namespace frontend
