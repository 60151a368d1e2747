// Presenting the line at LineCursor: commentary, half time, minute, flashes, score and entries.
#include "match/Match.h"
#include "match/ReportLayout.h"

#include <tuple>

using platform::columns;

namespace match {

std::string_view Match::currentLine() const {
    return report_.line(state_.LineCursor);
}

void Match::showHalfTime() {
    board_.commentary = "Half time whistle";
    board_.minute = "45";
    tell(HalfTime{board_.commentary, board_.minute});
    setTimer(Ticker::Play, false);
    setTimer(Ticker::PlayToPenalties, false);
    controls_.playCaption = "Continue";
    atHalfTime_ = true;
    // The line after the half-time line is passed over: never shown or classified.
    ++state_.LineCursor;
}

// The score line is the first later line that holds a "-"; the search ends at
// the report's last line, and without one the score stays as it was.
void Match::takeScore() {
    for (long long i = state_.LineCursor + 1LL; i < report_.count(); ++i) {
        const std::string_view line = report_.line(i);
        const size_t dash = line.find('-');
        if (dash == std::string_view::npos)
            continue;
        const long long p = static_cast<long long>(dash) + 1;
        state_.HomeGoals = std::string(columns(line, p - 1, 1));
        board_.homeGoals = state_.HomeGoals;
        state_.AwayGoals = std::string(columns(line, p + 1, 1));
        board_.awayGoals = state_.AwayGoals;
        return;
    }
}

void Match::appendEntry(Side side, EntryAdded::Kind kind, const std::string& text) {
    std::string entry = text + " (" + board_.minute + ")";
    (side == Side::Home ? board_.homeEntries : board_.awayEntries) += entry + "\n";
    tell(EntryAdded{kind, side, std::move(entry)});
}

void Match::creditScorer() {
    const std::string& token = state_.PlayerToken;
    if (flags_.NoScoreLine || token.empty())
        return;
    for (Side side : {Side::Home, Side::Away}) {
        const platform::LineStore& members = squad(side);
        for (long long i = 0; i < members.count(); ++i)
            if (members.line(i).find(token) != std::string_view::npos)
                appendEntry(side, EntryAdded::Scorer, token);
    }
}

// The last squad line among lines [from, to) that the substitution line names by its key.
void Match::findSubstituted(const platform::LineStore& members, int from, int to,
                            std::string& name) const {
    for (int i = from; i < to; ++i) {
        const std::string_view member = members.line(i);
        if (platform::contains(currentLine(), columns(member, 1, report::SquadKeyLength)))
            name = SquadName(member);
    }
}

void Match::enterSubstitution() {
    std::string firstElevenName;
    std::string lastFiveName;
    if (!flags_.IsSubstitution)
        return;
    const std::string side = fieldText(currentLine(), format_.sideCode);
    const std::pair<const std::string&, Side> sides[] = {{state_.HomeTeam, Side::Home},
                                                         {state_.AwayTeam, Side::Away}};
    // The two names are not cleared between the home and the away test.
    for (const auto& [team, which] : sides) {
        if (side != team)
            continue;
        findSubstituted(squad(which), 0, report::FirstElevenSize, firstElevenName);
        findSubstituted(squad(which), report::FirstElevenSize, report::SquadSize, lastFiveName);
        appendEntry(which, EntryAdded::Substitution, lastFiveName + "->" + firstElevenName);
    }
}

std::string SquadName(std::string_view squadLine) {
    const std::string_view first = squadLine.substr(0, report::SquadNameLength);
    return std::string(first.substr(0, first.find(' ')));
}

// The commentary flashes red and yellow, 15 times 50 ms each, then silver.
void Match::FlashGoal() {
    Flash flash{Flash::Goal, {}, Silver};
    for (int i = 0; i < 15; ++i) {
        flash.steps.push_back({Red, 50});
        flash.steps.push_back({Yellow, 50});
    }
    tell(flash);
}

// The commentary in a card's colour for 1300 ms, then silver.
void Match::FlashCard(Colour colour) {
    tell(Card{colour});
    tell(Flash{colour == Red ? Flash::RedCard : Flash::YellowCard, {{colour, 1300}}, Silver});
}

void Match::PresentCurrentLine() {
    board_.commentary = fieldText(currentLine(), format_.commentaryText);
    tell(LineShown{board_.commentary, board_.minute});
    if (flags_.IsHalfTime)
        showHalfTime();
    if (flags_.IsMinuteLine) {
        board_.minute = fieldText(currentLine(), format_.minute);
        tell(MinuteShown{board_.minute});
    }
    if (flags_.IsYellowCard)
        FlashCard(Yellow);
    if (flags_.IsRedCard)
        FlashCard(Red);
    if (flags_.IsGoal) {
        FlashGoal();
        if (!flags_.NoScoreLine)
            takeScore();
        tell(Goal{board_.homeGoals, board_.awayGoals, !flags_.NoScoreLine});
        creditScorer();
    }
    enterSubstitution();
    ++state_.LineCursor;
}

} // namespace match
