/*
 * Builds the sentences that tell a user why a report or phrase dictionary could not be used, and
 * works out how many lines a report layout needs. The explanations of unreadable files look at the
 * file system to name the cause; the others work only from the paths, counts and formats passed
 * in. `linesToOpen` and `linesToReplay` take the largest need among a format's positions, and
 * `explainShortReport` compares the report's length with it to choose its wording. Two byte checks
 * tell text from binary data.
 */
#include "match/Explain.h"

#include "match/MatchState.h"
#include "match/ReportFormat.h"
#include "match/ReportLayout.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What is wrong with a file that could not be read, as the end of a sentence.
std::string fileProblem(const std::string& path) {
    struct stat st {};
    // `errno` has to be read before another call can change it. ENOTDIR means that a part of the
    // path used as a folder is not one, so for the user the file does not exist either.
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "does not exist" : "cannot be reached";
    if (S_ISDIR(st.st_mode))
        return "is a folder, not a file";
    if (S_ISFIFO(st.st_mode))
        return "is a named pipe, not a file";
    if (!S_ISREG(st.st_mode))
        return "is a device or other special file, not an ordinary file";
    // The kind of file is settled first, since a folder may well grant read permission and would
    // otherwise get the vague last answer.
    if (::access(path.c_str(), R_OK) != 0)
        return "cannot be read: you have no permission to read it";
    // Reached when nothing is visibly wrong at this moment: the read failed for another reason, or
    // the file has changed since.
    return "could not be read";
}

// The fewest lines a report needs for a line position, `extra` lines after it, to lie in it.
long long linesFor(const match::LinePosition& at, long long extra = 0) {
    // Offsets from the start count from 0, so offset 20 with 10 lines after it needs 31 lines. An
    // offset from the end of 3 needs 3 lines; `extra` plays no part there, because a longer report
    // moves the position along with its end and gains no room after it. A position of None needs 0
    // lines and so never decides a maximum.
    switch (at.from) {
    case match::LinePosition::From::Start:
        return at.offset + extra + 1;
    case match::LinePosition::From::End:
        return at.offset;
    case match::LinePosition::From::None:
        break;
    }
    return 0;
}

std::string layoutName(const match::ReportFormat& format) {
    return "the " + format.name + " layout";
}

std::string linesText(long long lines) {
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

} // namespace

std::string explainUnreadableReport(const std::string& path) {
    return "The report " + path + " " + fileProblem(path) +
           ". Choose a match report file written by the match simulator.";
}

std::string explainUnreadableDictionary(const std::string& path,
                                        const match::ReportFormat& format) {
    return "The phrase dictionary " + path + " of " + layoutName(format) + " " + fileProblem(path) +
           ". Put it back (reinstalling Corvane restores the ones it comes with), or name "
           "another with --dictionary.";
}

// The count comes from `PhraseListCount` but the advice spells out "twelve", so the two have to
// change together.
std::string explainShortDictionary(const std::string& path, long long lines) {
    return "The phrase dictionary " + path + " has " + std::to_string(lines) + " of its " +
           std::to_string(PhraseListCount) +
           " lines. Give it all twelve, one line for each kind of phrase, as the "
           "documentation of the report format shows.";
}

// Goes from the plainest cause to the least certain: an empty report, one with fewer lines than
// the layout needs, and one long enough in which something was still not found. `footerRead`
// matters only for opening, as the replay's count includes the footer line regardless.
std::string explainShortReport(const std::string& path, long long lines,
                               const match::ReportFormat& format, bool toReplay, bool footerRead) {
    if (lines == 0)
        return "The report " + path +
               " is empty. Choose a match report written by the match "
               "simulator.";
    const long long needed = toReplay ? linesToReplay(format) : linesToOpen(format, footerRead);
    // A report with exactly the needed number of lines is not too short and gets the last
    // explanation.
    if (lines < needed)
        return "The report " + path + " has " + linesText(lines) + ", where " + layoutName(format) +
               " needs at least " + std::to_string(needed) + " to " +
               (toReplay ? "be replayed" : "open") +
               ". It may have been cut short, or it is not a match report: choose a complete "
               "report.";
    return "The report " + path + " ends before the replay found what it looks for in " +
           layoutName(format) +
           ". It may have been cut short, or its wording does not match the phrase "
           "dictionary.";
}

