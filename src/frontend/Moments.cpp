// The moments of a match: goals with their scorers, cards with their players, the kicks of
// the shoot-out.
#include "frontend/Moments.h"

#include "text/Bytes.h"

namespace frontend {

namespace {

/// How far back a card's player is looked for: a real minute holds a handful of lines.
constexpr long long CardLinesBack = 20;

std::string shownMinute(const match::Match& m) {
    return std::string(text::trimSpaces(m.board().minute));
}

/// The player a card line is about: the player token, where the card line or a line since
/// the last minute line names him ("Min. 61 :(bra) L_Prenduil goes in late" then "The ref
/// shows him a yellow card"), and a squad holds him; else nobody.
std::string bookedPlayer(const match::Match& m) {
    const std::string& token = m.state().PlayerToken;
    if (token.empty() || !sideOf(m, token))
        return {};
    const text::LineStore& lines = m.reportLines();
    const auto& minuteLines = m.state().PhraseLists[::MinutePhrases];
    const long long cursor = m.state().LineCursor;
    for (long long i = cursor; i >= 0 && i < lines.count() && cursor - i < CardLinesBack; --i) {
        const std::string_view line = lines.line(i);
        if (match::namesAsWord(line, token))
            return token;
        bool minuteLine = false;
        match::UpdateFlagFromList(line, minuteLines, minuteLine);
        if (minuteLine)
            break;
    }
    return {};
}

} // namespace

std::optional<match::Side> sideOf(const match::Match& m, const std::string& name) {
    if (name.empty())
        return std::nullopt;
    std::optional<match::Side> found;
    for (const match::Side side : {match::Side::Home, match::Side::Away}) {
        const text::LineStore& squad = m.squad(side);
        for (long long i = 0; i < squad.count(); ++i) {
            if (squad.line(i).find(name) == std::string_view::npos)
                continue;
            if (found && *found != side)
                return std::nullopt;
            found = side;
            break;
        }
    }
    return found;
}

void Moments::join(const match::Match& m) {
    const match::Board& board = m.board();
    const std::pair<std::string, std::string> shown{board.homeGoals, board.awayGoals};
    scorerDue_ = false;
    openKick_.reset();
    pens_.reset();
    if (!m.shootoutStarted() || !m.scoreOfPlay()) {
        counted_ = shown;
        return;
    }
    counted_ = *m.scoreOfPlay();
    // The boxes hold the score of play until a kick is scored.
    if (shown != counted_)
        pens_ = shown;
}

std::vector<MomentTold> Moments::heard(const match::Match& m, const match::Event& event) {
    std::vector<MomentTold> told;
    const bool scorerDue = scorerDue_;
    scorerDue_ = false;
    if (std::holds_alternative<match::ReportOpened>(event)) {
        counted_ = {m.board().homeGoals, m.board().awayGoals};
        pens_.reset();
        openKick_.reset();
    } else if (const auto* goal = std::get_if<match::Goal>(&event)) {
        if (!goal->scoreChanged)
            return told;
        std::optional<match::Side> side;
        if (goal->home != counted_.first && goal->away == counted_.second)
            side = match::Side::Home;
        else if (goal->away != counted_.second && goal->home == counted_.first)
            side = match::Side::Away;
        counted_ = {goal->home, goal->away};
        told.push_back(
            {{RoundMoment::Kind::Goal, shownMinute(m), "", side, goal->home, goal->away}, false});
        scorerDue_ = true;
    } else if (const auto* card = std::get_if<match::Card>(&event)) {
        const std::string player = bookedPlayer(m);
        told.push_back({{card->colour == match::Red ? RoundMoment::Kind::RedCard
                                                    : RoundMoment::Kind::YellowCard,
                         shownMinute(m), player, sideOf(m, player), "", ""},
                        false});
    } else if (const auto* entry = std::get_if<match::EntryAdded>(&event)) {
        // The scorer of the goal just told: the first entry that credits it.
        if (scorerDue && entry->kind == match::EntryAdded::Scorer) {
            RoundMoment goal{RoundMoment::Kind::Goal,
                             shownMinute(m),
                             entry->entry.substr(0, entry->entry.rfind(" (")),
                             entry->side,
                             counted_.first,
                             counted_.second};
            told.push_back({std::move(goal), true});
        }
    } else if (const auto* kick = std::get_if<match::ShootoutKick>(&event)) {
        shootoutLine(m, *kick, told);
    } else if (std::holds_alternative<match::ShootoutEnded>(event)) {
        missed(told);
    }
    return told;
}

// The shoot-out comes a line a tick. A kick begins at a line that names its taker and is
// scored at a goal line; it was missed when the next kick begins, or the shoot-out ends,
// without one, or at once where the line after its taker's names the other side's keeper
// (the first of his squad: "But O_Hembrel gets a hand to it").
void Moments::shootoutLine(const match::Match& m, const match::ShootoutKick& kick,
                           std::vector<MomentTold>& told) {
    const std::optional<match::Side> side = sideOf(m, kick.taker);
    if (kick.scored) {
        // A goal line that names another taker than the open kick's is the next kick.
        if (openKick_ && !kick.taker.empty() && kick.taker != openKick_->player)
            missed(told);
        RoundMoment scored = openKick_ ? *openKick_ : RoundMoment{};
        if (!openKick_)
            scored = {RoundMoment::Kind::None, "", kick.taker, side, "", ""};
        scored.kind = RoundMoment::Kind::KickScored;
        scored.home = kick.home;
        scored.away = kick.away;
        pens_ = {kick.home, kick.away};
        told.push_back({std::move(scored), false});
        openKick_.reset();
        return;
    }
    if (kick.taker.empty())
        return;
    if (openKick_ && side && openKick_->side && *side != *openKick_->side) {
        const text::LineStore& squad = m.squad(*side);
        if (squad.count() > 0 && squad.line(0).find(kick.taker) != std::string_view::npos) {
            missed(told); // the keeper's save
            return;
        }
    }
    missed(told);
    openKick_ = RoundMoment{RoundMoment::Kind::None, "", kick.taker, side, "", ""};
}

void Moments::missed(std::vector<MomentTold>& told) {
    if (!openKick_)
        return;
    RoundMoment moment = *openKick_;
    moment.kind = RoundMoment::Kind::KickMissed;
    moment.home = pens_ ? pens_->first : "0";
    moment.away = pens_ ? pens_->second : "0";
    openKick_.reset();
    told.push_back({std::move(moment), false});
}

} // namespace frontend
