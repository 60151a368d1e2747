// Report formats as data: the format file's syntax and its errors, the shipped
// formats, detection of a report's format, and the installed formats' folders.

#include "MatchSupport.h"

#include "match/Explain.h"
#include "match/ReportFormat.h"
#include "text/Exceptions.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace match {
// A failed comparison shows both formats in the file syntax.
void PrintTo(const ReportFormat& f, std::ostream* os) {
    *os << "\n" << formatFileText(f);
}
} // namespace match

namespace fs = std::filesystem;
using match::Cell;
using match::FormatError;
using match::LinePosition;
using match::ReportFormat;

namespace {

const std::string Formats = CORVANE_FORMATS;

// The line end also follows the last line, and an empty list gives an empty text. A test below
// relies on this count: 100 joined lines must be reported as 100 lines, not 101.
std::string joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& l : lines)
        text += l + end;
    return text;
}

// --- The file syntax -------------------------------------------------------

// The smallest complete format: every required key once.
const std::vector<std::string> Minimal = {
    "name t",
    "dictionary t.stat",
    "first-commentary-line 21",
    "header-home 17 1-30 trim",
    "header-away none",
    "regular-end-line N-58",
    "footer none",
    "home-name 3 1-30 trim",
    "away-name 3 32-61 trim",
    "home-code N-54 24-26",
    "away-code N-54 31-33",
    "home-squad N-44",
    "away-squad N-21",
    "home-shots-on-target N-53 28-29",
    "away-shots-on-target N-53 35-36",
    "home-shots-off-target N-54 28-29",
    "away-shots-off-target N-54 35-36",
    "home-corners none",
    "away-corners none",
    "home-fouls none",
    "away-fouls none",
    "home-yellow-cards N-28 69-70",
    "away-yellow-cards N-5 69-70",
    "home-red-cards N-28 73-74",
    "away-red-cards N-5 73-74",
    "shootout-stop-before 3",
};

// A text that does not parse is recorded as a failure and an empty format returned, so the
// caller's checks go on and show what differs. Calling std::get on the error would throw instead.
ReportFormat parsed(const std::string& text) {
    auto result = match::parseReportFormat(text, "t.format");
    if (const auto* error = std::get_if<FormatError>(&result)) {
        ADD_FAILURE() << "not parsed: " << error->text();
        return {};
    }
    return std::get<ReportFormat>(result);
}

TEST(FormatSyntax, MinimalFormatHoldsWhatItSays) {
    const ReportFormat f = parsed(joined(Minimal));
    EXPECT_EQ(f.name, "t");
    // Parsing keeps the dictionary's name as written and leaves the source path empty, because a
    // text has no folder to look in. loadReportFormat fills in both from the format file's path.
    EXPECT_EQ(f.dictionary, "t.stat");
    EXPECT_EQ(f.sourcePath, "");
    EXPECT_TRUE(f.detection.empty());
    EXPECT_EQ(f.firstCommentaryLine, 21);
    EXPECT_EQ(f.headerHome, (Cell{LinePosition::start(17), {1, 30, true}}));
    EXPECT_TRUE(f.headerAway.line.isNone());
    // A position written N-58 is kept as a distance from the end. It becomes a line number only
    // when resolved against a report's line count, so one format serves reports of different
    // lengths.
    EXPECT_EQ(f.regularEndLine, LinePosition::end(58));
    EXPECT_TRUE(f.footerLine.isNone());
    // The file gives a field as FIRST-LAST, but it is held as first column and length: 32-61
    // becomes 32 and 30, since 61 - 32 + 1 = 30. In the same way 24-26 becomes 24 and 3.
    EXPECT_EQ(f.awayName, (Cell{LinePosition::start(3), {32, 30, true}}));
    EXPECT_EQ(f.homeCode, (Cell{LinePosition::end(54), {24, 3, false}}));
    EXPECT_EQ(f.homeSquad, LinePosition::end(44));
    EXPECT_EQ(f.awayStatistics[match::YellowCards], (Cell{LinePosition::end(5), {69, 2, false}}));
    EXPECT_TRUE(f.homeStatistics[match::Corners].line.isNone());
    EXPECT_EQ(f.shootoutStopBefore, 3);
    // Keys left out keep the line-level positions every layout shares.
    EXPECT_EQ(f.commentaryText, (match::Field{16, 100, false}));
    EXPECT_EQ(f.minute, (match::Field{6, 2, false}));
    EXPECT_EQ(f.sideCode, (match::Field{11, 3, false}));
    EXPECT_EQ(f.shootoutHomeScoreColumn, 20);
    EXPECT_EQ(f.shootoutAwayScoreColumn, 22);
}

TEST(FormatSyntax, LineEndsCommentsSpacingAndQuotesReadTheSame) {
    // The detect line is added because Minimal has no quoted text of its own. The variants below
    // must then equal this format as a whole, not just in single values.
    const ReportFormat plain = parsed(joined(Minimal) + "detect 20 \"KICK OFF\"\n");
    std::vector<std::string> spaced = {"# a comment", "", "   # an indented one", "\t"};
    for (const std::string& line : Minimal)
        spaced.push_back("  " + line + " \t # why this value");
    // A comment may touch the closing quote, but a further word may not: the error table below
    // expects "KICK"OFF to be refused for lack of a space.
    spaced.push_back("detect\t20   \"KICK OFF\"# straight after the quote");
    EXPECT_EQ(parsed(joined(spaced)), plain);
    // The last line here has no line end, so this also shows that the end of the text closes a
    // line.
    EXPECT_EQ(parsed(joined(Minimal, "\r\n") + "detect 20 \"KICK OFF\""), plain);
    // A lone CR ends a line too. Were it taken for a space, the whole text would be one long
    // "name" line.
    EXPECT_EQ(parsed(joined(Minimal, "\r") + "detect 20 \"KICK OFF\"\r"), plain);

    // Inside quotes, spaces and "#" belong to the text.
    const ReportFormat texts = parsed(joined(Minimal) + "detect N-1 \"  # 1 \"\ndetect 0 plain\n");
    // The two rules are read by index next, so a wrong count must end the test here.
    ASSERT_EQ(texts.detection.size(), 2u);
    EXPECT_EQ(texts.detection[0], (match::DetectionRule{LinePosition::end(1), "  # 1 "}));
    EXPECT_EQ(texts.detection[1], (match::DetectionRule{LinePosition::start(0), "plain"}));
}

