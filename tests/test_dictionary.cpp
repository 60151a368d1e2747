// The phrase dictionary: how its lines become the twelve phrase lists, read
// afresh at every opening of a report, and what a broken dictionary leaves.

#include "MatchSupport.h"
#include "TextHelpers.h"

#include "match/Match.h"
#include "match/MatchState.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;
using support::expectOpeningFails;
using support::expectOpens;
using support::joined;

// A dictionary line: the list's name in columns 1-18, its phrases from column 19 on.
std::string dictLine(const std::string& name, const std::string& phrases) {
    std::string line = name;
    // Pads a short name with spaces to 18 characters and would cut a longer one, so the phrases
    // start in column 19 either way.
    line.resize(18, ' ');
    return line + phrases;
}

// Twelve lines; list k holds the one phrase "phrase<k>".
std::vector<std::string> baseLines() {
    std::vector<std::string> lines;
    for (int k = 0; k < PhraseListCount; ++k)
        lines.push_back(dictLine(phraseListName(k), "phrase" + std::to_string(k)));
    return lines;
}

TPhraseList listOf(const Entries& leading) {
    // Entries past the given ones stay empty, as the list is default-built. The argument must not
    // be longer than a TPhraseList.
    TPhraseList list;
    for (size_t e = 0; e < leading.size(); ++e)
        list[e] = leading[e];
    return list;
}

// What line k of baseLines should turn into: for k = 3, a list with "phrase3" first and its other
// entries empty.
TPhraseList baseList(int k) {
    return listOf({"phrase" + std::to_string(k)});
}

// "p1:p2:...:p<n>"
std::string numberedPhrases(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += (i > 1 ? ":p" : "p") + std::to_string(i);
    return text;
}

// What numberedPhrases(n) splits into. With n = 20 it is also the result expected of 21 phrases,
// where p21 is dropped.
Entries numberedEntries(int n) {
    Entries entries;
    for (int i = 1; i <= n; ++i)
        entries.push_back("p" + std::to_string(i));
    return entries;
}

// The members depend on their order: the folder first, then the files in it, then the game that is
// given dictPath. Nothing is opened here; each test asks for the opening itself and so can rewrite
// the dictionary beforehand.
class DictionaryTest : public testing::Test {
protected:
    support::TempDir dir;
    std::string dictPath = dir.write("userdict.stat", joined(baseLines(), "\n"));
    std::string reportPath = dir.write("match.txt", support::buildReport({}));
    support::TestMatch game{dictPath};

    void writeDictionary(const std::string& bytes) { dir.write("userdict.stat", bytes); }

    void expectLists(const std::vector<TPhraseList>& expected) {
        for (int k = 0; k < PhraseListCount; ++k) {
            SCOPED_TRACE(phraseListName(k));
            EXPECT_EQ(expected[static_cast<size_t>(k)],
                      game.m.state().PhraseLists[static_cast<size_t>(k)]);
        }
    }

    void expectDictionaryLines(const std::vector<std::string>& lines) {
        const text::LineStore& held = game.m.dictionaryLines();
        // The counts must agree before the loop, or a line that is not there could be asked for. A
        // failure ends this helper but not the calling test.
        ASSERT_EQ(static_cast<long long>(lines.size()), held.count());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], held.line(static_cast<long long>(i))) << "dictionary line " << i;
    }

    static std::vector<TPhraseList> baseLists() {
        std::vector<TPhraseList> lists;
        for (int k = 0; k < PhraseListCount; ++k)
            lists.push_back(baseList(k));
        return lists;
    }
};

// ---------------------------------------------------------------------------
// One dictionary line changed (or lines added after the twelfth); every list is
// checked, so a line that spills into a neighbouring list shows too.

