#pragma once

// The match records every part of the replay reads and writes by name: the
// match state, the per-line flags of the classifier and the regular-end flag.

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

/// What the line classifier found in the line last classified. Nothing clears
/// them between lines; each classification overwrites them.
struct TLineFlags {
    bool IsMinuteLine = false;
    bool IsHalfTime = false;
    bool IsSubstitution = false;
    bool IsGoal = false;
    bool NoScoreLine = false;
    bool IsYellowCard = false;
    bool IsRedCard = false;
};

extern TLineFlags LineFlags;

/// Found the report's regular-end line to hold a regular-end phrase at the
/// last press of the play button.
extern bool RegularEndFound;

/// Puts every match record back to its start values, as at start-up (the
/// report format in use included).
void ResetMatchState();