// test_errors.cpp has a type of this name with other members. Both stand in unnamed namespaces,
// which keeps them two separate types when the tests are linked into one program.
struct ErrorCase {
    const char* what;
    const char* key;                 // the line of Minimal replaced; empty: appended
    std::optional<std::string> line; // the new line; nullopt: the key's line removed
    std::string error;               // after "t.format"
};

// Minimal with one line replaced, removed or appended.
std::string edited(const ErrorCase& c) {
    std::vector<std::string> lines = Minimal;
    if (std::string(c.key).empty()) {
        // A case with an empty key must give a line, because the optional is read here without a
        // check. Only a case that names a key may use nullopt, which then means removal.
        lines.push_back(*c.line);
        return joined(lines);
    }
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        // The whole first word is compared, not just its beginning, so a key that merely starts
        // like another is not taken for it.
        if (it->substr(0, it->find(' ')) == c.key) {
            if (c.line)
                *it = *c.line;
            else
                lines.erase(it);
            // Returning at once is needed as well as quick: after the erase, the iterator is no
            // longer valid and the loop could not go on with it.
            return joined(lines);
        }
    }
    // A misspelt key in the table would otherwise leave Minimal unedited, and the case would then
    // fail with a puzzling message about a format that parses well.
    ADD_FAILURE() << "no line for key " << c.key;
    return {};
}

// GoogleTest finds this function by the argument's type and uses it to print the parameter of a
// failed case. Without it the struct would be shown as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.what;
}

class FormatErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(FormatErrors, NameTheFileTheLineAndTheFault) {
    const ErrorCase& c = GetParam();
    auto result = match::parseReportFormat(edited(c), "t.format");
    // The next line takes the error out of the variant, which throws if a format is held, so a
    // text that parses by mistake must stop the test here.
    ASSERT_TRUE(std::holds_alternative<FormatError>(result)) << c.what;
    EXPECT_EQ(std::get<FormatError>(result).text(), "t.format" + c.error) << c.what;
}

// Minimal has 26 lines, so an appended one is reported as ":27: ". The value is computed when the
// program starts, and Minimal must therefore stay defined above it, or its size would be read too
// early.
const std::string Appended = ":" + std::to_string(Minimal.size() + 1) + ": ";

