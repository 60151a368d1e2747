// Opening a match report: the lines read, the names, header fields, footer and
// squads taken from their fixed positions, and what a failed opening leaves.

#include "MatchSupport.h"
#include "TextHelpers.h"

#include "match/Match.h"
#include "match/MatchState.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using support::differences;
using support::expectOpeningFails;
using support::expectOpens;
using support::Fields;
using support::fieldsOf;
using support::joined;
using support::splitLines;
using support::storeText;

// The built report as lines, so that single lines can be changed.
std::vector<std::string> reportLines(support::TestReport match = {}) {
    // The line end is forced to a bare LF whatever the caller's report asks for, so that the split
    // lines can be changed one by one and joined again with other line ends.
    match.lineEnd = "\n";
    return splitLines(support::buildReport(match));
}

// Each line gets a CR LF after it, the last one too. That is why an empty string added at the end
// of the lines makes one more line in the file and does not just close the line before it.
std::string writeLines(const support::TempDir& dir, const std::string& name,
                       const std::vector<std::string>& lines) {
    return dir.write(name, joined(lines, "\r\n"));
}

// The test dictionary with its footer line (line 9) replaced.
std::string dictionaryWithFooterLine(const std::string& line) {
    // Only the one entry changes; the other dictionary lines stay at their positions, because the
    // dictionary is addressed by line index and a line added or dropped would shift the ones after
    // it.
    std::vector<std::string> lines = splitLines(support::TestDictionary);
    lines[FooterPhrases] = line;
    return joined(lines, "\n");
}

// A header line 4 with its two fields at columns 27-37 and 43-53.
std::string headerLine(const std::string& first, const std::string& second) {
    // The padding sets the columns: 26 characters come before the first field, so it starts at
    // column 27, and 42 before the second, so it starts at column 43. A first field longer than 16
    // characters would be cut by the second resize. Of those 16, only the first 11, columns 27-37,
    // are read as the field.
    std::string line = "Fixture:";
    line.resize(26, ' ');
    line += first;
    line.resize(42, ' ');
    return line + second;
}

// Gives each test its own folder with a fresh dictionary, so a test may overwrite or delete the
// dictionary without touching the others. Most tests write a report there, open it in a TestMatch
// and compare the board, the controls and the state.
class ReportTest : public testing::Test {
protected:
    support::TempDir dir;
    // This initialiser writes into the folder, so dir has to stay declared before it: members are
    // initialised in the order of their declaration.
    std::string dictPath = dir.write("userdict.stat", support::TestDictionary);

    std::string writeReport(const std::string& name, const std::vector<std::string>& lines) {
        return writeLines(dir, name, lines);
    }

    // What a fresh match holds after opening the report alone.
    Fields fieldsAfterOpening(const std::string& path) {
        // A new match for each call keeps traces of earlier openings out of the result, which
        // makes it usable as the expected value for a match that has opened several reports.
        support::TestMatch game(dictPath);
        expectOpens(game, path);
        return fieldsOf(game.m);
    }
};

// ---------------------------------------------------------------------------
// A whole opening.