struct LineCase {
    std::string name;
    int line; // the line replaced; 12 or more: lines added up to it
    std::string text;
    Entries expected; // the leading entries of list `line`; the others stay empty
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows around column 19 mark the border: "Half:time:phrases:" is exactly 18 characters, all
// name, so its colons split nothing and the list stays empty; one character more gives the phrase
// "M". Twenty phrases fill a list and a twenty-first is dropped, tried also on list 11, which has
// no list after it. A trailing colon shows no extra phrase, since an empty entry equals an unused
// one.
std::vector<LineCase> lineCases() {
    const std::string longPhrase(100000, 'g');
    return {
        {"OnePhraseWithoutColon", 0, dictLine("GoalPhrases", "GOAL!"), {"GOAL!"}},
        {"EighteenCharacters", 2, "Half:time:phrases:", {}},
        {"NineteenCharacters", 4, std::string(18, '-') + "M", {"M"}},
        {"TwentyCharacters", 4, std::string(18, '-') + "Mi", {"Mi"}},
        {"EmptyLine", 3, "", {}},
        {"EmptyLastLine", 11, "", {}},
        {"ColonsBeforeColumn19Ignored", 1, "Sub:stitution:    Substitution", {"Substitution"}},
        {"DoubleColonLeavesEmptyEntry",
         5,
         dictLine("RegularEnd", "Full time::Match over:Ends"),
         {"Full time", "", "Match over", "Ends"}},
        {"ColonInColumn19", 6, dictLine("FullTime", ":Full time!:End"), {"", "Full time!", "End"}},
        {"TrailingColon",
         7,
         dictLine("ShootoutStart", "PENALTIES:Spot kicks:"),
         {"PENALTIES", "Spot kicks"}},
        {"SpacesAroundColonKept",
         8,
         dictLine("ShootoutEnd", " wins : on penalties "),
         {" wins ", " on penalties "}},
        {"CaseKept",
         10,
         dictLine("YellowCards", "Booked:booked:BOOKED"),
         {"Booked", "booked", "BOOKED"}},
        {"TwentyPhrases", 10, dictLine("YellowCards", numberedPhrases(20)), numberedEntries(20)},
        {"TwentyOnePhrasesDropTheLast", 10, dictLine("YellowCards", numberedPhrases(21)),
         numberedEntries(20)},
        {"TwentyOnePhrasesInTheLastList", 11, dictLine("RedCards", numberedPhrases(21)),
         numberedEntries(20)},
        {"LinesAfterTheTwelfthIgnored", 13, dictLine("Extra", "GOAL!:Venue"), {}},
        {"LongLineKeptWhole",
         0,
         dictLine("GoalPhrases", longPhrase + ":GOAL!"),
         {longPhrase, "GOAL!"}},
    };
}

class DictionaryLineTest : public DictionaryTest, public testing::WithParamInterface<LineCase> {};

TEST_P(DictionaryLineTest, FillsOnlyItsOwnList) {
    const LineCase& c = GetParam();
    std::vector<std::string> lines = baseLines();
    while (static_cast<int>(lines.size()) <= c.line)
        lines.push_back(dictLine("Extra", "phrase" + std::to_string(lines.size())));
    lines[static_cast<size_t>(c.line)] = c.text;
    writeDictionary(joined(lines, "\r\n"));

    expectOpens(game, reportPath);

    std::vector<TPhraseList> expected = baseLists();
    // A line past the twelfth has no list, so there the base lists are expected unchanged and
    // c.expected is not used.
    if (c.line < PhraseListCount)
        expected[static_cast<size_t>(c.line)] = listOf(c.expected);
    expectLists(expected);
    // The lines are kept whole, even those that fill no list. support::joined puts a line end
    // after the last line too, so an empty last line still counts.
    expectDictionaryLines(lines);
}

INSTANTIATE_TEST_SUITE_P(Lines, DictionaryLineTest, testing::ValuesIn(lineCases()),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             // This becomes part of the test's name, where gtest takes only
                             // letters, digits and underscores, and it must be unique in the
                             // suite.
                             return info.param.name;
                         });

// ---------------------------------------------------------------------------
// Line ends and repeated loading.

TEST_F(DictionaryTest, LineEndsOfEveryKindReadAlikeAndReloadingGivesTheSameLists) {
    const std::vector<std::string> lines = baseLines();
    std::string mixed;
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (size_t i = 0; i < lines.size(); ++i)
        mixed += lines[i] + ends[i % 3];
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"CR LF", joined(lines, "\r\n")},
        {"LF", joined(lines, "\n")},
        {"CR", joined(lines, "\r")},
        {"mixed", mixed},
        {"no line end after the last line",
         joined(lines, "\r\n").substr(0, joined(lines, "\r\n").size() - 2)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        writeDictionary(file.text);
        // The second opening reads the same file again; lists that were added to instead of
        // refilled would show up here.
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening));
            expectOpens(game, reportPath);
            expectLists(baseLists());
            expectDictionaryLines(lines);
        }
    }
}