// A replaced line keeps its place, so the fixed numbers are positions in Minimal: home-code is its
// tenth line, hence ":10:". Moving or adding keys there means changing the numbers here. A missing
// key belongs to no line, and its message has none. The column 2147483648 is one more than a
// 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatErrors,
    testing::Values(
        ErrorCase{"unknown key", "", "colour red", Appended + "unknown key 'colour'"},
        ErrorCase{"a key in another case", "", "Name t", Appended + "unknown key 'Name'"},
        ErrorCase{"a key given twice", "", "name again",
                  Appended + "'name' is given twice (first on line 1)"},
        ErrorCase{"a required key left out", "home-squad", std::nullopt,
                  ": missing key: write 'home-squad LINE'"},
        ErrorCase{"a statistic left out", "away-fouls", std::nullopt,
                  ": missing key: write 'away-fouls LINE FIRST-LAST [trim] | none'"},
        ErrorCase{"no dictionary line", "dictionary", std::nullopt,
                  ": missing dictionary name: write 'dictionary FILE'"},
        ErrorCase{"a dictionary line without a name", "dictionary", "dictionary",
                  ":2: missing dictionary name"},
        ErrorCase{"an empty dictionary name", "dictionary", "dictionary \"\"",
                  ":2: missing dictionary name"},
        ErrorCase{"a dictionary name with a space, unquoted", "dictionary", "dictionary my d.stat",
                  ":2: write 'dictionary FILE'"},
        ErrorCase{"bad number", "first-commentary-line", "first-commentary-line 2x",
                  ":3: bad number '2x'"},
        ErrorCase{"a negative number", "shootout-stop-before", "shootout-stop-before -3",
                  ":26: bad number '-3'"},
        ErrorCase{"a number too large", "first-commentary-line",
                  "first-commentary-line 99999999999999999999",
                  ":3: number '99999999999999999999' is too large"},
        ErrorCase{"a column too large", "home-code", "home-code N-54 24-2147483648",
                  ":10: number '2147483648' is too large"},
        ErrorCase{"a field of length 0", "home-code", "home-code N-54 24-23",
                  ":10: field '24-23' has length 0: its last column comes before its first"},
        ErrorCase{"a field from column 0", "home-code", "home-code N-54 0-2",
                  ":10: field '0-2' starts at column 0: columns count from 1"},
        ErrorCase{"a field of one number", "home-code", "home-code N-54 24",
                  ":10: bad field '24': write FIRST-LAST, e.g. 21-45"},
        ErrorCase{"a field without its line", "home-code", "home-code 24-26",
                  ":10: write 'home-code LINE FIRST-LAST [trim]'"},
        ErrorCase{"a bad line", "home-squad", "home-squad n-44",
                  ":12: bad line 'n-44': write a line number from 0, or N-k"},
        ErrorCase{"a bad line where none is allowed", "home-fouls", "home-fouls X 1-2",
                  ":20: bad line 'X': write a line number from 0, or N-k, or none"},
        ErrorCase{"line N-0", "home-squad", "home-squad N-0",
                  ":12: line N-0 lies past the end: the last line is N-1"},
        ErrorCase{"none for a squad", "home-squad", "home-squad none",
                  ":12: none is not allowed here: a line is needed"},
        ErrorCase{"none for a team name", "home-name", "home-name none",
                  ":8: write 'home-name LINE FIRST-LAST [trim]'"},
        ErrorCase{"none with a field", "footer", "footer none 24-48",
                  ":7: write 'footer LINE FIRST-LAST [trim] | none'"},
        ErrorCase{"a word after trim", "home-name", "home-name 3 1-30 trim 5",
                  ":8: write 'home-name LINE FIRST-LAST [trim]'"},
        ErrorCase{"trim misspelt", "home-name", "home-name 3 1-30 trimmed",
                  ":8: write 'home-name LINE FIRST-LAST [trim]'"},
        ErrorCase{"two squad lines", "away-squad", "away-squad N-21 N-6",
                  ":13: write 'away-squad LINE'"},
        ErrorCase{"a detection text in several words", "", "detect 20 KICK OFF",
                  Appended + "write 'detect LINE \"TEXT\"'"},
        ErrorCase{"an empty detection text", "", "detect 20 \"\"",
                  Appended + "the text to detect is empty"},
        ErrorCase{"a detection rule on no line", "", "detect none \"KICK OFF\"",
                  Appended + "none is not allowed here: a line is needed"},
        ErrorCase{"a quote left open", "", "detect 20 \"KICK OFF",
                  Appended + "a quoted text has no closing \""},
        ErrorCase{"a word straight after a quoted text", "", "detect 20 \"KICK\"OFF",
                  Appended + "a space must follow a quoted text"},
        ErrorCase{"a quote inside a word", "", "detect 20 KICK\"OFF\"",
                  Appended + "a quote inside the word 'KICK\"OFF\"'"},
        ErrorCase{"one shoot-out score column", "", "shootout-score-columns 20",
                  Appended + "write 'shootout-score-columns HOME-COLUMN AWAY-COLUMN'"},
        ErrorCase{"a shoot-out score column 0", "", "shootout-score-columns 0 22",
                  Appended + "number '0' is below 1"},
        ErrorCase{"a long unknown key is cut short", "", std::string(60, 'k'),
                  Appended + "unknown key '" + std::string(40, 'k') + "...'"}),
    [](const testing::TestParamInfo<ErrorCase>& info) {
        // GoogleTest allows letters, digits and underscores in these names, while the descriptions
        // have spaces, so the index is used. A case inserted in the middle renames those after it.
        return "Case" + std::to_string(info.index);
    });

TEST(FormatSyntax, ErrorTextWithoutALine) {
    EXPECT_EQ((FormatError{"a/b.format", 0, "cannot be read"}.text()),
              "a/b.format: cannot be read");
    EXPECT_EQ((FormatError{"a/b.format", 7, "x"}.text()), "a/b.format:7: x");
}

TEST(FormatSyntax, FieldTextTakesColumnsThenTrimsTrailingSpaces) {
    struct Case {
        std::string line;
        match::Field field;
        std::string text;
    };
    // In the shots line "haw" stands in columns 24 to 26, the 6 in column 29 and the 3 in column
    // 35, which is also the last. Two columns from 28 give " 6", while two from 35 give just "3".
    // A field that runs past the end, or starts outside the line, is shortened or empty and is not
    // an error.
    const Case cases[] = {
        {"Harbour Wanderers              Grange", {1, 30, true}, "Harbour Wanderers"},
        {"Harbour Wanderers              Grange", {1, 30, false}, "Harbour Wanderers             "},
        {"Shots on target      : haw  6 grn 3", {28, 2, false}, " 6"}, // a leading space stays
        {"Shots on target      : haw  6 grn 3", {35, 2, false}, "3"},  // the line ends first
        {"abc", {4, 2, false}, ""},                                    // beyond the end
        {"abc", {0, 2, false}, ""},                                    // below column 1
        {"    ", {1, 4, true}, ""},                                    // nothing but spaces
        {"a \tb  ", {1, 6, true}, "a \tb"},                            // only spaces are trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(match::fieldText(c.line, c.field), c.text) << c.line;
}

// --- The shipped formats -----------------------------------------------------

ReportFormat loaded(const std::string& path) {
    // Unlike parsed, this sets the source path and makes the dictionary's path absolute. A loaded
    // format therefore does not equal the same text parsed until those members are put right.
    auto result = match::loadReportFormat(path);
    if (const auto* error = std::get_if<FormatError>(&result)) {
        ADD_FAILURE() << error->text();
        return {};
    }
    return std::get<ReportFormat>(result);
}

TEST(ShippedFormats, ClassicFileIsTheBuiltInFormat) {
    // The file is parsed and not loaded, because a source path would make it differ from the
    // built-in format. A position changed in one of the two has to be changed in the other, or
    // this comparison fails.
    ReportFormat f = parsed(support::readFile(Formats + "/classic.format"));
    EXPECT_EQ(f.dictionary, "program:userdict.stat");
    EXPECT_EQ(f, match::classicFormat());
}

TEST(ShippedFormats, WrittenOutAndReadBackTheFormatsAreTheSame) {
    ReportFormat classic = match::classicFormat();
    classic.dictionary = "userdict.stat";
    ReportFormat playerTables = loaded(Formats + "/player-tables.format");
    playerTables.sourcePath.clear(); // a parsed text comes from no file
    for (const ReportFormat& f : {classic, playerTables})
        EXPECT_EQ(parsed(match::formatFileText(f)), f);
}

TEST(ShippedFormats, LoadingMakesTheDictionaryAbsoluteBesideTheFormat) {
    const ReportFormat f = loaded(Formats + "/player-tables.format");
    EXPECT_EQ(f.name, "player-tables");
    EXPECT_EQ(f.sourcePath, Formats + "/player-tables.format");
    EXPECT_TRUE(fs::path(f.dictionary).is_absolute()) << f.dictionary;
    // The two paths are compared as files and not as text, so another spelling of the same folder,
    // such as one through a symbolic link, still passes.
    EXPECT_TRUE(fs::equivalent(f.dictionary, Formats + "/player-tables.stat")) << f.dictionary;
}

TEST(ShippedFormats, PlayerTablesDictionaryHasTwelveLinesWithPhrasesFromColumn19) {
    const std::string text = support::readFile(Formats + "/player-tables.stat");
    std::vector<std::string> lines;
    size_t start = 0;
    // Each round takes the text up to the next CR LF and moves start behind it. What follows the
    // last CR LF is not added as a line, and a lone LF stays inside its line, which then makes the
    // count of twelve come out too low.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // start is at the end of the text just when nothing follows the last CR LF. A final line
    // without its line end would leave it short of the size.
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].substr(18), "GOAL !!");
    EXPECT_EQ(lines[9], "Footer line:"); // no footer phrases
    EXPECT_EQ(lines[11].substr(18), "Sent off !:red card:sends him off");
}

