#pragma once

// What the match says aloud: its commentary lines, its goals with scorer and score, its cards
// with their players, half time and full time with the score, each kick of the shoot-out and
// how the match ended, worded once for every front end that speaks (the windows, the pages,
// `--radio`). Standard C++ only; texts are UTF-8, decoded as the views show them.

#include "frontend/Clock.h"
#include "frontend/Moments.h"
#include "frontend/Round.h"
#include "match/Match.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

/// One thing said.
struct Utterance {
    enum class Kind { Line, Goal, Card, HalfTime, FullTime, Kick, ShootoutOver, FinalLine };
    Kind kind = Kind::Line;
    std::string text; // UTF-8
    /// Said at Fast and Very Fast too: goals, cards, half time, full time, the shoot-out and
    /// the final line; the commentary's lines are not.
    bool highlight = false;
    /// The clock's time at the event that made it (with a clock; else 0), in ms.
    int64_t atMs = 0;
};

/// The name of an utterance's kind: "line", "goal", "card", "half time", "full time", "kick",
/// "shoot-out over", "final line".
const char* kindName(Utterance::Kind kind);

/// Hears one match's events in order and says what a radio commentator would. A goal waits
/// for its scorer (the entry that follows it) and a line of the shoot-out for its kick, so call
/// `done()` once each operation of the match has returned: what still waits is said then.
class Commentator {
public:
    /// Words decoded by `shown` (bytes of the report to UTF-8, as the views show them); each
    /// utterance stamped with `clock`'s time, when given.
    explicit Commentator(match::ShownText shown, const Clock* clock = nullptr);

    /// What to say for `event` of `m` (zero or more utterances); `m`'s board already holds
    /// what the event reports.
    std::vector<Utterance> heard(const match::Match& m, const match::Event& event);
    /// An operation of the match has returned: what waited is said now.
    std::vector<Utterance> done(const match::Match& m);
    /// Hears `m` from where it stands from now on (a match taken over midway, as the main
    /// window takes one from the round): nothing waits, and the score so far is its board's.
    void join(const match::Match& m);

private:
    void release(std::vector<Utterance>& out);
    void finalLine(const match::Match& m, std::vector<Utterance>& out);
    Utterance said(Utterance::Kind kind, std::string text, bool highlight) const;
    std::string team(const match::Match& m, match::Side side) const;
    std::string score(const match::Match& m, const std::string& home,
                      const std::string& away) const;
    std::string moment(const match::Match& m, const RoundMoment& moment) const;

    match::ShownText shown_;
    const Clock* clock_;
    Moments moments_;
    std::optional<Utterance> goal_;     // a goal whose scorer may follow
    std::optional<Utterance> kickLine_; // a line of the shoot-out before its kick
    bool finalSaid_ = false;
};

// The words, each on its own for the views and the tests.

/// A player's name as spoken: "N_Smith" is "Smith", "K_Lindqvist (11)" is "Lindqvist",
/// "N_De_Jong" is "De Jong"; its directional formatting and any character that could not be
/// shown (U+FFFD) dropped.
std::string spokenName(std::string_view shownName);
/// A commentary line as spoken: its players' names as spokenName says them, banners and
/// runs of marks ("*****  KICK OFF  *****", "GOAL !!", "...") read as words.
std::string spokenLine(std::string_view shownLine);
/// A minute as a commentator says it: "70" is "70 minutes", "1" is "1 minute", "45+1" is
/// "45 plus 1"; any other text as it is, and nothing for none.
std::string spokenMinute(std::string_view shownMinute);
/// The place a side plays at: its name without a last word that names a club rather than a
/// place ("Fordham Rovers" is "Fordham", "Lakeside City FC"... "Lakeside City"); the whole
/// name where that leaves nothing.
std::string placeOf(std::string_view teamName);

/// A goal of the round as a radio conference calls it, UTF-8: "Goal at Fordham! Fordham
/// Rovers 1, Lakeside City 0." (the home side's place, then the score after it); empty
/// where the row's latest moment is no goal.
std::string goalAt(const RoundRow& row, const match::ShownText& shown);

} // namespace frontend
