// Presenting the line at LineCursor: commentary, half time, minute, flashes, score and entries.
#include "match/Match.h"
#include "match/ReportLayout.h"
#include "text/Bytes.h"

#include <algorithm>
#include <tuple>

using text::columns;

namespace match {

std::string_view Match::currentLine() const {
    return report_.line(state_.LineCursor);
}

void Match::showHalfTime() {
    board_.commentary = "Half time whistle";
    board_.minute = "45";
    halfTimeShown_ = true;
    tell(HalfTime{board_.commentary, board_.minute});
    setTimer(Ticker::Play, false);
    setTimer(Ticker::PlayToPenalties, false);
    controls_.playCaption = "Continue";
    waiting_ = true;
    atHalfTime_ = true;
    // The line after the half-time line is passed over: never shown or classified.
    ++state_.LineCursor;
}

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::optional<std::pair<std::string, std::string>> scoreAround(std::string_view line) {
    const size_t dash = line.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    size_t first = dash;
    while (first > 0 && isDigit(line[first - 1]))
        --first;
    size_t last = dash + 1;
    while (last < line.size() && isDigit(line[last]))
        ++last;
    // Where no digit stands beside the "-", the one character there (or nothing).
    const long long column = static_cast<long long>(dash) + 1;
    std::string home = first < dash ? std::string(line.substr(first, dash - first))
                                    : std::string(columns(line, column - 1, 1));
    std::string away = last > dash + 1 ? std::string(line.substr(dash + 1, last - dash - 1))
                                       : std::string(columns(line, column + 1, 1));
    return std::pair{std::move(home), std::move(away)};
}

// The score line is the first later line that holds a "-"; the search ends at
// the report's last line, and without one the score stays as it was.
std::optional<std::pair<std::string, std::string>> Match::scoreAfterCurrentLine() const {
    for (long long i = state_.LineCursor + 1LL; i < report_.count(); ++i)
        if (auto score = scoreAround(report_.line(i)))
            return score;
    return std::nullopt;
}

void Match::takeScore() {
    if (const auto score = scoreAfterCurrentLine())
        setScore(score->first, score->second);
}

bool Match::goalLineChangesScore() const {
    if (flags_.NoScoreLine)
        return false;
    const auto score = scoreAfterCurrentLine();
    return score && (score->first != board_.homeGoals || score->second != board_.awayGoals);
}

void Match::setScore(const std::string& home, const std::string& away) {
    state_.HomeGoals = home;
    board_.homeGoals = home;
    state_.AwayGoals = away;
    board_.awayGoals = away;
}

// The names and the minute each stand in the entry on their own: a name that steers the
// direction of text keeps it to itself.
std::string Match::part(std::string_view bytes) const {
    return text::isolatedPart(bytes, report_.encoding());
}

void Match::appendEntry(Side side, EntryAdded::Kind kind, const std::string& text) {
    std::string entry = text + " (" + part(board_.minute) + ")";
    (side == Side::Home ? board_.homeEntries : board_.awayEntries) += entry + "\n";
    tell(EntryAdded{kind, side, std::move(entry)});
}

void Match::creditScorer() {
    const std::string& token = state_.PlayerToken;
    if (flags_.NoScoreLine || token.empty())
        return;
    for (Side side : {Side::Home, Side::Away}) {
        const text::LineStore& members = squad(side);
        for (long long i = 0; i < members.count(); ++i)
            if (members.line(i).find(token) != std::string_view::npos)
                appendEntry(side, EntryAdded::Scorer, part(token));
    }
}

// The last squad line among lines [from, to) that the substitution line names by its key.
void Match::findSubstituted(const text::LineStore& members, int from, int to,
                            std::string& name) const {
    for (int i = from; i < to; ++i) {
        const std::string_view member = members.line(i);
        if (text::contains(currentLine(), columns(member, 1, report::SquadKeyLength)))
            name = SquadName(member);
    }
}

namespace {
// A letter, a digit or "_"; a byte above 0x7F counts as part of a letter.
bool inWord(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || u == '_' || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') ||
           (u >= 'A' && u <= 'Z');
}
} // namespace

bool namesAsWord(std::string_view text, std::string_view name) {
    if (name.empty())
        return false;
    for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || !inWord(text[at - 1])) && (end == text.size() || !inWord(text[end])))
            return true;
    }
    return false;
}

