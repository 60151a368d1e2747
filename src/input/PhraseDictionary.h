#pragma once

#include <optional>
#include <string>

namespace match {
struct ReportFormat;
}

/// Reads the phrase dictionary of a report format into the twelve phrase
/// lists of MatchState. Its lines stay in the main window's ListBox5.
void LoadPhraseDictionary(const match::ReportFormat& format);

/// The dictionary file: the one the program was given, else the format's own;
/// the classic format's is userdict.stat beside the executable.
std::string PhraseDictionaryPath(const match::ReportFormat& format);

/// The column at which a dictionary line's phrases begin; columns before it are ignored.
inline constexpr int FirstPhraseColumn = 19;
