// The line that says how a match ended, from its names and scores.
#include "match/FinalLine.h"

#include <gtest/gtest.h>

namespace {

// finalLine passes the report's texts through a function given by its caller. This one changes
// nothing, so the table can compare plain text.
std::string asIs(std::string_view bytes) {
    return std::string(bytes);
}

TEST(FinalLine, TellsTheScoreAndWhoWonAndHow) {
    using Score = std::pair<std::string, std::string>;
    struct Case {
        std::string home, away;
        Score play;
        // When there is a shoot-out it decides the winner, and the winner's score is told first: 8
        // and 9 become "lyd win 9–8" although lyd plays away. Without a winner, as at 4 and 4 or x
        // and 4, the home score stays first.
        std::optional<Score> shootout;
        std::string line;
    };
    const Case cases[] = {
        {"Quarrington Rovers",
         "lyd",
         {"4", "4"},
         Score{"8", "9"},
         "4\u20134, lyd win 9\u20138 on penalties"},
        {"ASH", "MBU", {"1", "1"}, Score{"5", "4"}, "1\u20131, ASH win 5\u20134 on penalties"},
        {"NGR  ", "  SGA", {" 2", "1 "}, std::nullopt, "2\u20131, NGR win"},
        {"NGR", "SGA", {"0", "3"}, std::nullopt, "0\u20133, SGA win"},
        {"NGR", "SGA", {"10", "9"}, std::nullopt, "10\u20139, NGR win"},
        {"NGR", "SGA", {"0", "0"}, std::nullopt, "0\u20130, a draw"},
        // No name to tell: the side instead.
        {"   ", "SGA", {"2", "0"}, std::nullopt, "2\u20130, home win"},
        // Scores that are no numbers (an odd report) name no winner.
        {"NGR", "SGA", {"-", "1"}, std::nullopt, "-\u20131"},
        {"NGR", "SGA", {"2", "2"}, Score{"x", "4"}, "2\u20132, x\u20134 on penalties"},
        {"NGR", "SGA", {"2", "2"}, Score{"4", "4"}, "2\u20132, 4\u20134 on penalties"},
        {"NGR", "SGA", {"1234567", "1"}, std::nullopt, "1234567\u20131"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(match::finalLine({c.home, c.away, c.play, c.shootout}, asIs), c.line) << c.line;
    }
}

TEST(FinalLine, ShowsTheReportsTextsAsTheFrontEndDoes) {
    // The brackets mark what went through the function: both scores and the name, but not the dash
    // or " win". The byte E9 alone is not valid UTF-8 and must arrive unchanged.
    const auto shown = [](std::string_view bytes) { return "<" + std::string(bytes) + ">"; };
    EXPECT_EQ(match::finalLine({"Caf\xE9", "B", {"2", "0"}, std::nullopt}, shown),
              "<2>\u2013<0>, <Caf\xE9> win");
}

} // namespace
