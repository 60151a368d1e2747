#pragma once

// Where a report keeps what Corvane reads: every line and column position of
// one report layout as a value, read from a small text file or built in.
// Lines are numbered from 0 and columns from 1; "N-k" is line N - k of a
// report of N lines. The file syntax is in docs/report-format.md.

#include "text/LineStore.h"

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace match {

/// A report line: counted from the first line (0-based), from the end (N - k), or none.
struct LinePosition {
    enum class From { None, Start, End };
    From from = From::None;
    long long offset = 0;

    static LinePosition start(long long line) { return {From::Start, line}; }
    static LinePosition end(long long k) { return {From::End, k}; }
    bool isNone() const { return from == From::None; }
    /// The line's number in a report of lineCount lines: Start: offset; End: lineCount - offset.
    /// May lie outside the report; meaningless for none.
    long long resolve(long long lineCount) const;
    bool operator==(const LinePosition&) const = default;
};

/// Columns `column` to `column + length - 1` of a line, counted from 1.
struct Field {
    int column = 1;
    int length = 0;
    bool trimTrailing = false; // trailing spaces removed
    bool operator==(const Field&) const = default;
};

/// The field's text: fewer characters when the line ends earlier, empty when
/// the field starts beyond its end; then trailing spaces removed if asked.
std::string fieldText(std::string_view line, const Field& f);

/// A field of one line; "none" when line.isNone().
struct Cell {
    LinePosition line;
    Field field;
    bool operator==(const Cell&) const = default;
};

/// The line must contain the text (exactly, case-sensitively).
struct DetectionRule {
    LinePosition line;
    std::string text;
    bool operator==(const DetectionRule&) const = default;
};

/// The statistics in the order the statistics window reads them.
enum Statistic {
    ShotsOnTarget,
    ShotsOffTarget,
    Corners,
    Fouls,
    YellowCards,
    RedCards,
    StatisticCount
};

struct ReportFormat {
    std::string name; // "classic", "player-tables"
    /// Its phrase dictionary: as written in the file, made absolute against the file's folder
    /// when loaded; "program:NAME" is the file NAME in the program's own folder, as the classic
    /// format's userdict.stat is.
    std::string dictionary;
    std::string sourcePath;               // the file it was read from; empty when built in
    std::vector<DetectionRule> detection; // all must hold; none at all: never chosen by itself
    long long firstCommentaryLine = 28;
    Cell headerHome, headerAway; // the header fields above the team names
    LinePosition regularEndLine; // holds a regular-end phrase when the match was decided in play
    LinePosition footerLine;     // none: there is no footer
    Field footerText;
    Cell homeName, awayName;           // the team names shown
    Cell homeCode, awayCode;           // compared with a substitution line's side code
    LinePosition homeSquad, awaySquad; // the first of 16 lines
    std::array<Cell, StatisticCount> homeStatistics, awayStatistics; // none: shown as "-"
    long long shootoutStopBefore = 7; // play stops at the shoot-out start line - this
    Field commentaryText{16, 100}, minute{6, 2}, sideCode{11, 3};
    int shootoutHomeScoreColumn = 20, shootoutAwayScoreColumn = 22;

    // The reading rules a layout may ask for; each is off in the classic layout.
    /// Where the shoot-out score stands on the line after a scored kick.
    enum class ShootoutScore { Columns, AroundDash };
    ShootoutScore shootoutScore = ShootoutScore::Columns;
    /// Minutes trimmed, and stoppage time shown as "45+k" and "90+k".
    bool stoppageMinutes = false;
    /// A line holding a spare phrase shows its text from column 1.
    bool spareLinesWhole = false;
    /// Substitution lines name both players by their squad names, not by four-character keys.
    bool substitutionsByName = false;
    /// Statistics shown with spaces trimmed.
    bool trimStatistics = false;
    /// Where the yellow and red cards come from: the statistics cells, or the commentary's card
    /// lines, each counted for the side of the minute line before it.
    enum class Cards { Table, Commentary };
    Cards cards = Cards::Table;

    bool operator==(const ReportFormat&) const = default;
};

/// A dictionary written "program:NAME" lies in the program's own folder.
inline constexpr const char* ProgramFolderPrefix = "program:";

/// The built-in layout, and the fallback when no other format fits a report.
const ReportFormat& classicFormat();

/// What is wrong with a format file, and where.
struct FormatError {
    std::string file;
    int line = 0; // from 1; 0 when the error belongs to no one line
    std::string message;
    /// "FILE:LINE: message", or "FILE: message" when line is 0.
    std::string text() const;
};

/// Reads a format from its text; fileName only names it in errors and in `sourcePath`
/// stays empty. `dictionary` is left as written.
std::variant<ReportFormat, FormatError> parseReportFormat(std::string_view text,
                                                          const std::string& fileName);
/// The format in the file syntax, every key written out: parsing it gives the format back.
std::string formatFileText(const ReportFormat& format);
/// Reads a format file; `dictionary` is made absolute against the file's folder
/// and `sourcePath` is the path given.
std::variant<ReportFormat, FormatError> loadReportFormat(const std::string& path);

/// True when the rule holds for the report: its line lies in the report and contains the text.
bool ruleHolds(const DetectionRule& rule, const text::LineStore& lines);

/// True when every detection rule holds for the report. A rule whose line lies
/// outside the report, or is none, fails; a format without rules never matches.
bool formatMatches(const ReportFormat& format, const text::LineStore& lines);

/// The *.format files of each folder, folders in the order given (the user's first),
/// each folder's files sorted by name. A broken or unreadable file is skipped with
/// one line on `err` naming the file and line; a missing folder is no error.
std::vector<ReportFormat> loadInstalledFormats(const std::vector<std::string>& folders,
                                               std::ostream& err);

/// The text of a cell in the report: empty for a cell that is none; a line
/// outside the report fails with the list error, as any line read does.
std::string cellText(const text::LineStore& lines, const Cell& cell);

/// The format a report was written in but no longer fits, when no format fits it: the first
/// whose rules counted from the start all hold (it has at least one) while a rule counted from
/// the end does not, as in a report cut short or changed at its end. nullptr when there is none.
const ReportFormat* cutShortLookalike(const std::vector<ReportFormat>& formats,
                                      const text::LineStore& lines);

/// The first format whose rules all hold, else classicFormat().
const ReportFormat& chooseFormat(const std::vector<ReportFormat>& formats,
                                 const text::LineStore& lines);

} // namespace match
