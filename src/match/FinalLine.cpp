/*
 * Turns the texts of score boxes into one line of prose, reading them as numbers only to decide
 * who won and printing the texts themselves. finalLine writes the score of play first, then lets
 * the shoot-out decide the ending when there is one, and the score of play otherwise. Every score
 * goes through scoreText, and nothing is kept between calls.
 */
#include "match/FinalLine.h"

#include "text/Bytes.h"

namespace match {

namespace {

const char* const Dash = "\u2013";

/// The number a score box shows, if it shows one.
std::optional<long> number(std::string_view box) {
    const std::string_view digits = text::trimSpaces(box);
    // At most six digits keeps n at 999999 or below, which fits any long; a longer or blank box
    // counts as no number.
    if (digits.empty() || digits.size() > 6)
        return std::nullopt;
    long n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

enum class Winner { None, Level, Home, Away };

Winner winnerOf(const std::pair<std::string, std::string>& score) {
    const auto home = number(score.first);
    const auto away = number(score.second);
    if (!home || !away)
        return Winner::None;
    return *home > *away ? Winner::Home : *away > *home ? Winner::Away : Winner::Level;
}

} // namespace

std::string scoreText(const std::pair<std::string, std::string>& play,
                      const std::optional<std::pair<std::string, std::string>>& shootout,
                      const ShownText& shown) {
    std::string text = shown(play.first) + Dash + shown(play.second);
    if (shootout)
        text += " (" + shown(shootout->first) + Dash + shown(shootout->second) + " pens)";
    return text;
}

std::string finalLine(const FinalScore& s, const ShownText& shown) {
    // Trims before showing, which scoreText does not do itself, so a box " 2 " prints as "2".
    const auto text = [&shown](std::string_view bytes) { return shown(text::trimSpaces(bytes)); };
    const auto score = [&text](const std::string& a, const std::string& b) {
        return match::scoreText({a, b}, std::nullopt, text);
    };
    const auto nameOf = [&](Winner w) {
        const std::string& name = w == Winner::Home ? s.homeName : s.awayName;
        const std::string shownName = text(name);
        return shownName.empty() ? std::string(w == Winner::Home ? "home" : "away") : shownName;
    };
    std::string line = score(s.play.first, s.play.second);
    if (s.shootout) {
        const auto& [home, away] = *s.shootout;
        // With boxes "8" and "9" the away side wins, and its goals are put first: "9–8".
        const Winner w = winnerOf(*s.shootout);
        if (w == Winner::Home || w == Winner::Away)
            return line + ", " + nameOf(w) + " win " +
                   (w == Winner::Home ? score(home, away) : score(away, home)) + " on penalties";
        // Reached when the shoot-out is level or a box is no number: home goals come first.
        return line + ", " + score(home, away) + " on penalties";
    }
    const Winner w = winnerOf(s.play);
    if (w == Winner::Home || w == Winner::Away)
        return line + ", " + nameOf(w) + " win";
    if (w == Winner::Level)
        return line + ", a draw";
    return line;
}

} // namespace match
