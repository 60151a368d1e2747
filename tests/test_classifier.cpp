// The line classifier: how phrase lists set the per-line flags, the look-ahead
// for a score line, and the player token around a line's first underscore.

#include "MatchSupport.h"

#include "match/MatchState.h"
#include "text/Exceptions.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using match::MatchProbe;
using match::UpdateFlagFromList;
using support::minuteLine;
using support::plainLine;

// Fills the list from the front and leaves the remaining entries empty, and the first empty entry
// ends a list. There must be no more entries than the list has room for, as copy does not check.
TPhraseList phrases(std::initializer_list<std::string> entries) {
    TPhraseList list;
    std::copy(entries.begin(), entries.end(), list.begin());
    return list;
}

// A match with a report open whose commentary starts at line 28.
class ClassifierTest : public testing::Test {
protected:
    void start(const std::vector<std::string>& commentary,
               const std::string& dictionary = support::TestDictionary) {
        // Each call replaces the match with a new one, so a reference from flags() does not
        // outlive the next start().
        support::TestReport report;
        report.commentary = commentary;
        game = std::make_unique<support::TestMatch>(dir.write("userdict.stat", dictionary));
        ASSERT_NO_THROW(game->m.openReportText(support::buildReport(report), "report.txt"));
    }
    void classifyLine(int line) {
        // classify() works on the line under the cursor, so setting the cursor is enough to
        // classify a line without playing up to it.
        MatchProbe::state(game->m).LineCursor = line;
        MatchProbe::classify(game->m);
    }
    LineFlags& flags() { return MatchProbe::flags(game->m); }

    // Declared before the match so that the folder, with the dictionary in it, is destroyed after
    // it.
    support::TempDir dir;
    std::unique_ptr<support::TestMatch> game;
};

TEST(UpdateFlagFromList, SetsClearsOrLeavesTheFlag) {
    // A full list, kw100 to kw119. Finding kw119 takes a look at the very last entry, and kw99 and
    // kw120 lie just outside on either side.
    TPhraseList twenty;
    for (size_t i = 0; i < twenty.size(); ++i)
        twenty[i] = "kw" + std::to_string(100 + i);
    struct Case {
        const char* what;
        TPhraseList list;
        std::string line;
        // Wherever the flag should be written, this is the opposite of the value expected after,
        // so a function that did nothing would fail those cases.
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"first entry found", phrases({"GOAL!"}), "Min. 17 :(HAW) GOAL! A_Home01", false, true},
        {"later entry found", phrases({"GOAL!", "scores"}), "A_Home01 scores", false, true},
        {"no entry found", phrases({"GOAL!", "scores"}), "A quiet spell", true, false},
        {"empty list keeps true", phrases({}), "GOAL!", true, true},
        {"empty list keeps false", phrases({}), "GOAL!", false, false},
        {"empty first entry ends the list", phrases({"", "GOAL!"}), "GOAL!", false, false},
        {"entry after an empty one unused", phrases({"A", "", "B"}), "only B here", true, false},
        {"entry before an empty one used", phrases({"A", "", "B"}), "xAx", false, true},
        {"case differs", phrases({"Goal"}), "what a goal", true, false},
        {"inside a longer word", phrases({"Goal"}), "Goalkeeper saves", false, true},
        {"empty line", phrases({"Goal"}), "", true, false},
        {"twentieth entry found", twenty, "it is kw119 here", false, true},
        {"twenty entries, none found", twenty, "kw99 kw120", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool flag = c.before;
        UpdateFlagFromList(c.line, c.list, flag);
        EXPECT_EQ(flag, c.after);
    }
}

// Every list drives its own flag: with one list empty, only that flag keeps its
// value while the other five are written, set by a line holding every phrase and
// cleared by a line holding none.
TEST_F(ClassifierTest, EachPhraseListDrivesItsOwnFlag) {
    struct Case {
        PhraseList list;
        bool LineFlags::*flag;
    };
    const Case cases[] = {
        {MinutePhrases, &LineFlags::IsMinuteLine},
        {HalfTimePhrases, &LineFlags::IsHalfTime},
        {SubstitutionPhrases, &LineFlags::IsSubstitution},
        {GoalPhrases, &LineFlags::IsGoal},
        {YellowCardPhrases, &LineFlags::IsYellowCard},
        {RedCardPhrases, &LineFlags::IsRedCard},
    };
    const std::vector<std::string> commentary = {
        minuteLine(44, "HAW", "GOAL! Half time Substitution: booked sent off"),
        plainLine("A quiet spell in midfield."), plainLine(""), plainLine(""), plainLine("")};
    for (const Case& c : cases) {
        SCOPED_TRACE(phraseListName(c.list));
        start(commentary, support::dictionaryWith({{c.list, ""}}));
        for (const bool everything : {true, false}) {
            flags() = {};
            // Every flag starts as the opposite of what writing it should give, so an untouched
            // flag can be told from a written one.
            for (const Case& other : cases)
                flags().*other.flag = !everything;
            classifyLine(everything ? 28 : 29);
            for (const Case& other : cases) {
                SCOPED_TRACE(phraseListName(other.list));
                EXPECT_EQ(flags().*other.flag, other.list == c.list ? !everything : everything);
            }
        }
    }
}