TEST(ShippedFormats, TheGuideShowsEachFileAsItIs) {
    const std::string guide = support::readFile(CORVANE_DOCS "/report-format.md");
    for (const char* name : {"/classic.format", "/player-tables.format"}) {
        std::string indented;
        std::istringstream in(support::readFile(Formats + name));
        // The four spaces are how Markdown marks a code block, and empty lines are expected
        // without them. The file is looked for as one piece, so a changed, missing or extra line
        // in the guide's copy fails the test.
        for (std::string line; std::getline(in, line);)
            indented += (line.empty() ? "" : "    ") + line + "\n";
        EXPECT_NE(guide.find(indented), std::string::npos) << name << " differs in the guide";
    }
}

// --- A report in the player-tables layout, built here --------------------------

// Text placed at a column (from 1) of a line, the line padded with spaces up to it.
void put(std::string& line, int column, const std::string& text) {
    // Columns count from 1, so text for column 32 needs 31 characters in front of it. A line that
    // is already long enough is left as it is.
    if (line.size() < static_cast<size_t>(column - 1))
        line.resize(static_cast<size_t>(column - 1), ' ');
    // What stood at these columns is overwritten and the rest of the line keeps its place. If the
    // line ends just before the column, the text is simply appended.
    line.replace(static_cast<size_t>(column - 1), text.size(), text);
}

// Numbers right-aligned in fields of `width` ending at the given last columns.
std::string row(std::string line, std::initializer_list<std::pair<int, std::string>> values,
                int width = 3) {
    // A value may not be longer than the width: the subtraction is unsigned and would wrap round
    // to a huge number of spaces. For last column 70 and width 3, "2" becomes "  2" in columns 68
    // to 70, of which a field 69-70 reads " 2".
    for (const auto& [last, value] : values)
        put(line, last - width + 1, std::string(width - value.size(), ' ') + value);
    return line;
}

// "Min. 17 :(haw) text", as the layout writes a minute line.
std::string minuteLine(int minute, const std::string& code, const std::string& text) {
    // Minutes below 10 get a space in front, so the minute always fills at least columns 6 and 7.
    // With two of them and a code of three letters, the code stands in 11 to 13 and the text
    // starts at 16, which are the positions a format has when it does not state others.
    return "Min. " + std::string(minute < 10 ? " " : "") + std::to_string(minute) + " :(" + code +
           ") " + text;
}

struct PlayerTablesReport {
    std::string home = "Harbour Wanderers", away = "grn";
    std::string homeCode = "haw", awayCode = "grn";
    // A test that gives its own lines here changes the length of the report but no position: the
    // part before the commentary is read by line number, the part after it from the end.
    std::vector<std::string> commentary; // none: forty minute lines of passes

