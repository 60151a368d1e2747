#pragma once

// The records of one match that the replay's rules read and write: the match state and the
// per-line flags of the classifier. A match (match/Match.h) owns one of each.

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

/// The record of replay state.
struct MatchState {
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

/// The names of the phrase lists, in dictionary order.
const char* phraseListName(int list);

/// What the line classifier found in the line last classified. Nothing clears
/// them between lines; each classification overwrites them.
struct LineFlags {
    bool IsMinuteLine = false;
    bool IsHalfTime = false;
    bool IsSubstitution = false;
    bool IsGoal = false;
    bool NoScoreLine = false;
    bool IsYellowCard = false;
    bool IsRedCard = false;
};
