// Opening a match report: the lines read, the names, header fields, footer and
// squads taken from their fixed positions, and what a failed opening leaves.

#include "TestSupport.h"
#include "TextHelpers.h"

#include "match/MatchState.h"
#include "ui/Unit1.h"

#include "match/Match.h"
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using State = std::map<std::string, std::string>;

using support::joined;
using support::splitLines;

// The built report as lines, so that single lines can be changed.
std::vector<std::string> reportLines(support::ReportSpec match = {}) {
    match.lineEnd = "\n";
    return splitLines(support::buildReport(match));
}

std::string writeLines(const support::TempDir& dir, const std::string& name,
                       const std::vector<std::string>& lines) {
    return dir.write(name, joined(lines, "\r\n"));
}

// The test dictionary with its footer line (line 9) replaced.
std::string dictionaryWithFooterLine(const std::string& line) {
    std::vector<std::string> lines = splitLines(support::TestDictionary);
    lines[FooterPhrases] = line;
    return joined(lines, "\n");
}

// A header line 4 with its two fields at columns 27-37 and 43-53.
std::string headerLine(const std::string& first, const std::string& second) {
    std::string line = "Fixture:";
    line.resize(26, ' ');
    line += first;
    line.resize(42, ' ');
    return line + second;
}

std::string storeText(const platform::LineStore& store) {
    std::string text;
    for (long long i = 0; i < store.count(); ++i)
        text += std::string(store.line(i)) + "\n";
    return text;
}

std::string listText(const TPhraseList& list) {
    std::string text;
    for (const std::string& e : list)
        text += e + "|";
    return text;
}

// Everything that opening a report may touch, by name.
State windowState(support::TestProgram& prog) {
    TForm1& f = prog.f1();
    State s;
    const platform::Label* labels[] = {f.Label1,  f.Label2,  f.Label3,  f.Label4, f.Label5,
                                       f.Label6,  f.Label7,  f.Label8,  f.Label9, f.Label10,
                                       f.Label11, f.Label12, f.Label13, f.Label14};
    for (int i = 0; i < 14; ++i)
        s["Label" + std::to_string(i + 1)] = labels[i]->caption();
    const platform::SpeedButton* buttons[] = {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3,
                                              f.SpeedButton4};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "SpeedButton" + std::to_string(i + 1);
        s[name + ".caption"] = buttons[i]->caption();
        s[name + ".enabled"] = buttons[i]->isEnabled() ? "yes" : "no";
    }
    s["ListBox1.count"] = std::to_string(f.match().reportLines().count());
    s["ListBox1"] = storeText(f.match().reportLines());
    s["ListBox3"] = storeText(f.match().squad(match::Side::Home));
    s["ListBox4"] = storeText(f.match().squad(match::Side::Away));
    s["ListBox5"] = storeText(f.match().dictionaryLines());
    for (int k = 0; k < PhraseListCount; ++k)
        s[phraseListName(k)] = listText(prog.match().state().PhraseLists[static_cast<size_t>(k)]);
    s["HomeTeam"] = prog.match().state().HomeTeam;
    s["AwayTeam"] = prog.match().state().AwayTeam;
    s["PlayerToken"] = prog.match().state().PlayerToken;
    s["HomeGoals"] = prog.match().state().HomeGoals;
    s["AwayGoals"] = prog.match().state().AwayGoals;
    s["LineCursor"] = std::to_string(prog.match().state().LineCursor);
    s["TickInterval"] = std::to_string(prog.match().state().TickInterval);
    s["ShootoutCursor"] = std::to_string(prog.match().state().ShootoutCursor);
    s["ShootoutMatch"] = f.match().shootoutMatch() ? "yes" : "no";
    s["ShootoutStartLine"] = std::to_string(f.match().shootoutStartLine());
    return s;
}

// The keys at which two states differ, with both values; empty when they agree.
std::string differences(const State& expected, const State& actual) {
    std::string out;
    for (const auto& [key, value] : expected) {
        const auto it = actual.find(key);
        const std::string got = it == actual.end() ? "<missing>" : it->second;
        if (got != value)
            out += key + ": expected \"" + value + "\", got \"" + got + "\"\n";
    }
    return out;
}