    std::vector<std::string> lines() const {
        std::vector<std::string> l;
        std::string top;
        put(top, 1, "Home");
        put(top, 32, "Away");
        l.push_back(top);
        l.push_back("----                           ----");
        l.push_back("");
        std::string names;
        put(names, 1, home);
        put(names, 32, away);
        // The empty text adds nothing itself but pads the line to 61 columns. The away name then
        // has trailing spaces up to the end of its field 32-61, which gives the trimming something
        // to remove.
        put(names, 62, "");
        l.push_back(names);
        l.push_back("");
        for (int i = 0; i < 11; ++i)
            l.push_back("MFC A_Home" + std::to_string(i) + "                     MFC B_Away");
        l.push_back("");
        std::string shapes;
        put(shapes, 1, "4-4-2 Normal");
        put(shapes, 32, "3-5-2 Passing");
        put(shapes, 62, "");
        l.push_back(shapes);
        l.push_back("");
        l.push_back("");
        l.push_back("*************  KICK OFF  *****************");
        for (int m = 1; m <= 40 && commentary.empty(); ++m)
            l.push_back(minuteLine(m, homeCode, "A_Home3 passes the ball"));
        l.insert(l.end(), commentary.begin(), commentary.end());
        l.push_back("");
        l.push_back("*************  FULL TIME  ****************"); // N-58
        l.insert(l.end(), 3, "");
        l.push_back("Shots off target     : " + homeCode + " 10 " + awayCode + " 4"); // N-54
        l.push_back("Shots on target      : " + homeCode + "  6 " + awayCode + " 3"); // N-53
        l.push_back("");
        l.push_back("Score                : " + homeCode + "  2 " + awayCode + " 1");
        l.insert(l.end(), 2, "");
        // A table takes 21 lines: four of heading, sixteen players and the totals. The home table
        // thus runs from N-48 to N-28, with its players from N-44. After two blank lines the away
        // table runs from N-25 to N-5, with its players from N-21.
        table(l, home, 'H', "2", "0");
        l.insert(l.end(), 2, "");
        table(l, away, 'A', "1", "1");
        l.insert(l.end(), 3, "");
        l.push_back("4711"); // N-1
        return l;
    }

    // A side's player table: its heading at N-48 (N-25), 16 players, the totals.
    static void table(std::vector<std::string>& l, const std::string& team, char key,
                      const std::string& yellow, const std::string& red) {
        l.push_back("<<< Player statistics for: " + team + " >>>");
        l.push_back("");
        l.push_back("Name          Pos Prs St Tk Ps Sh Sm | Min Sav Ktk Kps Ass Sht Gls Yel Red");
        l.push_back(std::string(98, '-'));
        for (int i = 0; i < 16; ++i) {
            // The letter in front makes a home player's line differ from an away player's, so a
            // test can tell which of the two tables a position fell into.
            std::string player(1, key);
            player += "_Player" + std::to_string(i);
            l.push_back(row(player, {{17, "MFC"}, {42, "90"}, {70, "0"}, {74, "0"}}));
        }
        // The yellow total ends in column 70 and the red one in column 74, under the Yel and Red
        // headings.
        l.push_back(row("-- Total --", {{46, "2"}, {66, "1"}, {70, yellow}, {74, red}}));
    }
};

// The lines go through joined text and are split again by the store, so the tests read them as
// they would a report.
text::LineStore store(const std::vector<std::string>& lines) {
    text::LineStore s;
    s.loadFromText(joined(lines));
    return s;
}

// The line is resolved against this report's own count before the field is cut out. Cells whose
// line is none are not passed here: the test checks those with isNone.
std::string at(const text::LineStore& lines, const Cell& cell) {
    return match::fieldText(lines.line(cell.line.resolve(lines.count())), cell.field);
}

TEST(ShippedFormats, PlayerTablesPositionsReadTheLayout) {
    const ReportFormat f = loaded(Formats + "/player-tables.format");
    const text::LineStore r = store(PlayerTablesReport{}.lines());
    const long long n = r.count();
    EXPECT_TRUE(match::formatMatches(f, r));
    EXPECT_EQ(r.line(f.firstCommentaryLine).substr(0, 10), "Min.  1 :(");
    EXPECT_EQ(at(r, f.headerHome), "4-4-2 Normal");
    EXPECT_EQ(at(r, f.headerAway), "3-5-2 Passing");
    EXPECT_NE(r.line(f.regularEndLine.resolve(n)).find("FULL TIME"), std::string_view::npos);
    EXPECT_EQ(at(r, f.homeName), "Harbour Wanderers");
    EXPECT_EQ(at(r, f.awayName), "grn");
    EXPECT_EQ(at(r, f.homeCode), "haw");
    EXPECT_EQ(at(r, f.awayCode), "grn");
    const long long homeSquad = f.homeSquad.resolve(n), awaySquad = f.awaySquad.resolve(n);
    EXPECT_EQ(r.line(homeSquad).substr(0, 9), "H_Player0");
    // A squad position names the first player's line, and the other fifteen follow without a gap.
    // Reading the last one too shows that the position is not off by a line and that no heading is
    // taken for a player.
    EXPECT_EQ(r.line(homeSquad + 15).substr(0, 10), "H_Player15");
    EXPECT_EQ(r.line(awaySquad).substr(0, 9), "A_Player0");
    EXPECT_EQ(r.line(awaySquad + 15).substr(0, 10), "A_Player15");
    using S = match::Statistic;
    // Each pair is the home value, then the away value. The fields are two columns wide and not
    // trimmed, so single digits keep their leading space. The away shots are a lone "3" and "4"
    // because the line ends there, one column before the field does.
    const std::pair<S, std::array<const char*, 2>> stats[] = {{match::ShotsOnTarget, {" 6", "3"}},
                                                              {match::ShotsOffTarget, {"10", "4"}},
                                                              {match::YellowCards, {" 2", " 1"}},
                                                              {match::RedCards, {" 0", " 1"}}};
    for (const auto& [s, values] : stats) {
        EXPECT_EQ(at(r, f.homeStatistics[s]), values[0]) << s;
        EXPECT_EQ(at(r, f.awayStatistics[s]), values[1]) << s;
    }
    for (S s : {match::Corners, match::Fouls})
        EXPECT_TRUE(f.homeStatistics[s].line.isNone() && f.awayStatistics[s].line.isNone());
    EXPECT_EQ(f.shootoutStopBefore, 3);
}

// --- Detection -----------------------------------------------------------------

