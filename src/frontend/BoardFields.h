#pragma once

#include "match/Match.h"

#include <string>

// The texts of a match's board, once for every view: the name a web page's data gives each,
// and the main window's label that shows it.

struct BoardField {
    const char* name;
    std::string match::Board::*text;
    bool lines; // an entry list: one entry a line
    int label;  // the main window's Label1 .. Label13
};
inline constexpr BoardField BoardFields[] = {
    {"homeName", &match::Board::homeName, false, 1},
    {"awayName", &match::Board::awayName, false, 2},
    {"headerHome", &match::Board::headerHome, false, 12},
    {"headerAway", &match::Board::headerAway, false, 13},
    {"footer", &match::Board::footer, false, 3},
    {"commentary", &match::Board::commentary, false, 4},
    {"homeEntries", &match::Board::homeEntries, true, 5},
    {"awayEntries", &match::Board::awayEntries, true, 6},
    {"homeGoals", &match::Board::homeGoals, false, 7},
    {"awayGoals", &match::Board::awayGoals, false, 8},
    {"minute", &match::Board::minute, false, 9},
};
