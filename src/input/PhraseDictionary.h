#pragma once

#include <optional>
#include <string>

/// Reads the phrase dictionary into the twelve phrase lists of MatchState.
/// Its lines stay in the main window's ListBox5.
void LoadPhraseDictionary();

/// The dictionary file: userdict.stat beside the executable, unless the
/// program was given another.
std::string PhraseDictionaryPath();

/// The column at which a dictionary line's phrases begin; columns before it are ignored.
inline constexpr int FirstPhraseColumn = 19;