// What a replay in progress would have shown, so that a reset shows.
void dirtyDisplay(support::TestProgram& prog) {
    match::Board& board = match::MatchProbe::board(prog.match());
    board.commentary = "Min. 64 commentary";
    board.homeEntries = "Scorer 12";
    board.awayEntries = "Scorer 40";
    board.homeGoals = "2";
    board.awayGoals = "1";
    board.minute = "64";
    match::MatchProbe::controls(prog.match()).playCaption = "Continue";
    match::MatchProbe::controls(prog.match()).statsEnabled = true;
    match::MatchProbe::state(prog.match()).LineCursor = 64;
    prog.f1().showMatch();
}

class ReportTest : public testing::Test {
protected:
    support::TempDir dir;
    std::string dictPath = dir.write("userdict.stat", support::TestDictionary);

    std::string writeReport(const std::string& name, const std::vector<std::string>& lines) {
        return writeLines(dir, name, lines);
    }

    static void expectNoBox(const support::TestProgram& prog) {
        for (const support::Box& b : prog.boxes())
            ADD_FAILURE() << "unexpected message box: " << b.text;
    }

    // The only box shown, with the program's caption and the error icon.
    static void expectBox(const support::TestProgram& prog, const std::string& text) {
        const std::vector<support::Box> boxes = prog.boxes();
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(text, boxes[0].text);
        EXPECT_EQ("Corvane", boxes[0].caption);
        EXPECT_EQ(platform::BoxIcon::Error, boxes[0].icon);
    }

    // The state after opening the report alone in a fresh program.
    State stateAfterOpening(const std::string& path) {
        support::TestProgram prog(dictPath);
        prog.open(path);
        return windowState(prog);
    }
};

// ---------------------------------------------------------------------------
// A whole opening.

TEST_F(ReportTest, OpeningShowsTheMatchAndMakesKickOffReady) {
    support::ReportSpec match;
    match.header = headerLine("Cup Round 1", "12 Jan 2002") + "  kick-off 15:00";
    const std::vector<std::string> lines = reportLines(match);
    const std::string path = writeReport("match.txt", lines);
    support::TestProgram prog(dictPath);
    dirtyDisplay(prog);

    prog.open(path);

    expectNoBox(prog);
    TForm1& f = prog.f1();
    EXPECT_EQ("HAW", f.Label1->caption());
    EXPECT_EQ("GRN", f.Label2->caption());
    EXPECT_EQ("Venue -   Attendance 4,210", f.Label3->caption());
    EXPECT_EQ("", f.Label4->caption());
    EXPECT_EQ("", f.Label5->caption());
    EXPECT_EQ("", f.Label6->caption());
    EXPECT_EQ("0", f.Label7->caption());
    EXPECT_EQ("0", f.Label8->caption());
    EXPECT_EQ("0", f.Label9->caption());
    EXPECT_EQ("Cup Round 1", f.Label12->caption());
    EXPECT_EQ("12 Jan 2002", f.Label13->caption());
    EXPECT_EQ("Kick Off", f.SpeedButton2->caption());
    EXPECT_TRUE(f.SpeedButton2->isEnabled());
    EXPECT_FALSE(f.SpeedButton3->isEnabled());
    EXPECT_EQ(joined(lines, "\n"), storeText(f.match().reportLines()));
    EXPECT_EQ(joined(match.homeSquad, "\n"), storeText(f.match().squad(match::Side::Home)));
    EXPECT_EQ(joined(match.awaySquad, "\n"), storeText(f.match().squad(match::Side::Away)));
    EXPECT_EQ("HAW", prog.match().state().HomeTeam);
    EXPECT_EQ("GRN", prog.match().state().AwayTeam);
    EXPECT_EQ(28, prog.match().state().LineCursor);
}

