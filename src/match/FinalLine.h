#pragma once

// The line that says how a match ended, for the page, the index, the summary and the
// terminal: "4–4, MBU win 9–8 on penalties".

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace match {

/// How a match ended, as its boards showed it (texts of the report, as bytes).
struct FinalScore {
    std::string homeName, awayName;
    std::pair<std::string, std::string> play;                    // the score boxes when play ended
    std::optional<std::pair<std::string, std::string>> shootout; // when the shoot-out ended
};

/// A text of the report as a front end shows it, in UTF-8.
using ShownText = std::function<std::string(std::string_view)>;

/// The one form of a score in every view: "2–1", and with a shoot-out "1–1 (11–10 pens)";
/// each box's text shown by `shown`.
std::string scoreText(const std::pair<std::string, std::string>& play,
                      const std::optional<std::pair<std::string, std::string>>& shootout,
                      const ShownText& shown);

/// The score of play, then who won and how: "2–1, NGR win", "1–1, a draw", "4–4, MBU win
/// 9–8 on penalties" (the winner's shoot-out goals first). A score that is not a number
/// names no winner: the scores alone are told.
std::string finalLine(const FinalScore& score, const ShownText& shown);

} // namespace match