struct DetectionCase {
    const char* what;
    std::vector<std::string> lines;
    bool playerTables;
    // This can be true only where playerTables is false: a report that satisfies the whole format
    // is not cut short.
    bool cutShort = false; // begins as a player-tables report, but does not end as one
};

std::vector<std::string> changed(std::vector<std::string> lines, long long fromEnd,
                                 const std::string& line) {
    // The distance is used as in N-k, from 1 for the last line up to the number of lines. A
    // distance of 0 would write past the end.
    lines[lines.size() - static_cast<size_t>(fromEnd)] = line;
    return lines;
}

std::vector<DetectionCase> detectionCases() {
    // The other cases are this one report with a single thing altered, so a result that differs
    // from the first case's can be traced to that one change.
    const std::vector<std::string> good = PlayerTablesReport{}.lines();
    const long long n = static_cast<long long>(good.size());
    std::vector<std::string> longer = good;
    // One more line at the end moves what each N-k position points at by one, so both heading
    // rules miss. KICK OFF is counted from the start and still holds, hence cut short and not
    // simply unknown.
    longer.push_back("");
    std::vector<std::string> kickOffLater = good;
    kickOffLater.insert(kickOffLater.begin() + 18, "");
    const auto first = [&](size_t count) {
        return std::vector<std::string>(good.begin(), good.begin() + static_cast<long>(count));
    };
    const auto last = [&](size_t count) {
        return std::vector<std::string>(good.end() - static_cast<long>(count), good.end());
    };
    return {
        {"every rule holds", good, true},
        {"no KICK OFF on line 20", changed(good, n - 20, "*****  KICK-OFF  *****"), false},
        {"the KICK OFF line one line later", kickOffLater, false},
        {"no home table heading at N-48", changed(good, 48, ""), false, true},
        {"no away table heading at N-25", changed(good, 25, "<<< Player statistics >>>"), false,
         true},
        {"a blank line added at the end", longer, false, true},
        {"an empty report", {}, false},
        {"only the first 20 lines", first(20), false},
        {"only the first 21 lines", first(21), false, true},
        {"only the first 100 lines", first(100), false, true},
        {"only the last 48 lines", last(48), false},
    };
}

void PrintTo(const DetectionCase& c, std::ostream* os) {
    *os << c.what;
}

class Detection : public testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, FindsPlayerTablesOnlyWhereEveryRuleHolds) {
    const DetectionCase& c = GetParam();
    const std::vector<ReportFormat> formats = {loaded(Formats + "/player-tables.format")};
    const text::LineStore report = store(c.lines);
    EXPECT_EQ(match::formatMatches(formats[0], report), c.playerTables) << c.what;
    // When no format in the list matches, the built-in classic format is chosen, so there is a
    // usable result even for an empty report.
    EXPECT_EQ(match::chooseFormat(formats, report).name,
              c.playerTables ? "player-tables" : "classic")
        << c.what;
    // The result is a pointer into the list passed in, or null, so the address shows which format
    // was meant. Such a pointer must not be used after the list is gone.
    EXPECT_EQ(match::cutShortLookalike(formats, report), c.cutShort ? &formats[0] : nullptr)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Detection, testing::ValuesIn(detectionCases()),
                         [](const testing::TestParamInfo<DetectionCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(Detection, ClassicReportsAreNeverPlayerTablesAndTheBundledOnesAre) {
    const std::vector<ReportFormat> formats = {loaded(Formats + "/player-tables.format"),
                                               loaded(Formats + "/classic.format")};
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(CORVANE_SAMPLES))
        if (e.path().extension() == ".txt")
            paths.push_back(e.path().string());
    // A fixture is a folder of its own, and those without a report.txt are left out.
    for (const auto& e : fs::directory_iterator(CORVANE_FIXTURES))
        if (fs::exists(e.path() / "report.txt"))
            paths.push_back((e.path() / "report.txt").string());
    // Without a lower limit, folders that are empty or wrongly set would leave the loop nothing to
    // check, and the test would pass.
    ASSERT_GE(paths.size(), 5u);
    for (const std::string& path : paths) {
        text::LineStore report;
        report.loadFromFile(path);
        // The bundled player-tables samples are found as such; for every other report the
        // classic file, having no rules, is passed over and the built-in format chosen.
        if (path.find("player-tables") != std::string::npos)
            EXPECT_EQ(match::chooseFormat(formats, report).name, "player-tables") << path;
        else
            EXPECT_EQ(&match::chooseFormat(formats, report), &match::classicFormat()) << path;
    }
    text::LineStore built;
    built.loadFromText(support::buildReport({}));
    // The addresses are compared because the names cannot decide it: the format loaded from
    // classic.format is called "classic" as well.
    EXPECT_EQ(&match::chooseFormat(formats, built), &match::classicFormat());
}

TEST(Detection, ARuleOnNoLineOrWithNoTextNeverHolds) {
    const text::LineStore report = store({"KICK OFF", "x"});
    ReportFormat f;
    // The same report and text match here first, so the failures that follow come from what each
    // step changes.
    f.detection = {{LinePosition::start(0), "KICK OFF"}};
    EXPECT_TRUE(match::formatMatches(f, report));
    f.detection.push_back({LinePosition{}, "KICK OFF"});
    EXPECT_FALSE(match::formatMatches(f, report));
    f.detection = {{LinePosition::end(2), ""}};
    EXPECT_FALSE(match::formatMatches(f, report));
    f.detection = {{LinePosition::end(3), "KICK OFF"}}; // line -1
    EXPECT_FALSE(match::formatMatches(f, report));
    // Having no rules must not count as having all of them fulfilled. Otherwise the first such
    // format in the list would take each report that reached it.
    f.detection.clear();
    EXPECT_FALSE(match::formatMatches(f, report));
}

// --- Installed formats -------------------------------------------------------------

std::string named(const std::string& name, const std::string& extra = "") {
    std::vector<std::string> lines = Minimal;
    lines[0] = "name " + name;
    return joined(lines) + extra;
}

TEST(InstalledFormats, UserFolderFirstFilesByNameBrokenOnesSkipped) {
    support::TempDir dir;
    const std::string user = dir.path("user"), system = dir.path("system");
    fs::create_directories(user);
    fs::create_directories(system);
    // The folder given first comes first, even though a.format sorts before b.format. Within the
    // system folder the order is by file name, and c.format is written before a.format so that the
    // order of creation cannot pass for it.
    dir.write("user/b.format", named("user-b"));
    dir.write("system/c.format", named("system-c"));
    dir.write("system/a.format", named("system-a"));
    dir.write("system/broken.format", named("broken", "colour red\n"));
    dir.write("system/notes.txt", "not a format");
    // This file's extension is .orig and not .format, so it is passed over without a message, like
    // the text file.
    dir.write("system/a.format.orig", "not a format either");
    // A folder with a fitting name is tried like a file and then reported as unreadable. It must
    // not end the loading of the others.
    fs::create_directories(system + "/folder.format");

    std::ostringstream err;
    // The folder that does not exist leaves no trace in the messages expected below, so having no
    // user folder is an ordinary state and not an error.
    const std::vector<ReportFormat> formats =
        match::loadInstalledFormats({user, dir.path("missing"), system}, err);
    std::vector<std::string> names;
    for (const ReportFormat& f : formats)
        names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"user-b", "system-a", "system-c"}));
    EXPECT_EQ(err.str(), "corvane: format skipped: " + system +
                             "/broken.format:" + std::to_string(Minimal.size() + 1) +
                             ": unknown key 'colour'\n"
                             "corvane: format skipped: " +
                             system + "/folder.format: cannot be read\n");
    ASSERT_EQ(formats.size(), 3u);
    EXPECT_EQ(formats[0].sourcePath, user + "/b.format");
    // No t.stat was written in this folder, so the format loads without its dictionary being
    // there. That is also why the path is made canonical weakly: the strict function fails for a
    // file that does not exist.
    EXPECT_EQ(formats[0].dictionary, fs::weakly_canonical(user + "/t.stat").string());
}