TEST_F(DictionaryTest, AnEditBetweenTwoOpeningsIsSeenAtTheSecond) {
    std::vector<std::string> lines = baseLines();
    lines[0] = dictLine("GoalPhrases", "GOAL!:Goal:Scores");
    lines[9] = dictLine("Footer", "Venue:Ground");
    writeDictionary(joined(lines, "\n"));
    expectOpens(game, reportPath);
    // An ASSERT, since the test needs three phrases in place before the edit: only then do an
    // empty second and third entry prove that the old ones were cleared.
    ASSERT_EQ(listOf({"GOAL!", "Goal", "Scores"}), game.m.state().PhraseLists[GoalPhrases]);
    ASSERT_EQ("Venue -   Attendance 4,210", game.m.board().footer);

    lines[0] = dictLine("GoalPhrases", "Goal");
    // Six characters end well before column 19, so this list gets no phrases, and the board's
    // footer is then expected to be empty although the report still has the same bytes.
    lines[9] = "Footer"; // no phrases at all now
    writeDictionary(joined(lines, "\n"));
    expectOpens(game, reportPath);

    EXPECT_EQ(listOf({"Goal"}), game.m.state().PhraseLists[GoalPhrases]);
    EXPECT_EQ(listOf({}), game.m.state().PhraseLists[FooterPhrases]);
    EXPECT_EQ("", game.m.board().footer);
}

// ---------------------------------------------------------------------------
// A dictionary that cannot be used: the error, what the lists hold after it,
// and the report opened earlier, which stays as it was.

struct FailureCase {
    const char* name;
    enum { ShortFile, Missing, Directory } kind;
    std::string text;    // ShortFile: the file's bytes
    std::string message; // the error's; "<path>" stands for the dictionary's path
    int filledLists;     // ShortFile: lists 0 .. filledLists - 1 hold their base phrases
    Entries partialList; // ShortFile: what list filledLists holds
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<FailureCase> failureCases() {
    std::vector<std::string> eleven = baseLines();
    eleven.pop_back();
    std::vector<std::string> cutByNul = baseLines();
    cutByNul[5] = dictLine("RegularEnd", std::string("Match\0 over", 11));
    return {
        {"ElevenLines",
         FailureCase::ShortFile,
         joined(eleven, "\n"),
         "List index out of bounds (11)",
         11,
         {}},
        {"EmptyFile", FailureCase::ShortFile, "", "List index out of bounds (0)", 0, {}},
        {"NulEndsTheText",
         FailureCase::ShortFile,
         joined(cutByNul, "\n"),
         "List index out of bounds (6)",
         5,
         {"Match"}},
        {"Missing", FailureCase::Missing, "", "Cannot open file <path>", 0, {}},
        {"Directory", FailureCase::Directory, "", "Cannot open file <path>", 0, {}},
    };
}

class DictionaryFailureTest : public DictionaryTest,
                              public testing::WithParamInterface<FailureCase> {};

TEST_P(DictionaryFailureTest, RaisesTheErrorAndLeavesTheOpenedReport) {
    const FailureCase& c = GetParam();
    // A good opening comes first, so that there is an earlier report to keep and there are filled
    // lists to clear or leave.
    expectOpens(game, reportPath);
    ASSERT_EQ("HAW", game.m.board().homeName);

    switch (c.kind) {
    case FailureCase::ShortFile:
        writeDictionary(c.text);
        break;
    case FailureCase::Missing:
        std::filesystem::remove(dictPath);
        break;
    case FailureCase::Directory:
        std::filesystem::remove(dictPath);
        std::filesystem::create_directory(dictPath);
        break;
    }
    std::string message = c.message;
    // 6 is the length of "<path>"; the real path is known only once the fixture has made its
    // folder.
    if (const size_t at = message.find("<path>"); at != std::string::npos)
        message.replace(at, 6, dictPath);
    expectOpeningFails(game, reportPath, message);

    if (c.kind == FailureCase::ShortFile) {
        // Starts from empty lists, though the first opening had filled all twelve: a file that can
        // be read empties them before its lines are used. With eleven lines, lists 0 to 10 are
        // refilled and list 11 is left empty.
        std::vector<TPhraseList> expected(PhraseListCount);
        for (int k = 0; k < c.filledLists; ++k)
            expected[static_cast<size_t>(k)] = baseList(k);
        expected[static_cast<size_t>(c.filledLists)] = listOf(c.partialList);
        expectLists(expected);
    } else {
        // Nothing was read: the lists and the lines are those of the earlier load.
        expectLists(baseLists());
        expectDictionaryLines(baseLines());
    }

    // The report opened before is still there and ready to replay.
    EXPECT_EQ("HAW", game.m.board().homeName);
    EXPECT_EQ("GRN", game.m.board().awayName);
    EXPECT_EQ("0", game.m.board().minute);
    // The 112 lines and the squad of 16 come from the layout of buildReport({}); a change there
    // changes them here.
    EXPECT_EQ(112, game.m.reportLines().count());
    EXPECT_EQ(16, game.m.squad(match::Side::Home).count());
    EXPECT_TRUE(game.m.controls().playEnabled);
    EXPECT_FALSE(game.m.controls().statsEnabled);
}

INSTANTIATE_TEST_SUITE_P(Failures, DictionaryFailureTest, testing::ValuesIn(failureCases()),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