TEST_F(ReportTest, OpeningShowsTheMatchAndMakesKickOffReady) {
    // The text after the second header field starts past column 53, so it must not show up in
    // headerAway.
    support::TestReport match;
    match.header = headerLine("Cup Round 1", "12 Jan 2002") + "  kick-off 15:00";
    const std::vector<std::string> lines = reportLines(match);
    const std::string path = writeReport("match.txt", lines);
    support::TestMatch game(dictPath);
    // The opening starts from a match in mid-replay, so the blank, "0" and "Kick Off" values
    // checked below have to be set by the opening itself and are not just left over from
    // construction.
    support::showReplayInProgress(game.m);

    expectOpens(game, path);

    const match::Board& b = game.m.board();
    EXPECT_EQ("HAW", b.homeName);
    EXPECT_EQ("GRN", b.awayName);
    EXPECT_EQ("Venue -   Attendance 4,210", b.footer);
    EXPECT_EQ("", b.commentary);
    EXPECT_EQ("", b.homeEntries);
    EXPECT_EQ("", b.awayEntries);
    EXPECT_EQ("0", b.homeGoals);
    EXPECT_EQ("0", b.awayGoals);
    EXPECT_EQ("0", b.minute);
    EXPECT_EQ("Cup Round 1", b.headerHome);
    EXPECT_EQ("12 Jan 2002", b.headerAway);
    const match::Controls& c = game.m.controls();
    EXPECT_EQ("Kick Off", c.playCaption);
    EXPECT_TRUE(c.playEnabled);
    EXPECT_FALSE(c.statsEnabled);
    EXPECT_TRUE(c.openEnabled);
    EXPECT_EQ(match::Phase::Ready, game.m.phase());
    // The whole report is kept, including the lines that no fixed position reads; the squads below
    // are copies of 16 lines each taken out of it.
    EXPECT_EQ(joined(lines, "\n"), storeText(game.m.reportLines()));
    EXPECT_EQ(joined(match.homeSquad, "\n"), storeText(game.m.squad(match::Side::Home)));
    EXPECT_EQ(joined(match.awaySquad, "\n"), storeText(game.m.squad(match::Side::Away)));
    EXPECT_EQ("HAW", game.m.state().HomeTeam);
    EXPECT_EQ("GRN", game.m.state().AwayTeam);
    EXPECT_EQ(28, game.m.state().LineCursor);
}

// Opening adds nothing up: lines, squads and board after the second opening equal those after the
// first. An opening that appended to the stored lines would show here as a doubled count.
TEST_F(ReportTest, OpeningTwiceEqualsOpeningOnce) {
    const std::string path = writeReport("match.txt", reportLines());
    const Fields once = fieldsAfterOpening(path);
    support::TestMatch game(dictPath);
    expectOpens(game, path);
    expectOpens(game, path);
    EXPECT_EQ("", differences(once, fieldsOf(game.m)));
}

TEST_F(ReportTest, ASecondReportReplacesTheFirstCompletely) {
    const std::string first = writeReport("first.txt", reportLines());
    // Every part that opening reads differs from the default report: names, header, footer and
    // squads. A value left over from the first report therefore cannot pass for one of the second.
    support::TestReport match;
    match.commentary = {support::minuteLine(1, "RED", "Kick-off"), support::plainLine("Play on")};
    match.homeTeam = "RED";
    match.awayTeam = "BLU";
    match.header = headerLine("League Day7", "03 Mar 2003");
    match.footer = "Venue: Hillside Ground Attendance 99";
    match.homeSquad = support::TestReport::defaultSquad('M', "Host");
    match.awaySquad = support::TestReport::defaultSquad('m', "Guest");
    const std::string second = writeReport("second.txt", reportLines(match));
    // The expected values come from a match that has seen only the second report, so anything kept
    // from the first report or its replay appears as a difference.
    const Fields secondAlone = fieldsAfterOpening(second);

    support::TestMatch game(dictPath);
    expectOpens(game, first);
    support::showReplayInProgress(game.m);
    expectOpens(game, second);

    const Fields fields = fieldsOf(game.m);
    EXPECT_EQ("", differences(secondAlone, fields));
    EXPECT_EQ("RED", fields.at("HomeTeam"));
    EXPECT_EQ("Venue - Attendance 99", fields.at("footer"));
    EXPECT_EQ("28", fields.at("LineCursor"));
    // The replay state that opening does not reset is still at its start.
    const Fields start = {{"PlayerToken", ""},       {"HomeGoals", ""},
                          {"AwayGoals", ""},         {"TickInterval", "0"},
                          {"ShootoutCursor", "0"},   {"ShootoutMatch", "no"},
                          {"ShootoutStartLine", "0"}};
    // The start map names only seven of the fields and is the first argument, so the comparison
    // covers just those seven and ignores the rest of the fields.
    EXPECT_EQ("", differences(start, fields));
}