// The squad line's name of the last of the 16 that stands as a whole word in `text`.
std::string Match::squadMemberNamed(const text::LineStore& members, std::string_view text) const {
    std::string found;
    for (int i = 0; i < report::SquadSize; ++i) {
        std::string name = SquadName(members.line(i));
        if (namesAsWord(text, name))
            found = std::move(name);
    }
    return found;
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
        if (format_.substitutionsByName) {
            // The player coming on is named before the first substitution phrase (in list
            // order) that the line holds, the one going off after it.
            const std::string_view line = currentLine();
            for (const std::string& phrase : state_.PhraseLists[SubstitutionPhrases]) {
                if (phrase.empty())
                    break;
                const size_t at = line.find(phrase);
                if (at == std::string_view::npos)
                    continue;
                lastFiveName = squadMemberNamed(squad(which), line.substr(0, at));
                firstElevenName = squadMemberNamed(squad(which), line.substr(at + phrase.size()));
                break;
            }
        } else {
            findSubstituted(squad(which), 0, report::FirstElevenSize, firstElevenName);
            findSubstituted(squad(which), report::FirstElevenSize, report::SquadSize, lastFiveName);
        }
        appendEntry(which, EntryAdded::Substitution,
                    part(lastFiveName) + "->" + part(firstElevenName));
    }
}

std::string SquadName(std::string_view squadLine) {
    const std::string_view first = squadLine.substr(0, report::SquadNameLength);
    return std::string(first.substr(0, first.find(' ')));
}

// The commentary flashes red and yellow, 15 times 50 ms each, then silver.
void Match::FlashGoal() {
    if (quiet_)
        return;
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
    if (quiet_)
        return;
    tell(Flash{colour == Red ? Flash::RedCard : Flash::YellowCard, {{colour, 1300}}, Silver});
}

std::string Match::commentaryOf(std::string_view line) const {
    if (format_.spareLinesWhole) {
        bool spare = false;
        UpdateFlagFromList(line, state_.PhraseLists[SparePhrases], spare);
        if (spare)
            return fieldText(line, Field{1, WholeLineLength});
    }
    return fieldText(line, format_.commentaryText);
}

std::string Match::minuteOf(std::string_view line) const {
    std::string minute = fieldText(line, format_.minute);
    if (!format_.stoppageMinutes)
        return minute;
    minute = std::string(text::trimSpaces(minute));
    if (minute.empty() || minute.size() > 9 || !std::all_of(minute.begin(), minute.end(), isDigit))
        return minute;
    const int value = std::stoi(minute);
    const int end = halfTimeShown_ ? 90 : 45;
    return value > end ? std::to_string(end) + "+" + std::to_string(value - end) : minute;
}

std::optional<int> Match::nextMinute() const {
    if (state_.LineCursor < 0 || state_.LineCursor >= report_.count())
        return std::nullopt;
    const std::string_view line = currentLine();
    bool minuteLine = false;
    UpdateFlagFromList(line, state_.PhraseLists[MinutePhrases], minuteLine);
    if (!minuteLine)
        return std::nullopt;
    const std::string minute(text::trimSpaces(fieldText(line, format_.minute)));
    if (minute.empty() || minute.size() > 9 || !std::all_of(minute.begin(), minute.end(), isDigit))
        return std::nullopt;
    return std::stoi(minute);
}

bool Match::halfTimeNext() const {
    if (state_.LineCursor < 0 || state_.LineCursor >= report_.count())
        return false;
    bool halfTime = false;
    UpdateFlagFromList(currentLine(), state_.PhraseLists[HalfTimePhrases], halfTime);
    return halfTime;
}

void Match::PresentCurrentLine() {
    board_.commentary = commentaryOf(currentLine());
    tell(LineShown{board_.commentary, board_.minute});
    if (flags_.IsHalfTime)
        showHalfTime();
    if (flags_.IsMinuteLine) {
        board_.minute = minuteOf(currentLine());
        tell(MinuteShown{board_.minute});
    }
    if (flags_.IsYellowCard)
        FlashCard(Yellow);
    if (flags_.IsRedCard)
        FlashCard(Red);
    if (flags_.IsGoal) {
        FlashGoal();
        const std::string home = board_.homeGoals, away = board_.awayGoals;
        if (!flags_.NoScoreLine)
            takeScore();
        tell(Goal{board_.homeGoals, board_.awayGoals, !flags_.NoScoreLine,
                  board_.homeGoals != home || board_.awayGoals != away});
        creditScorer();
    }
    enterSubstitution();
    ++state_.LineCursor;
}

} // namespace match
