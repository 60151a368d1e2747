#include "match/MatchState.h"

#include "match/ReportFormat.h"

TMatchState MatchState;
TLineFlags LineFlags;
bool RegularEndFound = false;

const char* phraseListName(int list) {
    static const char* const names[PhraseListCount] = {
        "GoalPhrases",        "SubstitutionPhrases", "HalfTimePhrases",   "SparePhrases",
        "MinutePhrases",      "RegularEndPhrases",   "FullTimePhrases",   "ShootoutStartPhrases",
        "ShootoutEndPhrases", "FooterPhrases",       "YellowCardPhrases", "RedCardPhrases"};
    return list >= 0 && list < PhraseListCount ? names[list] : "";
}

void ResetMatchState() {
    MatchState = TMatchState{};
    LineFlags = TLineFlags{};
    RegularEndFound = false;
    match::setFormatInUse(match::classicFormat());
}