TEST_F(ReportTest, CancellingTheDialogChangesNothing) {
    const std::string path = writeReport("match.txt", reportLines());
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore ? "after an opening" : "in a fresh program");
        dir.write("userdict.stat", support::TestDictionary);
        support::TestProgram prog(dictPath);
        if (openedBefore) {
            prog.open(path);
            dirtyDisplay(prog); // "View Stats" enabled among the rest
        }
        const State before = windowState(prog);
        dir.write("userdict.stat", ""); // would fail if it were read

        prog.openCancel();

        EXPECT_EQ("", differences(before, windowState(prog)));
        expectNoBox(prog);
    }
}

TEST_F(ReportTest, OpeningTwiceEqualsOpeningOnce) {
    const std::string path = writeReport("match.txt", reportLines());
    const State once = stateAfterOpening(path);
    support::TestProgram prog(dictPath);
    prog.open(path);
    prog.open(path);
    expectNoBox(prog);
    EXPECT_EQ("", differences(once, windowState(prog)));
}

TEST_F(ReportTest, ASecondReportReplacesTheFirstCompletely) {
    const std::string first = writeReport("first.txt", reportLines());
    support::ReportSpec match;
    match.commentary = {support::minuteLine(1, "RED", "Kick-off"), support::plainLine("Play on")};
    match.homeTeam = "RED";
    match.awayTeam = "BLU";
    match.header = headerLine("League Day7", "03 Mar 2003");
    match.footer = "Venue: Hillside Ground Attendance 99";
    match.homeSquad = support::ReportSpec::defaultSquad('M', "Host");
    match.awaySquad = support::ReportSpec::defaultSquad('m', "Guest");
    const std::string second = writeReport("second.txt", reportLines(match));
    const State secondAlone = stateAfterOpening(second);

    support::TestProgram prog(dictPath);
    prog.open(first);
    dirtyDisplay(prog);
    prog.open(second);

    expectNoBox(prog);
    const State state = windowState(prog);
    EXPECT_EQ("", differences(secondAlone, state));
    EXPECT_EQ("RED", state.at("HomeTeam"));
    EXPECT_EQ("Venue - Attendance 99", state.at("Label3"));
    EXPECT_EQ("28", state.at("LineCursor"));
    // The replay state that opening does not reset is still at its start.
    const State start = {{"PlayerToken", ""},       {"HomeGoals", ""},
                         {"AwayGoals", ""},         {"TickInterval", "0"},
                         {"ShootoutCursor", "0"},   {"ShootoutMatch", "no"},
                         {"ShootoutStartLine", "0"}};
    EXPECT_EQ("", differences(start, state));
}

// ---------------------------------------------------------------------------
// Lines: line ends, the end of the file.

TEST_F(ReportTest, LineEndsOfEveryKindReadAlike) {
    std::vector<std::string> lines = reportLines();
    lines.back() = "End of report"; // so that the last line end can be left off
    std::string mixed;
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (size_t i = 0; i < lines.size(); ++i)
        mixed += lines[i] + ends[i % 3];
    const std::string crlf = joined(lines, "\r\n");
    const State expected = stateAfterOpening(dir.write("lf.txt", joined(lines, "\n")));
    ASSERT_EQ("112", expected.at("ListBox1.count"));
    ASSERT_EQ("HAW", expected.at("Label1"));

    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"CR LF", crlf},
        {"CR", joined(lines, "\r")},
        {"mixed", mixed},
        {"no line end after the last line", crlf.substr(0, crlf.size() - 2)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ("", differences(expected, stateAfterOpening(dir.write("report.txt", file.text))));
    }
}

TEST_F(ReportTest, ABlankLineAtTheEndMovesEveryPositionFromTheEnd) {
    support::ReportSpec match;
    match.homeSquad[0] = "A_Home01            Hawks Reserve"; // becomes line N - 40
    std::vector<std::string> lines = reportLines(match);
    lines.push_back("");
    support::TestProgram prog(dictPath);

    prog.open(writeReport("match.txt", lines));

    expectNoBox(prog);
    TForm1& f = prog.f1();
    EXPECT_EQ(113, f.match().reportLines().count());
    EXPECT_EQ("Hawks Reserve", f.Label1->caption());
    EXPECT_EQ("", f.Label2->caption()); // the unused line after the away team line
    EXPECT_EQ("", f.Label3->caption()); // the line after the footer line
    std::vector<std::string> home(match.homeSquad.begin() + 1, match.homeSquad.end());
    home.push_back(""); // the unused line before the away team line
    std::vector<std::string> away(match.awaySquad.begin() + 1, match.awaySquad.end());
    away.push_back(""); // the line before the last
    EXPECT_EQ(joined(home, "\n"), storeText(f.match().squad(match::Side::Home)));
    EXPECT_EQ(joined(away, "\n"), storeText(f.match().squad(match::Side::Away)));
}

