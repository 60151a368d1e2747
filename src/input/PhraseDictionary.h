#pragma once

#include <optional>
#include <string>

/// Reads the phrase dictionary into the twelve phrase lists of MatchState.
/// Its lines stay in the main window's ListBox5.
void LoadPhraseDictionary();

/// The dictionary file: userdict.stat beside the executable, unless a path was given.
std::string PhraseDictionaryPath();
void SetPhraseDictionaryPath(std::optional<std::string> path);

/// The column at which a dictionary line's phrases begin; columns before it are ignored.
inline constexpr int FirstPhraseColumn = 19;
