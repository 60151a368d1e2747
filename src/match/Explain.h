#pragma once

// Plain explanations, for the user, of why a report or a phrase dictionary
// could not be used and what to do: the second paragraph of an error box.

#include <string>
#include <string_view>

namespace match {
struct ReportFormat;
}

/// "The report PATH does not exist. ..." for a file that could not be read.
std::string explainUnreadableReport(const std::string& path);
/// The same for the phrase dictionary of a report format.
std::string explainUnreadableDictionary(const std::string& path, const match::ReportFormat& format);
/// A dictionary with fewer lines than its twelve.
std::string explainShortDictionary(const std::string& path, long long lines);
/// A report too short for its layout, at opening or in the replay; `footerRead` when the
/// dictionary names footer phrases, so that the footer line had to be there.
std::string explainShortReport(const std::string& path, long long lines,
                               const match::ReportFormat& format, bool toReplay, bool footerRead);
/// True when the first bytes of a file hold a NUL or another control byte that no text holds.
bool looksBinary(std::string_view head);
/// True when the first bytes of a file are text but for a few bytes `stray` (a NUL), as a
/// damaged report is, and unlike a program, a picture or text of two bytes a character.
bool looksLikeTextBut(std::string_view head, char stray);
/// A file that is no text at all.
std::string explainNotText(const std::string& path);
/// A report that some of a layout's marks show to be of that layout, though not all of them.
std::string explainChangedLayout(const std::string& path, long long lines,
                                 const match::ReportFormat& lookalike);
/// A report whose marks counted from the start are those of a layout, but not those counted
/// from its end.
std::string explainCutShort(const std::string& path, const match::ReportFormat& lookalike);
/// "This report is cut short or changed: it has N lines" (the error's message).
std::string cutShortMessage(long long lines);
/// "This report holds a NUL byte in line L, column C" (the error's message), and why that
/// stops it: its text ends there, though more follows.
std::string nulByteMessage(long long line, long long column);
std::string explainNulByte(const std::string& path, long long line, unsigned long long offset);
/// A file too large for the memory available.
std::string explainTooLarge(const std::string& what, const std::string& path);

/// The fewest lines a report of the format must have to be opened (with its
/// footer read or not) and to be replayed.
long long linesToOpen(const match::ReportFormat& format, bool footerRead);
long long linesToReplay(const match::ReportFormat& format);
