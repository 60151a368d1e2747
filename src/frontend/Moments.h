#pragma once

// The moments of a match that a listener is told of, found once from its events: a goal
// (its side, scorer, minute and the new score), a card (its player and side, where the report
// names them), a kick of the shoot-out (scored or missed, and the shoot-out's score). The
// round's rows and the radio commentary both hear a match through it.

#include "match/Match.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace frontend {

/// A goal, a card or a kick of the shoot-out. Texts are bytes, as the report has them.
struct RoundMoment {
    enum class Kind { None, Goal, YellowCard, RedCard, KickScored, KickMissed };
    Kind kind = Kind::None;
    std::string minute; // the match's minute on show; none in the shoot-out
    std::string player; // the scorer, the player booked or sent off, the kick's taker
    std::optional<match::Side> side;
    std::string home, away; // the score after a goal or a kick
};

/// A moment found in an event, or more about the one found before.
struct MomentTold {
    RoundMoment moment;
    /// The scorer of the goal just told: the same goal, now with its player and side.
    bool amends = false;
};

/// Hears one match's events in order and tells the moments they make.
class Moments {
public:
    /// The moments `event` of `m` makes, in order: none for most events; a kick missed and
    /// the next one scored may come from one line of the shoot-out. `m`'s board already holds
    /// what the event reports.
    std::vector<MomentTold> heard(const match::Match& m, const match::Event& event);
    /// Hears `m` from where it stands (a match taken over midway): the goals counted so far
    /// are its board's score, or in the shoot-out its score of play and the shoot-out's so far.
    void join(const match::Match& m);

    /// The score of the goals counted so far (a goal line that left it as it was is none).
    const std::pair<std::string, std::string>& counted() const { return counted_; }
    /// The shoot-out's score after its last scored kick.
    const std::optional<std::pair<std::string, std::string>>& pens() const { return pens_; }
    /// A kick of the shoot-out has begun and is not yet scored or missed.
    bool kickOpen() const { return openKick_.has_value(); }

private:
    void shootoutLine(const match::Match& m, const match::ShootoutKick& kick,
                      std::vector<MomentTold>& told);
    void missed(std::vector<MomentTold>& told);

    std::pair<std::string, std::string> counted_{"0", "0"};
    std::optional<std::pair<std::string, std::string>> pens_;
    bool scorerDue_ = false;              // a goal was the last event: its scorer may follow
    std::optional<RoundMoment> openKick_; // a kick taken, not yet scored
};

/// The side whose squad holds `name`; none when neither does, or both.
std::optional<match::Side> sideOf(const match::Match& m, const std::string& name);

} // namespace frontend
