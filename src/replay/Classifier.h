#pragma once

#include "match/MatchState.h"

#include <string_view>

/// The one rule by which a phrase list sets a flag: true when the line holds
/// an entry before the list's first empty entry, false when it holds none;
/// a list whose first entry is empty leaves the flag as it was.
void UpdateFlagFromList(std::string_view line, const TPhraseList& list, bool& flag);

/// Sets the seven LineFlags for the line at LineCursor.
void ClassifyCurrentLine();

/// Takes the player token around the first "_" of the line at LineCursor.
void ExtractPlayerToken();
