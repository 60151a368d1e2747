/*
 * Reads the line at LineCursor and leaves its findings in shared state: LineFlags for the kind of
 * line, PlayerToken for the player. PresentCurrentLine acts on both, so these run before it and
 * before the cursor moves.
 */
#include "replay/Classifier.h"

#include "match/ReportLayout.h"
#include "platform/Text.h"
#include "ui/Unit1.h"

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

void ClassifyCurrentLine() {
    const platform::LineStore& lines = *Form1->ListBox1;
    const auto& lists = MatchState.PhraseLists;
    const std::string_view line = lines.line(MatchState.LineCursor);
    UpdateFlagFromList(line, lists[MinutePhrases], LineFlags.IsMinuteLine);
    UpdateFlagFromList(line, lists[HalfTimePhrases], LineFlags.IsHalfTime);
    UpdateFlagFromList(line, lists[SubstitutionPhrases], LineFlags.IsSubstitution);
    UpdateFlagFromList(line, lists[GoalPhrases], LineFlags.IsGoal);
    // Holds until a "-" turns up in the next ScoreLookAhead lines; while it is true, a goal
    // changes neither score nor scorers.
    LineFlags.NoScoreLine = true;
    for (int i = 1; i <= report::ScoreLookAhead; ++i) {
        if (lines.line(static_cast<long long>(MatchState.LineCursor) + i).find('-') !=
            std::string_view::npos) {
            LineFlags.NoScoreLine = false;
            break;
        }
    }
    UpdateFlagFromList(line, lists[YellowCardPhrases], LineFlags.IsYellowCard);
    UpdateFlagFromList(line, lists[RedCardPhrases], LineFlags.IsRedCard);
}

void ExtractPlayerToken() {
    const std::string_view line = Form1->ListBox1->line(MatchState.LineCursor);
    const size_t underscore = line.find('_');
    if (underscore == std::string_view::npos)
        return;
    // Cleared only once an underscore is found, so a line without one keeps the token of an
    // earlier line.
    MatchState.PlayerToken.clear();
    if (underscore == 0)
        return; // nothing stands before the underscore
    // The token begins one character before the underscore: in "Goal J_Smith scores" the
    // underscore is at 6, start is 5 and end 12, giving "J_Smith".
    const size_t start = underscore - 1;
    const size_t end = line.find(' ', start);
    MatchState.PlayerToken =
        std::string(line.substr(start, end == std::string_view::npos ? end : end - start));
}