TEST(InstalledFormats, TheFirstFormatThatMatchesWins) {
    support::TempDir dir;
    fs::create_directories(dir.path("user"));
    fs::create_directories(dir.path("system"));
    dir.write("user/mine.format", named("mine", "detect 0 \"KICK OFF\"\n"));
    dir.write("system/other.format", named("other", "detect 0 \"KICK\"\n"));
    std::ostringstream err;
    const auto formats = match::loadInstalledFormats({dir.path("user"), dir.path("system")}, err);
    EXPECT_EQ(err.str(), "");
    // This line contains the texts of both formats, so the order of the folders decides and the
    // user's wins. "KICKS" contains only the shorter text, which shows that part of a line is
    // enough. "kick off" fits neither, since case counts.
    EXPECT_EQ(match::chooseFormat(formats, store({"KICK OFF"})).name, "mine");
    EXPECT_EQ(match::chooseFormat(formats, store({"KICKS"})).name, "other");
    EXPECT_EQ(match::chooseFormat(formats, store({"kick off"})).name, "classic");
}

TEST(InstalledFormats, AnUnreadableFileIsAnError) {
    support::TempDir dir;
    auto result = match::loadReportFormat(dir.path("none.format"));
    ASSERT_TRUE(std::holds_alternative<FormatError>(result));
    EXPECT_EQ(std::get<FormatError>(result).text(), dir.path("none.format") + ": cannot be read");
}

// --- Reports cut short ---------------------------------------------------------

// The errors a match tells its views of.
struct ErrorsTold : match::Subscriber {
    // The match keeps a pointer to this object until the destructor takes it back. The object must
    // therefore be destroyed before its match, as it is when declared after it in the same block.
    explicit ErrorsTold(match::Match& m) : m_(m) { m.subscribe(this); }
    ~ErrorsTold() override { m_.unsubscribe(this); }
    void onEvent(const match::Event& event) override {
        // Other kinds of event are ignored, so the list holds just the errors, in the order they
        // were told.
        if (const auto* e = std::get_if<match::ErrorRaised>(&event))
            told.push_back("error " + e->message);
    }
    std::vector<std::string> told;

private:
    match::Match& m_;
};