// ---------------------------------------------------------------------------
// Lines: line ends, the end of the file.

TEST_F(ReportTest, LineEndsOfEveryKindReadAlike) {
    std::vector<std::string> lines = reportLines();
    // An empty last line would vanish together with its line end and leave 111 lines instead of
    // 112, which would make the last case below differ for a reason other than the line ends.
    lines.back() = "End of report"; // so that the last line end can be left off
    std::string mixed;
    // The order matters when a line is empty. After a lone CR comes a line ended by CR LF, so an
    // empty one gives CR CR LF, still two line ends. With LF next, an empty line would give CR LF
    // and be read as one line end, losing a line.
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (size_t i = 0; i < lines.size(); ++i)
        mixed += lines[i] + ends[i % 3];
    const std::string crlf = joined(lines, "\r\n");
    const Fields expected = fieldsAfterOpening(dir.write("lf.txt", joined(lines, "\n")));
    // These two checks make sure that the LF file itself was read properly; without them all the
    // files could agree on the same wrong result.
    ASSERT_EQ("112", expected.at("reportLines.count"));
    ASSERT_EQ("HAW", expected.at("homeName"));

    // Each text is written to the same file name in turn and opened by a fresh match, so the cases
    // do not influence each other.
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"CR LF", crlf},
        {"CR", joined(lines, "\r")},
        {"mixed", mixed},
        {"no line end after the last line", crlf.substr(0, crlf.size() - 2)},
    };
    // The file without a last line end is the CR LF text less its final two characters, and it
    // must still give 112 lines.
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ("",
                  differences(expected, fieldsAfterOpening(dir.write("report.txt", file.text))));
    }
}

TEST_F(ReportTest, ABlankLineAtTheEndMovesEveryPositionFromTheEnd) {
    support::TestReport match;
    match.homeSquad[0] = "A_Home01            Hawks Reserve"; // becomes line N - 40
    std::vector<std::string> lines = reportLines(match);
    lines.push_back("");
    support::TestMatch game(dictPath);

    expectOpens(game, writeReport("match.txt", lines));

    EXPECT_EQ(113, game.m.reportLines().count());
    EXPECT_EQ("Hawks Reserve", game.m.board().homeName);
    EXPECT_EQ("", game.m.board().awayName); // the unused line after the away team line
    EXPECT_EQ("", game.m.board().footer);   // the line after the footer line
    std::vector<std::string> home(match.homeSquad.begin() + 1, match.homeSquad.end());
    home.push_back(""); // the unused line before the away team line
    std::vector<std::string> away(match.awaySquad.begin() + 1, match.awaySquad.end());
    away.push_back(""); // the line before the last
    EXPECT_EQ(joined(home, "\n"), storeText(game.m.squad(match::Side::Home)));
    EXPECT_EQ(joined(away, "\n"), storeText(game.m.squad(match::Side::Away)));
}