bool looksBinary(std::string_view head) {
    for (char c : head) {
        // Where `char` is signed, bytes from 0x80 up are negative and would pass for control
        // bytes; the cast keeps accented and other UTF-8 text from being called binary.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1a)
            return true;
    }
    return false;
}

bool looksLikeTextBut(std::string_view head, char stray) {
    std::string rest;
    size_t strays = 0;
    for (char c : head) {
        if (c == stray)
            ++strays;
        else
            rest += c;
    }
    // The allowance grows with the sample: 17 strays in 1024 bytes, 1 in fewer than 64. Latin text
    // stored as two bytes a character has a NUL in about every other byte, far above that. The
    // strays are left out of `rest` because a NUL would itself make `looksBinary` true.
    return strays <= head.size() / 64 + 1 && !looksBinary(rest);
}

std::string explainNotText(const std::string& path) {
    return "The report " + path +
           " is not a text report: it holds bytes that no text holds, as a program, a picture "
           "or an archive does. Choose a match report written by the match simulator.";
}

std::string explainChangedLayout(const std::string& path, long long lines,
                                 const match::ReportFormat& lookalike) {
    return "The report " + path + " looks like a report of " + layoutName(lookalike) +
           ", but its tables are not where that layout puts them: it may have been cut short "
           "or changed. It has " +
           linesText(lines) + ". Choose a complete report as the simulator wrote it.";
}

std::string explainCutShort(const std::string& path, const match::ReportFormat& lookalike) {
    return "The report " + path + " begins as a report of " + layoutName(lookalike) +
           " does, but the lines that layout counts from the end of a report are not where it "
           "puts them: the report may have been cut short, or lines were added, removed or "
           "changed near its end. Choose the complete report as the simulator wrote it.";
}

// Has no closing full stop, unlike the explanations, as it serves as the error's message rather
// than as a paragraph.
std::string cutShortMessage(long long lines) {
    return "This report is cut short or changed: it has " + linesText(lines);
}

std::string nulByteMessage(long long line, long long column) {
    return "This report holds a NUL byte in line " + std::to_string(line) + ", column " +
           std::to_string(column);
}

// `line` is printed as passed and described as counted from 0, so the caller must hand over a
// zero-based index.
std::string explainNulByte(const std::string& path, long long line, unsigned long long offset) {
    return "The report " + path + " holds a NUL byte (a zero byte, which no text holds) at byte " +
           std::to_string(offset) + " of the file, in line " + std::to_string(line) +
           " counted from 0, and more text after it. A report's text ends at its first NUL "
           "byte, so the rest of it would not be read: the file was damaged, perhaps when it "
           "was copied or saved. Choose the report as the simulator wrote it, or remove the "
           "byte.";
}

// `what` follows "The " in mid-sentence, so it should be a lower-case noun such as "report".
std::string explainTooLarge(const std::string& what, const std::string& path) {
    return "The " + what + " " + path +
           " is too large for the memory available. Close other programs, or choose a "
           "smaller file.";
}

long long linesToOpen(const match::ReportFormat& f, bool footerRead) {
    // A squad's position is its first player's line, hence `SquadSize - 1` further lines.
    long long needed =
        std::max({linesFor(f.homeName.line), linesFor(f.awayName.line), linesFor(f.homeCode.line),
                  linesFor(f.awayCode.line), linesFor(f.headerHome.line),
                  linesFor(f.headerAway.line), linesFor(f.homeSquad, report::SquadSize - 1),
                  linesFor(f.awaySquad, report::SquadSize - 1)});
    // `ReadMatchHeader` skips the footer line when the dictionary's first footer phrase is empty;
    // a report lacking only that line can then still be opened.
    if (footerRead)
        needed = std::max(needed, linesFor(f.footerLine));
    return needed;
}

long long linesToReplay(const match::ReportFormat& f) {
    // `firstCommentaryLine` is an index from 0, so the report needs one line more than its value.
    long long needed =
        std::max({linesToOpen(f, true), linesFor(f.regularEndLine), f.firstCommentaryLine + 1});
    // Statistics cells may lie beyond everything counted so far, so each one can raise the need.
    for (const auto* side : {&f.homeStatistics, &f.awayStatistics})
        for (const match::Cell& cell : *side)
            needed = std::max(needed, linesFor(cell.line));
    return needed;
}