TEST_F(ClassifierTest, ScoreLineIsLookedForInTheFourLinesAfter) {
    struct Case {
        int dashAt; // lines after the classified one; -1 for none
        bool noScoreLine;
    };
    // A dash in the classified line itself does not count, the fourth line after is the last one
    // looked at, and the fifth is too far.
    const Case cases[] = {{-1, true}, {0, true}, {1, false}, {3, false}, {4, false}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dash " + std::to_string(c.dashAt) + " lines after");
        // Eight lines, 28 to 35, so the whole look-ahead stays within lines whose only dash is the
        // one put in below.
        std::vector<std::string> commentary(8, plainLine("Play goes on."));
        if (c.dashAt >= 0)
            commentary[static_cast<size_t>(c.dashAt)] = plainLine("Score: HAW 1-0 GRN");
        start(commentary);
        flags().NoScoreLine = !c.noScoreLine;
        classifyLine(28);
        EXPECT_EQ(flags().NoScoreLine, c.noScoreLine);
    }
}

// Near the end of the report the look-ahead stops at the first "-" it meets and
// otherwise fails on the missing line, keeping the flags it had already written.
TEST_F(ClassifierTest, LookAheadReadsNoFurtherThanItNeeds) {
    start({plainLine("Kick off.")});
    // The report is opened only to have a match; its lines are then replaced directly, so the
    // lines below count from 0.
    text::LineStore& lines = MatchProbe::report(game->m);

    lines.loadFromText("GOAL! A_Home01 booked\nScore: 1-0\n");
    flags() = {};
    EXPECT_NO_THROW(classifyLine(0));
    EXPECT_FALSE(flags().NoScoreLine);
    EXPECT_TRUE(flags().IsYellowCard);

    lines.loadFromText("GOAL! A_Home01 booked\nno score\n");
    flags() = {};
    try {
        classifyLine(0);
        ADD_FAILURE() << "reading past the last line did not fail";
    } catch (const text::EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (2)");
    }
    // Both phrases are in the line, yet only the goal flag is set: it is written before the
    // look-ahead, the yellow card flag after it. The first half shows that the same line does set
    // the yellow card once the look-ahead succeeds.
    EXPECT_TRUE(flags().IsGoal);
    EXPECT_FALSE(flags().IsYellowCard);
}

TEST_F(ClassifierTest, PlayerTokenIsTheWordAroundTheFirstUnderscore) {
    struct Case {
        std::string line;
        std::string token;
    };
    // Taken together, the token starts one character before the first underscore and runs to the
    // next space. So the "x" of "xJ_Smith" is dropped, a tab does not end the token, and an
    // underscore with a space or nothing before it gives an empty one. Without an underscore the
    // old token stays.
    const Case cases[] = {
        {minuteLine(17, "HAW", "GOAL! J_Smith shoots"), "J_Smith"},
        {plainLine("A_B_C, wide"), "A_B_C,"},
        {plainLine("x J_Smith"), "J_Smith"},
        {plainLine("xJ_Smith"), "J_Smith"},
        {plainLine("shot by J_Smith"), "J_Smith"},
        {plainLine("J_Smith\tshoots wide"), "J_Smith\tshoots"},
        {plainLine("J_Smith_Jr. scores, K_Lee assists"), "J_Smith_Jr."},
        {"_Smith scores", ""},
        {plainLine("shot by _Smith"), ""},
        {plainLine("No underscore here"), "OLD"},
        {"", "OLD"},
    };
    std::vector<std::string> commentary;
    for (const Case& c : cases)
        commentary.push_back(c.line);
    start(commentary);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        MatchState& state = MatchProbe::state(game->m);
        // A known old value tells a token left alone, "OLD", from one that was emptied.
        state.PlayerToken = "OLD";
        state.LineCursor = 28 + static_cast<int>(i);
        MatchProbe::extractToken(game->m);
        EXPECT_EQ(state.PlayerToken, cases[i].token);
    }
}

} // namespace