// The cases of the tables below are shown by name.
template <class Case>
requires requires(const Case& c) {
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

class TeamNameTest : public ReportTest, public testing::WithParamInterface<TeamCase> {};

TEST_P(TeamNameTest, TakesColumns21To45) {
    const TeamCase& c = GetParam();
    std::vector<std::string> lines = reportLines();
    const size_t n = lines.size();
    lines[n - 40] = c.homeLine;
    lines[n - 20] = c.awayLine;
    support::TestProgram prog(dictPath);

    prog.open(writeReport("match.txt", lines));

    expectNoBox(prog);
    EXPECT_EQ(c.home, prog.f1().Label1->caption());
    EXPECT_EQ(c.away, prog.f1().Label2->caption());
    EXPECT_EQ(c.home, prog.match().state().HomeTeam);
    EXPECT_EQ(c.away, prog.match().state().AwayTeam);
    EXPECT_TRUE(prog.f1().SpeedButton2->isEnabled());
}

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

class HeaderTest : public ReportTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, TakesColumns27To37And43To53) {
    const HeaderCase& c = GetParam();
    support::ReportSpec match;
    match.header = c.line;
    support::TestProgram prog(dictPath);

    prog.open(writeReport("match.txt", reportLines(match)));

    expectNoBox(prog);
    EXPECT_EQ(c.first, prog.f1().Label12->caption());
    EXPECT_EQ(c.second, prog.f1().Label13->caption());
    EXPECT_EQ("HAW", prog.f1().Label1->caption());
}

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
    std::string label3;
};

class FooterTest : public ReportTest, public testing::WithParamInterface<FooterCase> {};

TEST_P(FooterTest, ShowsTheFirstListedPhraseAndTheFooterText) {
    const FooterCase& c = GetParam();
    dir.write("userdict.stat", dictionaryWithFooterLine(c.dictionaryLine));
    support::ReportSpec match;
    match.footer = c.footerLine;
    support::TestProgram prog(dictPath);

    prog.open(writeReport("match.txt", reportLines(match)));

    expectNoBox(prog);
    EXPECT_EQ(c.label3, prog.f1().Label3->caption());
    EXPECT_TRUE(prog.f1().SpeedButton2->isEnabled());
}

const std::string venueLine = "Venue: Riverside Park    Attendance 4,210";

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
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back("Line " + std::to_string(i));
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

class ReportLengthTest : public ReportTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(ReportLengthTest, OpensOnlyWhenEveryPositionReadExists) {
    const LengthCase& c = GetParam();
    if (!c.footerPhrases)
        dir.write("userdict.stat", dictionaryWithFooterLine("Footer"));
    const std::vector<std::string> lines = reportOfLength(c.lines);
    support::TestProgram prog(dictPath);

    prog.open(writeReport("match.txt", lines));

    TForm1& f = prog.f1();
    EXPECT_EQ(c.lines, f.match().reportLines().count());
    if (c.message.empty()) {
        expectNoBox(prog);
        EXPECT_EQ("OWL", f.Label1->caption());
        EXPECT_EQ("FOX", f.Label2->caption());
        EXPECT_EQ("Friendly 01", f.Label12->caption());
        EXPECT_EQ(c.footerPhrases && c.lines >= 78 ? "Venue -   Attendance 4,210" : "",
                  f.Label3->caption());
        const auto from = [&](int first) {
            return joined({lines.begin() + first, lines.begin() + first + 16}, "\n");
        };
        EXPECT_EQ(from(c.lines - 39), storeText(f.match().squad(match::Side::Home)));
        EXPECT_EQ(from(c.lines - 18), storeText(f.match().squad(match::Side::Away)));
        EXPECT_TRUE(f.SpeedButton2->isEnabled());
    } else {
        expectBox(prog, c.message);
        EXPECT_EQ("", f.Label1->caption());
        EXPECT_EQ("", f.Label9->caption());
        EXPECT_FALSE(f.SpeedButton2->isEnabled());
    }
}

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
                             return std::to_string(info.param.lines) + "Lines" +
                                    (info.param.footerPhrases ? "WithFooterPhrases"
                                                              : "WithoutFooterPhrases");
                         });