// A report that begins as a player-tables report but does not end as one is refused, not read
// by the classic layout, which would make nonsense of it.
TEST(CutShort, ABeginningOfAKnownLayoutWithoutItsEndIsRefused) {
    const std::vector<ReportFormat> formats = {loaded(Formats + "/player-tables.format")};
    const std::vector<std::string> good = PlayerTablesReport{}.lines();
    std::vector<std::string> blankAtTheEnd = good;
    // A single blank line is enough to be refused, since it moves the end of the report away from
    // the positions counted from it.
    blankAtTheEnd.push_back("");
    const struct {
        const char* what;
        std::vector<std::string> lines;
    } cases[] = {
        {"the first 100 lines", std::vector<std::string>(good.begin(), good.begin() + 100)},
        {"a blank line added at the end", blankAtTheEnd},
        {"a team table's heading altered", changed(good, 25, "<<< Player statistics >>>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        match::Match m(match::Setup{std::nullopt, std::nullopt, formats, ""});
        ErrorsTold errors(m);
        // The refusal reaches the caller as an exception and the subscribers as an event. Both are
        // checked, as either could be lost without the other.
        try {
            m.openReportText(joined(c.lines), "round 3.txt");
            ADD_FAILURE() << "opened";
        } catch (const text::Exception& e) {
            const std::string lines = std::to_string(c.lines.size()) + " lines";
            // The message itself has no full stop. The display text adds one, then a blank line
            // and the explanation, so the same words serve in a box and in an event.
            EXPECT_EQ(std::string(e.what()),
                      "This report is cut short or changed: it has " + lines);
            EXPECT_EQ(text::exceptionDisplayText(e.what(), e.explanation()),
                      "This report is cut short or changed: it has " + lines + ".\n\n" +
                          e.explanation());
            // The report is known here only by the second argument of openReportText, and that
            // name must appear in the explanation as given.
            EXPECT_NE(e.explanation().find("The report round 3.txt begins as a report of the "
                                           "player-tables layout does"),
                      std::string::npos)
                << e.explanation();
        }
        // The dictionary read and the display reset, as for any opening; nothing to kick off.
        EXPECT_EQ(m.format().name, "player-tables");
        EXPECT_EQ(m.dictionaryLines().count(), PhraseListCount);
        EXPECT_EQ(m.board().homeName, "");
        EXPECT_EQ(m.board().minute, "");
        EXPECT_EQ(m.reportLines().count(), 0);
        EXPECT_FALSE(m.controls().playEnabled);
        // Comparing the whole list also shows that the error is told once and that no other error
        // comes with it.
        EXPECT_EQ(errors.told,
                  std::vector<std::string>{"error This report is cut short or changed: it "
                                           "has " +
                                           std::to_string(c.lines.size()) + " lines"});
    }
    // The whole report opens.
    match::Match whole(match::Setup{std::nullopt, std::nullopt, formats, ""});
    whole.openReportText(joined(good), "round 3.txt");
    EXPECT_TRUE(whole.controls().playEnabled);
    // The tables above have no report of one line, so the singular is checked directly.
    EXPECT_EQ(cutShortMessage(1), "This report is cut short or changed: it has 1 line");
}

// --- Cards counted from the commentary -------------------------------------------

struct CardsCase {
    const char* what;
    std::vector<std::string> commentary;
    std::array<int, 4> cards; // home yellow, away yellow, home red, away red
};

TEST(CardsFromCommentary, EachCardLineCountsForTheSideOfTheMinuteLineBeforeIt) {
    const std::vector<ReportFormat> formats = {loaded(Formats + "/player-tables.format")};
    // If the shipped format took its cards from the tables, the expected counts below would mean
    // nothing, so the test ends here.
    ASSERT_EQ(formats[0].cards, ReportFormat::Cards::Commentary);
    // The fifteen characters put the text at column 16, where the commentary text starts, and dots
    // in columns 11 to 13, where a minute line has its code. The line therefore names no side and
    // belongs to the minute line before it.
    const std::string note = "          ...  ";
    // clang-format off
    const CardsCase cases[] = {
        {"a yellow card for each side",
         {minuteLine(5, "haw", "A_Home1 fouls"), note + "He is booked for that",
          minuteLine(7, "grn", "B_Away fouls"), note + "Shown a yellow card"}, {1, 1, 0, 0}},
        {"a second yellow: a yellow line, then a red line",
         {minuteLine(60, "grn", "B_Away fouls"), note + "He gets a yellow card",
          note + "It's his second ! Sent off !"}, {0, 1, 0, 1}},
        {"a straight red card",
         {minuteLine(80, "haw", "A_Home2 lunges"), note + "The ref sends him off"}, {0, 0, 1, 0}},
        {"a card before any minute line counts for nobody",
         {note + "He is booked for that", minuteLine(1, "haw", "A_Home1 passes")}, {0, 0, 0, 0}},
        {"a minute line naming neither code: nobody",
         {minuteLine(3, "xyz", "A_Home1 fouls"), note + "He is booked for that"}, {0, 0, 0, 0}},
        {"a card on a minute line: the side of the minute line before it",
         {minuteLine(10, "haw", "A_Home1 passes"), minuteLine(11, "grn", "B_Away is booked")},
         {1, 0, 0, 0}},
        {"one line with both phrases counts once as each",
         {minuteLine(20, "grn", "B_Away fouls"), note + "A yellow card, then a red card"},
         {0, 1, 0, 1}},
    };
    // clang-format on
    for (const CardsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables below the commentary keep their totals, with 2 yellow cards for the home
        // side. No case expects that number, so reading the totals instead of counting would fail
        // each of them.
        PlayerTablesReport report;
        report.commentary = c.commentary;
        // Each case has a match of its own, so cards counted in one cannot carry over to the next.
        match::Match m(match::Setup{std::nullopt, std::nullopt, formats, ""});
        m.openReportText(joined(report.lines()), "cards.txt");
        using S = match::Side;
        // Statistics are returned as text, so the expected numbers are converted before they are
        // compared. A count of none must read "0" and not be empty.
        EXPECT_EQ(m.statistic(S::Home, match::YellowCards), std::to_string(c.cards[0]));
        EXPECT_EQ(m.statistic(S::Away, match::YellowCards), std::to_string(c.cards[1]));
        EXPECT_EQ(m.statistic(S::Home, match::RedCards), std::to_string(c.cards[2]));
        EXPECT_EQ(m.statistic(S::Away, match::RedCards), std::to_string(c.cards[3]));
        // The player tables' totals ("2" and "0", "1" and "1") are not read.
    }
}

} // namespace
