/*
 * Maps a phrase list's number to its name; the table must keep the PhraseList order, and a number
 * outside it gives "".
 */
#include "match/MatchState.h"

const char* phraseListName(int list) {
    static const char* const names[PhraseListCount] = {
        "GoalPhrases",        "SubstitutionPhrases", "HalfTimePhrases",   "SparePhrases",
        "MinutePhrases",      "RegularEndPhrases",   "FullTimePhrases",   "ShootoutStartPhrases",
        "ShootoutEndPhrases", "FooterPhrases",       "YellowCardPhrases", "RedCardPhrases"};
    return list >= 0 && list < PhraseListCount ? names[list] : "";
}