// ---------------------------------------------------------------------------
// A failed opening after a successful one: the message and the state left.

struct FailureCase {
    const char* name;
    enum { DictionaryUnreadable, ReportUnreadable, ReportTooShort } step;
    // Makes the failure; gives the path chosen in the dialog and the message's path.
    std::function<std::pair<std::string, std::string>(const support::TempDir&)> prepare;
    std::string message; // "<path>" stands for the path given by prepare
    int loadedLines = 0; // ReportTooShort: the lines of the report chosen
};

class OpeningFailureTest : public ReportTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(OpeningFailureTest, ShowsTheMessageAndLeavesWhatTheFailedStepDidNotReach) {
    const FailureCase& c = GetParam();
    support::TestProgram prog(dictPath);
    prog.open(writeReport("first.txt", reportLines()));
    ASSERT_TRUE(prog.boxes().empty());
    dirtyDisplay(prog);
    const State before = windowState(prog);

    const auto [chosen, messagePath] = c.prepare(dir);
    prog.open(chosen);

    std::string message = c.message;
    if (const size_t at = message.find("<path>"); at != std::string::npos)
        message.replace(at, 6, messagePath);
    expectBox(prog, message);

    State expected = before;
    expected["SpeedButton3.enabled"] = "no";
    if (c.step != FailureCase::DictionaryUnreadable) {
        for (int i = 1; i <= 9; ++i)
            expected["Label" + std::to_string(i)] = "";
        expected["SpeedButton2.caption"] = "Kick Off";
        expected["SpeedButton2.enabled"] = "no";
        expected["LineCursor"] = "28";
        expected["ListBox1.count"] = std::to_string(c.loadedLines);
        expected["ListBox1"] = joined(reportOfLength(c.loadedLines), "\n");
    }
    EXPECT_EQ("", differences(expected, windowState(prog)));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, OpeningFailureTest,
    testing::Values(
        FailureCase{"DictionaryMissing", FailureCase::DictionaryUnreadable,
                    [](const support::TempDir& dir) {
                        std::filesystem::remove(dir.path("userdict.stat"));
                        return std::pair{writeLines(dir, "second.txt", reportOfLength(112)),
                                         dir.path("userdict.stat")};
                    },
                    "Cannot open file <path>."},
        FailureCase{"ReportMissing", FailureCase::ReportUnreadable,
                    [](const support::TempDir& dir) {
                        return std::pair{dir.path("missing.txt"), dir.path("missing.txt")};
                    },
                    "Cannot open file <path>."},
        FailureCase{"ReportIsADirectory", FailureCase::ReportUnreadable,
                    [](const support::TempDir& dir) {
                        std::filesystem::create_directory(dir.path("folder.txt"));
                        return std::pair{dir.path("folder.txt"), dir.path("folder.txt")};
                    },
                    "Cannot open file <path>."},
        FailureCase{
            "ReportShorterThan40", FailureCase::ReportTooShort,
            [](const support::TempDir& dir) {
                return std::pair{writeLines(dir, "second.txt", reportOfLength(39)), std::string()};
            },
            "List index out of bounds (-1)", 39},
        FailureCase{
            "ReportShorterThan78WithFooterPhrases", FailureCase::ReportTooShort,
            [](const support::TempDir& dir) {
                return std::pair{writeLines(dir, "second.txt", reportOfLength(60)), std::string()};
            },
            "List index out of bounds (-18)", 60}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