// The cases of the tables below are shown by name.
template <class Case>
requires requires(const Case& c) {
    // The constraint limits the printer to case types with a name. It also makes this template
    // more constrained than GoogleTest's own PrintTo for any type, so the call picks this one;
    // with two equal templates it would be ambiguous.
    std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// ---------------------------------------------------------------------------
// The team names: columns 21-45 of lines N - 40 and N - 20.

struct TeamCase {
    const char* name;
    std::string homeLine, awayLine;
    std::string home, away;
};

// Deriving from both bases gives the tests the folder and helpers of ReportTest and one TeamCase
// for each run.
class TeamNameTest : public ReportTest, public testing::WithParamInterface<TeamCase> {};

TEST_P(TeamNameTest, TakesColumns21To45) {
    const TeamCase& c = GetParam();
    std::vector<std::string> lines = reportLines();
    const size_t n = lines.size();
    lines[n - 40] = c.homeLine;
    lines[n - 20] = c.awayLine;
    support::TestMatch game(dictPath);

    expectOpens(game, writeReport("match.txt", lines));

    EXPECT_EQ(c.home, game.m.board().homeName);
    EXPECT_EQ(c.away, game.m.board().awayName);
    // The board and the state hold the same text, neither of them trimmed, so spaces inside the 25
    // columns are part of the team name.
    EXPECT_EQ(c.home, game.m.state().HomeTeam);
    EXPECT_EQ(c.away, game.m.state().AwayTeam);
    EXPECT_TRUE(game.m.controls().playEnabled);
}

// "Home team:" and ten spaces fill columns 1-20, so the name starts at column 21. The long away
// name is cut after 25 characters, which leaves "GRN Rovers Football Club " with its last space. A
// line that ends before column 21 gives an empty name, and the report still opens.
INSTANTIATE_TEST_SUITE_P(
    Names, TeamNameTest,
    testing::Values(TeamCase{"EndingBeforeColumn21", "Home team:", "Away team:          ", "", ""},
                    TeamCase{"OneCharacter", "Home team:          H", "Away team:          G", "H",
                             "G"},
                    TeamCase{"FollowedByMoreText", "Home team:          HAW  (Hawks) capt. 9",
                             "Away team:          GRN Rovers Football Club Ltd",
                             "HAW  (Hawks) capt. 9", "GRN Rovers Football Club "},
                    TeamCase{"SpacesKept", "Home team:            HAW",
                             "Away team:          GRN   ", "  HAW", "GRN   "}),
    [](const testing::TestParamInfo<TeamCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The header fields: columns 27-37 and 43-53 of line 4.

struct HeaderCase {
    const char* name;
    std::string line;
    std::string first, second;
};

// Runs each header line through a complete opening. A missing or short field comes out empty and
// does not stop the team names from being read.
class HeaderTest : public ReportTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, TakesColumns27To37And43To53) {
    const HeaderCase& c = GetParam();
    support::TestReport match;
    match.header = c.line;
    support::TestMatch game(dictPath);

    expectOpens(game, writeReport("match.txt", reportLines(match)));

    EXPECT_EQ(c.first, game.m.board().headerHome);
    EXPECT_EQ(c.second, game.m.board().headerAway);
    EXPECT_EQ("HAW", game.m.board().homeName);
}

// The boundary cases differ by one character: 26 characters leave the first field empty, and the
// 27th is its first character. In the same way a line of 42 characters leaves the second field
// empty and the 43rd starts it.
INSTANTIATE_TEST_SUITE_P(
    Fields, HeaderTest,
    testing::Values(HeaderCase{"Empty", "", "", ""},
                    HeaderCase{"ShorterThan27", std::string(26, 'h'), "", ""},
                    HeaderCase{"Exactly27", std::string(26, 'h') + "C", "C", ""},
                    HeaderCase{"ShorterThan43", headerLine("Cup Round 1", ""), "Cup Round 1", ""},
                    HeaderCase{"Exactly43", headerLine("Cup Round 1", "1"), "Cup Round 1", "1"},
                    HeaderCase{"LongerThan53", headerLine("Cup Round 1", "12 Jan 2002") + "  15:00",
                               "Cup Round 1", "12 Jan 2002"},
                    HeaderCase{"SpacesKept", headerLine(" Cup  Rd 1 ", "  Jan 2002 "),
                               " Cup  Rd 1 ", "  Jan 2002 "}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The footer: the first FooterPhrases entry that line N - 78 contains, " - "
// and columns 24-48 of that line.

struct FooterCase {
    const char* name;
    std::string dictionaryLine; // line 9 of the dictionary
    std::string footerLine;
    std::string footer;
};

class FooterTest : public ReportTest, public testing::WithParamInterface<FooterCase> {};

TEST_P(FooterTest, ShowsTheFirstListedPhraseAndTheFooterText) {
    const FooterCase& c = GetParam();
    // Overwrites the dictionary that the fixture wrote at the same path. This has to come before
    // the opening, which is when the dictionary is read.
    dir.write("userdict.stat", dictionaryWithFooterLine(c.dictionaryLine));
    support::TestReport match;
    match.footer = c.footerLine;
    support::TestMatch game(dictPath);

    expectOpens(game, writeReport("match.txt", reportLines(match)));

    EXPECT_EQ(c.footer, game.m.board().footer);
    EXPECT_TRUE(game.m.controls().playEnabled);
}

// "Venue: Riverside Park" ends at column 21 and "Attendance" starts at column 26, so the text from
// column 24 on begins with two spaces. Together with the one in " - " they give the three spaces
// after the dash in the expected footers.
const std::string venueLine = "Venue: Riverside Park    Attendance 4,210";

// The entries start at column 19 of the dictionary line and are separated by colons. They are
// tried in list order, so "Attendance:Venue" gives "Attendance" although "Venue" stands further
// left in the report. An empty entry ends the search, and a trailing space belongs to the entry.
// With no match the footer is blank, yet the report opens.
INSTANTIATE_TEST_SUITE_P(
    Footers, FooterTest,
    testing::Values(
        FooterCase{"Found", "Footer            Venue", venueLine, "Venue -   Attendance 4,210"},
        FooterCase{"NotInTheLine", "Footer            Stadium", venueLine, ""},
        FooterCase{"CaseSensitive", "Footer            VENUE", venueLine, ""},
        FooterCase{"SecondEntryFound", "Footer            Stadium:Venue", venueLine,
                   "Venue -   Attendance 4,210"},
        FooterCase{"EarlierEntryWinsOverLeftmost", "Footer            Attendance:Venue", venueLine,
                   "Attendance -   Attendance 4,210"},
        FooterCase{"TrailingSpaceMustMatch", "Footer            Venue :Attendance ", venueLine,
                   "Attendance  -   Attendance 4,210"},
        FooterCase{"AfterAnEmptyEntryNotSearched", "Footer            Stadium::Venue", venueLine,
                   ""},
        FooterCase{"EmptyList", "Footer", venueLine, ""},
        FooterCase{"LineShorterThan24", "Footer            Venue", "Venue: Riverside Park",
                   "Venue - "},
        FooterCase{"LineOf24", "Footer            Venue", "Venue: Riverside Park  X", "Venue - X"},
        FooterCase{"TextCutAfterColumn48", "Footer            Venue",
                   "Venue:                 ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
                   "Venue - ABCDEFGHIJKLMNOPQRSTUVWXY"}),
    [](const testing::TestParamInfo<FooterCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Short reports: at least 40 lines, and 78 while FooterPhrases is not empty.

// A report of n lines with the team lines, the header line and the footer line
// where they fall.
std::vector<std::string> reportOfLength(int n) {
    // Every line has its own text, so a squad taken one line too early or too late is noticed.
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back("Line " + std::to_string(i));
    // Positions outside the report are skipped, so short reports can be built with the same calls.
    // With 60 lines, for example, the footer position is -18 and is left out, while the team lines
    // fall on 20 and 40.
    const auto put = [&](int i, const std::string& text) {
        if (i >= 0 && i < n)
            lines[static_cast<size_t>(i)] = text;
    };
    // Names and fields other than the built report's, so that a failed opening
    // after it shows whether any of them were taken over.
    put(4, headerLine("Friendly 01", "01 Jan 2001"));
    put(n - 78, venueLine);
    put(n - 40, "Home team:          OWL");
    put(n - 20, "Away team:          FOX");
    return lines;
}

struct LengthCase {
    int lines;
    bool footerPhrases;
    std::string message; // empty: the report opens
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.lines << " lines, " << (c.footerPhrases ? "with" : "without") << " footer phrases";
}

// Covers lengths on both sides of the two limits, 40 and 78, each with and without footer phrases.
// The index in the expected message tells which position was read first and found missing.
class ReportLengthTest : public ReportTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(ReportLengthTest, OpensOnlyWhenEveryPositionReadExists) {
    const LengthCase& c = GetParam();
    if (!c.footerPhrases)
        dir.write("userdict.stat", dictionaryWithFooterLine("Footer"));
    const std::vector<std::string> lines = reportOfLength(c.lines);
    support::TestMatch game(dictPath);
    const std::string path = writeReport("match.txt", lines);

    if (c.message.empty())
        expectOpens(game, path);
    else
        expectOpeningFails(game, path, c.message);

    const match::Board& b = game.m.board();
    // Checked for both outcomes: the lines are stored before any position is read, so a report
    // that is too short still leaves all its lines in the store.
    EXPECT_EQ(c.lines, game.m.reportLines().count());
    if (c.message.empty()) {
        EXPECT_EQ("OWL", b.homeName);
        EXPECT_EQ("FOX", b.awayName);
        EXPECT_EQ("Friendly 01", b.headerHome);
        EXPECT_EQ(c.footerPhrases && c.lines >= 78 ? "Venue -   Attendance 4,210" : "", b.footer);
        const auto from = [&](int first) {
            return joined({lines.begin() + first, lines.begin() + first + 16}, "\n");
        };
        EXPECT_EQ(from(c.lines - 39), storeText(game.m.squad(match::Side::Home)));
        EXPECT_EQ(from(c.lines - 18), storeText(game.m.squad(match::Side::Away)));
        EXPECT_TRUE(game.m.controls().playEnabled);
    } else {
        // After a failure the board is blank, minute included, whereas a successful opening puts
        // "0" there. The play button stays off, so a half-read report cannot be kicked off.
        EXPECT_EQ("", b.homeName);
        EXPECT_EQ("", b.minute);
        EXPECT_FALSE(game.m.controls().playEnabled);
    }
}

// The index is the length less the distance from the end. With 39 lines the home team line gives
// 39 - 40 = -1, phrases or not, so it is read before the footer line. With 40 lines it exists, and
// the footer line gives 40 - 78 = -38. Without phrases the footer line is not read at all, so 40
// lines are enough.
INSTANTIATE_TEST_SUITE_P(Lengths, ReportLengthTest,
                         testing::Values(LengthCase{0, true, "List index out of bounds (-40)"},
                                         LengthCase{0, false, "List index out of bounds (-40)"},
                                         LengthCase{39, true, "List index out of bounds (-1)"},
                                         LengthCase{39, false, "List index out of bounds (-1)"},
                                         LengthCase{40, true, "List index out of bounds (-38)"},
                                         LengthCase{40, false, ""},
                                         LengthCase{77, true, "List index out of bounds (-1)"},
                                         LengthCase{77, false, ""}, LengthCase{78, true, ""},
                                         LengthCase{78, false, ""}),
                         [](const testing::TestParamInfo<LengthCase>& info) {
                             // LengthCase has no name field, so the test name is put together from
                             // its values, such as "40LinesWithFooterPhrases". GoogleTest needs
                             // these names to be unique and free of spaces and punctuation.
                             return std::to_string(info.param.lines) + "Lines" +
                                    (info.param.footerPhrases ? "WithFooterPhrases"
                                                              : "WithoutFooterPhrases");
                         });

// ---------------------------------------------------------------------------
// A failed opening after a successful one: the error and the state left.

struct FailureCase {
    const char* name;
    // The step decides how much of the old state survives: the dictionary is read before the board
    // is cleared, the report after it.
    enum { DictionaryUnreadable, ReportUnreadable, ReportTooShort } step;
    // Makes the failure; gives the path chosen and the message's path.
    std::function<std::pair<std::string, std::string>(const support::TempDir&)> prepare;
    std::string message; // "<path>" stands for the path given by prepare
    // Stays 0 for the cases where the report cannot be read, because the lines of the previous
    // report are gone by then and none have replaced them.
    int loadedLines = 0; // ReportTooShort: the lines of the report chosen
};

class OpeningFailureTest : public ReportTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(OpeningFailureTest, RaisesTheErrorAndLeavesWhatTheFailedStepDidNotReach) {
    const FailureCase& c = GetParam();
    support::TestMatch game(dictPath);
    expectOpens(game, writeReport("first.txt", reportLines()));
    support::showReplayInProgress(game.m);
    // Taken after the replay state is set up and before the failure is prepared, so it holds
    // exactly what the failed opening finds.
    const Fields before = fieldsOf(game.m);

    // The failure is made only now because the first opening needs the dictionary that one of the
    // cases removes.
    const auto [chosen, messagePath] = c.prepare(dir);
    std::string message = c.message;
    if (const size_t at = message.find("<path>"); at != std::string::npos)
        message.replace(at, 6, messagePath);
    expectOpeningFails(game, chosen, message);

    Fields expected = before;
    // The statistics button goes off in all the cases, even when the dictionary cannot be read, so
    // this happens before the first file is touched.
    expected["statsEnabled"] = "no";
    // Fields not changed here must keep their earlier values. The chosen short reports carry other
    // team names, so a name taken over before the failure would show as a difference.
    if (c.step != FailureCase::DictionaryUnreadable) {
        for (const char* shown : {"homeName", "awayName", "footer", "commentary", "homeEntries",
                                  "awayEntries", "homeGoals", "awayGoals", "minute"})
            expected[shown] = "";
        expected["playCaption"] = "Kick Off";
        expected["playEnabled"] = "no";
        expected["LineCursor"] = "28";
        expected["reportLines.count"] = std::to_string(c.loadedLines);
        expected["reportLines"] = joined(reportOfLength(c.loadedLines), "\n");
    }
    EXPECT_EQ("", differences(expected, fieldsOf(game.m)));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, OpeningFailureTest,
    testing::Values(
        FailureCase{"DictionaryMissing", FailureCase::DictionaryUnreadable,
                    [](const support::TempDir& dir) {
                        std::filesystem::remove(dir.path("userdict.stat"));
                        // This report has 112 lines and would open by itself, so the missing
                        // dictionary is the only possible cause of the error, and the message
                        // names the dictionary's path and not the report's.
                        return std::pair{writeLines(dir, "second.txt", reportOfLength(112)),
                                         dir.path("userdict.stat")};
                    },
                    "Cannot open file <path>"},
        FailureCase{"ReportMissing", FailureCase::ReportUnreadable,
                    [](const support::TempDir& dir) {
                        return std::pair{dir.path("missing.txt"), dir.path("missing.txt")};
                    },
                    "Cannot open file <path>"},
        FailureCase{"ReportIsADirectory", FailureCase::ReportUnreadable,
                    [](const support::TempDir& dir) {
                        std::filesystem::create_directory(dir.path("folder.txt"));
                        return std::pair{dir.path("folder.txt"), dir.path("folder.txt")};
                    },
                    "Cannot open file <path>"},
        FailureCase{
            "ReportShorterThan40", FailureCase::ReportTooShort,
            [](const support::TempDir& dir) {
                // With 39 lines the home team line is missing, 39 - 40 = -1. The message holds no
                // path, so the second string of the pair stays empty and is not used.
                return std::pair{writeLines(dir, "second.txt", reportOfLength(39)), std::string()};
            },
            "List index out of bounds (-1)", 39},
        FailureCase{
            "ReportShorterThan78WithFooterPhrases", FailureCase::ReportTooShort,
            [](const support::TempDir& dir) {
                // With 60 lines both team lines exist, at 20 and 40, and the opening fails only at
                // the footer line, 60 - 78 = -18. This is the case that shows that the names are
                // not taken over before the footer has been read.
                return std::pair{writeLines(dir, "second.txt", reportOfLength(60)), std::string()};
            },
            "List index out of bounds (-18)", 60}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
