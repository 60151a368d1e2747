// The line classifier and the player token.
#include "match/Match.h"
#include "match/ReportLayout.h"

namespace match {

void UpdateFlagFromList(std::string_view line, const TPhraseList& list, bool& flag) {
    for (const std::string& phrase : list) {
        if (phrase.empty())
            return;
        if (line.find(phrase) != std::string_view::npos) {
            flag = true;
            return;
        }
        flag = false;
    }
}

// Sets the seven line flags for the line at LineCursor.
void Match::ClassifyCurrentLine() {
    const text::LineStore& lines = report_;
    const auto& lists = state_.PhraseLists;
    const std::string_view line = lines.line(state_.LineCursor);
    UpdateFlagFromList(line, lists[MinutePhrases], flags_.IsMinuteLine);
    UpdateFlagFromList(line, lists[HalfTimePhrases], flags_.IsHalfTime);
    UpdateFlagFromList(line, lists[SubstitutionPhrases], flags_.IsSubstitution);
    UpdateFlagFromList(line, lists[GoalPhrases], flags_.IsGoal);
    flags_.NoScoreLine = true;
    for (int i = 1; i <= report::ScoreLookAhead; ++i) {
        if (lines.line(static_cast<long long>(state_.LineCursor) + i).find('-') !=
            std::string_view::npos) {
            flags_.NoScoreLine = false;
            break;
        }
    }
    UpdateFlagFromList(line, lists[YellowCardPhrases], flags_.IsYellowCard);
    UpdateFlagFromList(line, lists[RedCardPhrases], flags_.IsRedCard);
}

namespace {
// The word around the first "_" of a line, from the character before it to the next space;
// nullopt when the line has no "_".
std::optional<std::string> tokenOf(std::string_view line) {
    const size_t underscore = line.find('_');
    if (underscore == std::string_view::npos)
        return std::nullopt;
    if (underscore == 0)
        return std::string(); // nothing stands before the underscore
    const size_t start = underscore - 1;
    const size_t end = line.find(' ', start);
    return std::string(line.substr(start, end == std::string_view::npos ? end : end - start));
}
} // namespace

// Takes the player token around the first "_" of the line at LineCursor.
void Match::ExtractPlayerToken() {
    if (auto token = tokenOf(report_.line(state_.LineCursor)))
        state_.PlayerToken = std::move(*token);
}

std::string playerNamed(std::string_view line) {
    return tokenOf(line).value_or(std::string());
}

} // namespace match
