#pragma once

#include <array>
#include <cstdint>
#include <string>

/// The twelve phrase lists, one per line of the phrase dictionary, in its order.
enum PhraseList {
    GoalPhrases,
    SubstitutionPhrases,
    HalfTimePhrases,
    SparePhrases,
    MinutePhrases,
    RegularEndPhrases,
    FullTimePhrases,
    ShootoutStartPhrases,
    ShootoutEndPhrases,
    FooterPhrases,
    YellowCardPhrases,
    RedCardPhrases,
    PhraseListCount
};

inline constexpr int PhrasesPerList = 20;
using TPhraseList = std::array<std::string, PhrasesPerList>;

/// The one record of replay state, reached by name from every part of the program.
struct TMatchState {
    std::string HomeTeam;
    std::string AwayTeam;
    std::string PlayerToken;
    std::array<TPhraseList, PhraseListCount> PhraseLists;
    std::string HomeGoals;
    std::string AwayGoals;
    int32_t LineCursor = 0;
    int32_t TickInterval = 0;
    int32_t ShootoutCursor = 0;
};

extern TMatchState MatchState;

/// The names of the phrase lists, in dictionary order.
const char* phraseListName(int list);
