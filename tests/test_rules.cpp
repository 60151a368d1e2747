// The reading rules a report format may turn on (stoppage minutes, whole spare lines,
// substitutions by name, trimmed statistics, the shoot-out score around its "-"), and the
// score of ten and more that every format reads. Each rule is tried in a classic report,
// opened by the classic format with the rule off and on.
#include "MatchSupport.h"
#include "match/Match.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using match::Match;
using match::ReportFormat;
using support::minuteLine;
using support::plainLine;

/// Keeps every event a match tells.
class Recorder : public match::Subscriber {
public:
    // Stores a copy of the event at the back, so `events` keeps the order of telling, which `all`
    // and the index checks below rely on.
    void onEvent(const match::Event& event) override { events.push_back(event); }
    // Filters the recording down to one event type and returns copies in the order told. `E` has
    // to be one of the types `match::Event` can hold, or `std::get_if` does not compile; a type
    // that was never told gives an empty vector.
    template <typename E> std::vector<E> all() const {
        std::vector<E> found;
        for (const match::Event& e : events)
            if (const auto* one = std::get_if<E>(&e))
                found.push_back(*one);
        return found;
    }
    std::vector<match::Event> events;
};

/// A match opened from a report's bytes by a format and a dictionary, and the events it told.
struct Replay {
    // Members are destroyed from the last to the first, so the match goes before the recorder it
    // reports to and before the folder its dictionary was written in. Keep `match` declared last.
    support::TempDir dir;
    Recorder heard;
    std::unique_ptr<Match> match;

    // Opens the report but plays nothing: a test that needs the replay calls `toTheEnd` itself,
    // while one that only reads what opening yields, such as the statistics, can leave it out.
    Replay(const ReportFormat& format, const std::string& report,
           const std::string& dictionary = support::TestDictionary) {
        match::Setup setup;
        setup.dictionary = dir.write("dictionary.stat", dictionary);
        setup.layout = format;
        match = std::make_unique<Match>(std::move(setup));
        // Subscribing comes before opening, so that events told while the report is being opened
        // are recorded too.
        match->subscribe(&heard);
        match->openReportText(report, "report.txt");
    }
    // The match holds a plain pointer to `heard`, so the subscription is taken back while both
    // still exist. Declaring this destructor also leaves the struct without a move constructor,
    // and the `unique_ptr` rules out copying, so the address of `heard` cannot change under the
    // match.
    ~Replay() { match->unsubscribe(&heard); }

    /// "Kick Off" and "Continue" as often as asked, every pace ticked until nothing runs.
    Replay& toTheEnd() {
        // Each step does one thing: tick the pace that runs or, when none runs, press play if it
        // is enabled. The ticker is asked first, so play is never pressed while a pace is running.
        // The bound of 5000 steps turns a replay that never comes to rest into a failed test
        // instead of a hanging one.
        for (int step = 0; step < 5000; ++step) {
            if (const auto ticker = match->runningTicker())
                match->tick(*ticker);
            else if (match->controls().playEnabled)
                match->pressPlay();
            else
                return *this;
        }
        // This failure does not stop the test: the caller goes on with its checks against a match
        // that is only partly played, so further failures may follow from this one.
        ADD_FAILURE() << "the replay did not end";
        return *this;
    }

    // The minutes exactly as told, padding included: " 9" and "9" are different results here,
    // which is what the stoppage-minute test depends on.
    std::vector<std::string> minutesShown() const {
        std::vector<std::string> minutes;
        for (const auto& m : heard.all<match::MinuteShown>())
            minutes.push_back(m.minute);
        return minutes;
    }
    // The text of each shown line in order. The caption at the end of play is among them, so a
    // test that compares only its own commentary has to cut the list first.
    std::vector<std::string> linesShown() const {
        std::vector<std::string> lines;
        for (const auto& l : heard.all<match::LineShown>())
            lines.push_back(l.text);
        return lines;
    }
};

// Applies one change to a copy of the classic format, and a null `change` gives the classic format
// itself. The parameter is a plain function pointer, so a lambda passed here cannot capture
// anything.
ReportFormat classicWith(void (*change)(ReportFormat&)) {
    ReportFormat f = match::classicFormat();
    if (change)
        change(f);
    return f;
}

// Builds a report around the given commentary and leaves the other parts at the defaults of
// `TestReport`. `regularEnd` is the text that closes normal play; the shoot-out report passes an
// empty one.
std::string withCommentary(std::vector<std::string> commentary,
                           const std::string& regularEnd = "Match over: the referee ends it.") {
    support::TestReport report;
    report.commentary = std::move(commentary);
    report.regularEnd = regularEnd;
    return support::buildReport(report);
}

// --- Scores of ten and more -----------------------------------------------------------------

TEST(ScoreAround, DigitsBesideTheFirstDashElseTheOneCharacter) {
    struct Case {
        const char* line;
        std::optional<std::pair<std::string, std::string>> score;
    };
    // Each side is read outwards from the dash: a run of digits is taken whole, otherwise the
    // single character next to the dash. So "a 7- b" gives "7" and a space, and a dash at either
    // end of the line gives an empty string for the missing side. Only the first dash counts: "HAW
    // 2-10 GRN then 3-4" is 2 and 10. Without a dash there is no score at all, which differs from
    // a pair of empty strings.
    const Case cases[] = {
        {"UJN 13-5 NVB", std::pair{"13", "5"}},
        {"               HAW 1-0 GRN", std::pair{"1", "0"}},
        {"qua 10-11 lyd...", std::pair{"10", "11"}},
        {"HAW 2-10 GRN then 3-4", std::pair{"2", "10"}},
        {"x-y", std::pair{"x", "y"}},
        {"a 7- b", std::pair{"7", " "}},
        {"-3", std::pair{"", "3"}},
        {"120-", std::pair{"120", ""}},
        {"no score here", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(match::scoreAround(c.line), c.score);
    }
}

TEST(ScoreOfTenAndMore, ClassicReportsReadEveryDigitOfAScoreLine) {
    struct Case {
        const char* scoreLine;
        const char* home;
        const char* away;
    };
    // Two digits at home, one on each side, and two digits away behind a longer prefix, so neither
    // the width of a number nor its place in the line may matter.
    const Case cases[] = {
        {"HAW 13-5 GRN", "13", "5"}, {"HAW 1-0 GRN", "1", "0"}, {"Score: HAW 9-10 GRN", "9", "10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoreLine);
        Replay r(match::classicFormat(),
                 withCommentary({minuteLine(50, "HAW", "GOAL! A_Home01 scores again"),
                                 plainLine(c.scoreLine), minuteLine(55, "GRN", "Kick off.")}));
        r.toTheEnd();
        // The same score is checked in three places: the goal event, the match state and the event
        // that ends play. A digit lost on the way to any one of them shows up separately.
        const auto goals = r.heard.all<match::Goal>();
        // Stops the test here unless there is exactly one goal, since the lines below index the
        // first element.
        ASSERT_EQ(goals.size(), 1u);
        EXPECT_EQ(goals[0].home, c.home);
        EXPECT_EQ(goals[0].away, c.away);
        EXPECT_EQ(r.match->state().HomeGoals, c.home);
        EXPECT_EQ(r.match->state().AwayGoals, c.away);
        const auto end = r.heard.all<match::PlayEnded>();
        ASSERT_EQ(end.size(), 1u);
        EXPECT_EQ(end[0].home, c.home);
        EXPECT_EQ(end[0].away, c.away);
    }
}

// A goal line counts as a goal only where the score changed: a goal ruled out (no score line
// after it, or the same score again) flashes as a goal line does but changes nothing.
TEST(GoalRuledOut, AGoalLineThatLeavesTheScoreAsItWasIsNoGoal) {
    struct Case {
        const char* name;
        std::vector<std::string> commentary;
        std::vector<bool> changed; // each goal line's
    };
    // The second case puts four lines without a dash between the goal and the next minute, so no
    // score is found for it. In the third the score goes to 1-0 at 50' and is read as 1-0 again at
    // 60', hence true and then false.
    const Case cases[] = {
        {"scored",
         {minuteLine(50, "HAW", "GOAL! A_Home01 scores"), plainLine("HAW 1-0 GRN")},
         {true}},
        {"ruled out, no score line",
         {minuteLine(50, "HAW", "GOAL! A_Home01 scores"), plainLine("But the flag is up"),
          plainLine("for offside"), plainLine("nothing else"), plainLine("still nothing"),
          minuteLine(55, "GRN", "Kick off.")},
         {false}},
        {"the same score again",
         {minuteLine(50, "HAW", "GOAL! A_Home01 scores"), plainLine("HAW 1-0 GRN"),
          minuteLine(60, "HAW", "GOAL! A_Home01 again?"), plainLine("No: still HAW 1-0 GRN")},
         {true, false}},
        {"the away side",
         {minuteLine(50, "GRN", "GOAL! A_Away01 scores"), plainLine("HAW 0-1 GRN")},
         {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replay r(match::classicFormat(), withCommentary(c.commentary));
        r.toTheEnd();
        // A goal line that was ruled out is told as a `Goal` too, with `scoreChanged` false. Code
        // that counts goals therefore has to look at the flag and not at the number of events.
        const auto goals = r.heard.all<match::Goal>();
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(goals.size(), c.changed.size());
        for (size_t i = 0; i < goals.size(); ++i)
            EXPECT_EQ(goals[i].scoreChanged, c.changed[i]) << "goal line " << i;
        // Every goal line flashes, counted or not.
        EXPECT_EQ(r.heard.all<match::Flash>().size(), c.changed.size());
    }
}

// --- The shoot-out score --------------------------------------------------------------------

// Play to 1-1, then a shoot-out of two kicks, each scored, whose score lines are given.
std::string shootoutReport(const std::string& firstScore, const std::string& secondScore) {
    // A single goal line is enough for 1-1, because the score is taken from the score line and not
    // counted up from the goals.
    std::vector<std::string> lines = {minuteLine(30, "HAW", "GOAL! A_Home01 scores"),
                                      plainLine("HAW 1-1 GRN"),
                                      minuteLine(89, "GRN", "Last chance.")};
    // Play stops seven lines before the shoot-out's start line.
    for (int i = 0; i < 7; ++i)
        lines.push_back(plainLine("Extra time goes by."));
    lines.push_back(plainLine("PENALTIES"));
    lines.push_back(plainLine("GOAL! A_Home01 scores his kick"));
    // Each kick's score line directly follows its goal line. The caller passes it complete,
    // leading spaces included, because the column rule depends on where the characters stand.
    lines.push_back(firstScore);
    lines.push_back(plainLine("GOAL! a_Away01 scores his kick"));
    lines.push_back(secondScore);
    lines.push_back(plainLine("HAW wins on penalties"));
    // The empty second argument replaces the default closing text, so the report does not state a
    // regular end of play ahead of its shoot-out.
    return withCommentary(lines, "");
}

TEST(ShootoutScore, AroundTheDashWhereTheFormatSaysElseItsTwoColumns) {
    // `after1` and `after2` are the scores expected after the first and the second kick, home
    // before away.
    struct Case {
        ReportFormat::ShootoutScore rule;
        const char* line1;
        const char* line2;
        std::pair<std::string, std::string> after1, after2;
    };
    using S = ReportFormat::ShootoutScore;
    const char* columns = "                   2 1"; // columns 20 and 22
    // Fifteen spaces put "HAW" in columns 16 to 18 and "10-11" in columns 20 to 24. Column 20 is
    // then "1" and column 22 is "-", which is the odd pair the column rule yields for this line.
    const char* dashed = "               HAW 10-11 GRN";
    // The last two cases are mirror images: a line the dash rule cannot read comes first in one
    // and second in the other. In the first position the score of play, 1-1, stays; in the second
    // the 10-11 of the kick before it stays.
    const Case cases[] = {
        {S::Columns, columns, columns, {"2", "1"}, {"2", "1"}},
        // The classic layout keeps its columns: "1" and "-" of "10-11".
        {S::Columns, columns, dashed, {"2", "1"}, {"1", "-"}},
        {S::AroundDash, dashed, "HAW 10-12 GRN...", {"10", "11"}, {"10", "12"}},
        // A line without "-" leaves the score as it was: the score of play first.
        {S::AroundDash, columns, dashed, {"1", "1"}, {"10", "11"}},
        {S::AroundDash, dashed, columns, {"10", "11"}, {"10", "11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line1) + " / " + c.line2);
        ReportFormat f = match::classicFormat();
        f.shootoutScore = c.rule;
        Replay r(f, shootoutReport(c.line1, c.line2));
        r.toTheEnd();
        // Kick events carry a `scored` flag, and only those with it set are compared, so that the
        // two entries line up with the two score lines.
        const auto kicks = r.heard.all<match::ShootoutKick>();
        std::vector<std::pair<std::string, std::string>> scored;
        for (const auto& k : kicks)
            if (k.scored)
                scored.emplace_back(k.home, k.away);
        ASSERT_EQ(scored.size(), 2u);
        EXPECT_EQ(scored[0], c.after1);
        EXPECT_EQ(scored[1], c.after2);
        // The score of play is optional, so its presence is asserted before it is dereferenced
        // below. It has to stay 1-1 while the board moves on to the shoot-out score.
        ASSERT_TRUE(r.match->scoreOfPlay());
        EXPECT_EQ(*r.match->scoreOfPlay(), (std::pair<std::string, std::string>{"1", "1"}));
        EXPECT_TRUE(r.match->shootoutStarted());
        EXPECT_EQ(r.match->board().homeGoals, c.after2.first);
        EXPECT_EQ(r.match->board().awayGoals, c.after2.second);
    }
}

// --- The minute as a fan reads it -----------------------------------------------------------

std::string stoppageReport() {
    // Minute 46 occurs on both sides of the half-time line. The number alone cannot tell stoppage
    // time from the second half, so a reader of this report has to know which half it is in. Goals
    // at 9, 47 and 92 carry the three kinds of minute into the scorers' lists as well.
    return withCommentary({
        minuteLine(9, "HAW", "GOAL! A_Home01 scores early"),
        plainLine("HAW 1-0 GRN"),
        minuteLine(44, "GRN", "A long ball."),
        minuteLine(46, "GRN", "Still the first half."),
        minuteLine(47, "GRN", "GOAL! a_Away01 levels"),
        plainLine("HAW 1-1 GRN"),
        plainLine("Half time"),
        "",
        minuteLine(46, "HAW", "The second half is under way."),
        minuteLine(90, "HAW", "Into the last minute."),
        minuteLine(92, "HAW", "GOAL! B_Home02 wins it"),
        plainLine("HAW 2-1 GRN"),
        minuteLine(94, "GRN", "One more attack."),
    });
}

TEST(StoppageMinutes, ShownAsFortyFivePlusAndNinetyPlusWhereTheFormatSaysSo) {
    struct Case {
        bool rule;
        std::vector<std::string> minutes;
        std::string homeEntries, awayEntries;
    };
    // With the rule on, a minute past the end of its half becomes the half's last minute plus the
    // rest: 47 before half time is 45+2, and 92 is 90+2. The 46 after half time stays 46, and 44
    // and 90 are not past anything. The padding goes as well, so " 9" becomes "9" in the minutes
    // and "( 9)" becomes "(9)" in the entries.
    const Case cases[] = {
        {false,
         {" 9", "44", "46", "47", "46", "90", "92", "94"},
         "A_Home01 ( 9)\nB_Home02 (92)\n",
         "a_Away01 (47)\n"},
        {true,
         {"9", "44", "45+1", "45+2", "46", "90", "90+2", "90+4"},
         "A_Home01 (9)\nB_Home02 (90+2)\n",
         "a_Away01 (45+2)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule ? "stoppage minutes" : "as written");
        ReportFormat f = match::classicFormat();
        f.stoppageMinutes = c.rule;
        Replay r(f, stoppageReport());
        r.toTheEnd();
        EXPECT_EQ(r.minutesShown(), c.minutes);
        EXPECT_EQ(r.match->board().homeEntries, c.homeEntries);
        EXPECT_EQ(r.match->board().awayEntries, c.awayEntries);
        // Half time and the end of play keep their minutes.
        const auto half = r.heard.all<match::HalfTime>();
        ASSERT_EQ(half.size(), 1u);
        // The report has no line at 45 and its last one is at 94, yet these two events say 45 and
        // 90 under either setting of the rule.
        EXPECT_EQ(half[0].minute, "45");
        const auto end = r.heard.all<match::PlayEnded>();
        ASSERT_EQ(end.size(), 1u);
        EXPECT_EQ(end[0].minute, "90");
        EXPECT_EQ(r.match->board().minute, "90");
    }
}

TEST(StoppageMinutes, AMinuteThatIsNotANumberIsOnlyTrimmed) {
    ReportFormat f = match::classicFormat();
    f.stoppageMinutes = true;
    // The lines are spelled out because `minuteLine` is given whole numbers. "4a" begins with a
    // digit but must not be read as 4, and " 7" shows that an ordinary minute beside them still
    // loses its padding.
    Replay r(f, withCommentary({"Min. ?  :(HAW) A minute unknown.", "Min.  7 :(HAW) Seven.",
                                "Min. 4a :(HAW) Odd."}));
    r.toTheEnd();
    EXPECT_EQ(r.minutesShown(), (std::vector<std::string>{"?", "7", "4a"}));
}

// --- Lines shown whole ----------------------------------------------------------------------

TEST(SpareLines, ALineHoldingASparePhraseIsShownFromColumnOne) {
    // The "m" of "min." stands in column 16, so a line shown from there loses "The ref adds 3 "
    // and with it the number of minutes.
    const std::string injury = "The ref adds 3 min. of injury time";
    // The line is 22 + 100 = 122 characters long, more than is shown from column 16: 107 are left
    // after the first 15, and 100 of those are kept, beginning with "y time ". It holds only the
    // second phrase of the spare list, "injury time", so finding it means looking past the first.
    const std::string longLine = "Plenty of injury time " + std::string(100, 'x');
    struct Case {
        bool rule;
        const char* spare; // the dictionary's spare line
        std::vector<std::string> shown;
    };
    // The ordinary line reads the same in all three cases: with the rule on, only a line that
    // holds a phrase is shown from its first column.
    const Case cases[] = {
        {false,
         "min. of injury time:injury time",
         {"min. of injury time", longLine.substr(15, 100), "An ordinary line."}},
        {true,
         "min. of injury time:injury time",
         {injury, longLine.substr(0, match::WholeLineLength), "An ordinary line."}},
        // An empty spare line turns the rule off.
        {true, "", {"min. of injury time", longLine.substr(15, 100), "An ordinary line."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule ? "whole, " : "from column 16, ") + c.spare);
        ReportFormat f = match::classicFormat();
        f.spareLinesWhole = c.rule;
        // The dictionary is rebuilt for each case, because the phrases come from there while the
        // switch comes from the format. Both are needed for a line to be shown whole.
        Replay r(f, withCommentary({injury, longLine, plainLine("An ordinary line.")}),
                 support::dictionaryWith({{SparePhrases, c.spare}}));
        r.toTheEnd();
        std::vector<std::string> shown = r.linesShown();
        // `resize` would fill a shorter list with empty strings, so a missing line is caught here
        // first.
        ASSERT_GE(shown.size(), 3u);
        shown.resize(3); // then the end of play's caption
        EXPECT_EQ(shown, c.shown);
    }
}

// --- Substitutions by name ------------------------------------------------------------------

std::vector<std::string> namedSquad() {
    // Order matters: the first eleven are the starting side and the last five the substitutes.
    // Three names share the key "V_Ry", two in the starting side and one among the substitutes,
    // and "V_Ryeksan" is also the beginning of "V_Ryeksanov".
    const char* names[16] = {"A_Keeper",  "V_Ryeksan",   "V_Ryando",  "B_Back",
                             "C_Back",    "D_Back",      "E_Mid",     "F_Mid",
                             "G_Mid",     "H_Forward",   "I_Forward", "W_Frettavi",
                             "R_Undsley", "V_Ryeksanov", "J_Spare",   "K_Spare"};
    std::vector<std::string> squad;
    for (const char* name : names) {
        std::string line = name;
        // Pads each name to 16 characters, so the text after it starts in the same column on every
        // line. A name longer than 16 would be cut; the longest here has 11.
        line.resize(16, ' ');
        squad.push_back(line + "squad");
    }
    return squad;
}

TEST(Substitutions, ByWholeWordNamesAroundTheFirstPhraseWhereTheFormatSaysSo) {
    struct Case {
        std::vector<std::string> lines;
        // Both strings are what the board should list for the home side: the player coming on,
        // "->", the player going off and the minute. A side of the arrow stays empty when nobody
        // was found for it.
        const char* byKeys;
        const char* byNames;
    };
    // By keys, the player going off is not found among the substitutes, so replacing W_Frettavi
    // leaves that side empty; by names he is found. In the fourth case "will come on for" is first
    // in the phrase list although "replaces" stands earlier in the line. Splitting there leaves
    // V_Ryeksanov and R_Undsley in front, 14th and 13th in the squad, and V_Ryeksanov is taken.
    const Case cases[] = {
        // Two of a side whose names begin alike: the four-character key takes the later one.
        // The key "V_Ry" also finds V_Ryeksanov among the last five.
        {{minuteLine(20, "HAW", "W_Frettavi will come on for V_Ryeksan and play MFC")},
         "V_Ryeksanov->V_Ryando (20)\n",
         "W_Frettavi->V_Ryeksan (20)\n"},
        // A substitute replaced by a substitute.
        {{minuteLine(73, "HAW", "R_Undsley will come on for W_Frettavi and play FWC")},
         "R_Undsley-> (73)\n",
         "R_Undsley->W_Frettavi (73)\n"},
        // The second phrase of the list; a name inside a longer one is no match.
        {{minuteLine(60, "HAW", "V_Ryeksanov replaces V_Ryeksan")},
         "V_Ryeksanov->V_Ryando (60)\n",
         "V_Ryeksanov->V_Ryeksan (60)\n"},
        // The first phrase in list order splits the line, wherever it stands; before it two
        // squad lines match, and the later in the squad wins.
        {{minuteLine(61, "HAW", "V_Ryeksanov replaces R_Undsley, who will come on for V_Ryando")},
         "V_Ryeksanov->V_Ryando (61)\n",
         "V_Ryeksanov->V_Ryando (61)\n"},
        {{minuteLine(62, "HAW", "J_Spare will come on for (H_Forward.)")},
         "J_Spare->H_Forward (62)\n",
         "J_Spare->H_Forward (62)\n"},
        // A half-time line with a substitution phrase: the line after it, read in its place,
        // holds no phrase and names nobody.
        {{minuteLine(45, "HAW", "Half time, and R_Undsley will come on for E_Mid"),
          minuteLine(45, "HAW", "V_Ryeksanov warms up beside V_Ryando")},
         "V_Ryeksanov->V_Ryando (45)\n",
         "-> (45)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        // The same report is replayed under both rules, so the only difference between the two
        // runs is the switch in the format.
        for (bool byName : {false, true}) {
            ReportFormat f = match::classicFormat();
            f.substitutionsByName = byName;
            support::TestReport report;
            report.commentary = c.lines;
            report.homeSquad = namedSquad();
            // The phrases are separated by a colon, and their order is part of the test: the
            // fourth case depends on "will come on for" coming before "replaces".
            Replay r(f, support::buildReport(report),
                     support::dictionaryWith({{SubstitutionPhrases, "will come on for:replaces"}}));
            r.toTheEnd();
            EXPECT_EQ(r.match->board().homeEntries, byName ? c.byNames : c.byKeys)
                << (byName ? "by names" : "by keys");
            // All the substitution lines belong to the home side, so nothing may be entered for
            // the other one.
            EXPECT_EQ(r.match->board().awayEntries, "");
        }
    }
}

TEST(Substitutions, WholeWords) {
    struct Case {
        const char* text;
        const char* name;
        bool named;
    };
    // A letter, a digit, an underscore or a byte above 0x7F next to the name makes it part of a
    // longer word; spaces, brackets and commas do not. In "V_Ryeksanov V_Ryeksan" the first
    // occurrence fails and the second counts, so the search has to go on after a miss. An empty
    // name matches nothing.
    const Case cases[] = {
        {"V_Ryeksan will", "V_Ryeksan", true},        {"for V_Ryeksan", "V_Ryeksan", true},
        {"(V_Ryeksan),", "V_Ryeksan", true},          {"V_Ryeksanov", "V_Ryeksan", false},
        {"XV_Ryeksan", "V_Ryeksan", false},           {"V_Ryeksan_2", "V_Ryeksan", false},
        {"V_Ryeksan9", "V_Ryeksan", false},           {"V_Ryeksan\xE9", "V_Ryeksan", false},
        {"V_Ryeksanov V_Ryeksan", "V_Ryeksan", true}, {"anything", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(match::namesAsWord(c.text, c.name), c.named) << c.text << " / " << c.name;
}

// --- Statistics trimmed ---------------------------------------------------------------------

TEST(Statistics, TrimmedWhereTheFormatSaysSo) {
    for (bool trim : {false, true}) {
        SCOPED_TRACE(trim ? "trimmed" : "as they stand");
        ReportFormat f = match::classicFormat();
        f.trimStatistics = trim;
        // The test report's rows: shots off target " 6" and " 4", fouls " 9" and "13".
        Replay r(f, withCommentary({minuteLine(1, "HAW", "Kick off.")}));
        using match::Side;
        // The replay is never run here: the statistics are there as soon as the report is open.
        // "13" has no padding to lose, so it is the same under both settings.
        EXPECT_EQ(r.match->statistic(Side::Home, match::ShotsOffTarget), trim ? "6" : " 6");
        EXPECT_EQ(r.match->statistic(Side::Away, match::ShotsOffTarget), trim ? "4" : " 4");
        EXPECT_EQ(r.match->statistic(Side::Home, match::Fouls), trim ? "9" : " 9");
        EXPECT_EQ(r.match->statistic(Side::Away, match::Fouls), "13");
        // The whole set has to follow the same rule as the single lookup, so one value is compared
        // through both.
        const match::Statistics all = r.match->statistics();
        EXPECT_EQ(all.home[match::ShotsOffTarget], trim ? "6" : " 6");
    }
}

// --- The format keys ------------------------------------------------------------------------

/// The classic format written out, its key's line replaced by `line`, and that line's number.
std::pair<std::string, int> classicTextWith(const std::string& key, const std::string& line) {
    ReportFormat classic = match::classicFormat();
    // The tests that compare whole formats set the same dictionary name on the format they expect;
    // change it in both places or they no longer match.
    classic.dictionary = "userdict.stat";
    const std::string written = match::formatFileText(classic);
    std::string text;
    int number = 0, replaced = 0;
    // Walks the text newline by newline and counts lines from 1. Anything after the last newline
    // would be left out, so this relies on the written format ending with one.
    for (size_t start = 0, end; (end = written.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string original = written.substr(start, end - start);
        ++number;
        // The space after the key keeps it from matching a longer key that starts the same way.
        if (original.rfind(key + " ", 0) == 0) {
            replaced = number;
            // The replacement takes up one line even when it is empty, so the lines below keep
            // their numbers.
            text += line + "\n";
        } else {
            text += original + "\n";
        }
    }
    // A key that was not found is reported and 0 returned, but the calling test runs on with the
    // text unchanged.
    EXPECT_NE(replaced, 0) << key << " is not written out";
    return {text, replaced};
}

TEST(RuleKeys, ReadWrittenAndReadBack) {
    using S = ReportFormat::ShootoutScore;
    struct Case {
        const char* key;
        const char* line;
        void (*change)(ReportFormat&);
    };
    // A null `change` means that the line must leave the classic format as it is, whether it
    // spells out the classic value, is blank or is commented out.
    const Case cases[] = {
        {"shootout-score", "shootout-score dash",
         [](ReportFormat& f) { f.shootoutScore = S::AroundDash; }},
        {"shootout-score", "shootout-score columns", nullptr},
        {"stoppage-minutes", "stoppage-minutes yes",
         [](ReportFormat& f) { f.stoppageMinutes = true; }},
        {"stoppage-minutes", "stoppage-minutes no", nullptr},
        {"spare-lines-whole", "spare-lines-whole yes",
         [](ReportFormat& f) { f.spareLinesWhole = true; }},
        {"substitutions-by", "substitutions-by names",
         [](ReportFormat& f) { f.substitutionsByName = true; }},
        {"substitutions-by", "substitutions-by keys", nullptr},
        {"trim-statistics", "trim-statistics yes",
         [](ReportFormat& f) { f.trimStatistics = true; }},
        // Left out, each keeps the classic rule.
        {"trim-statistics", "", nullptr},
        {"shootout-score", "# shootout-score dash", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto result = match::parseReportFormat(classicTextWith(c.key, c.line).first, "t.format");
        // The streamed `std::get` is evaluated only when the assertion fails, which is when the
        // result does hold an error.
        ASSERT_TRUE(std::holds_alternative<ReportFormat>(result))
            << std::get<match::FormatError>(result).text();
        ReportFormat f = std::get<ReportFormat>(result);
        ReportFormat want = classicWith(c.change);
        want.dictionary = "userdict.stat";
        // Comparing the complete format also shows that the key changed its own setting and no
        // other.
        EXPECT_EQ(f, want);
        // The second pass goes through the writer: a setting that is read but not written out
        // would come back as the classic one and fail the comparison.
        auto again = match::parseReportFormat(match::formatFileText(f), "again.format");
        ASSERT_TRUE(std::holds_alternative<ReportFormat>(again));
        EXPECT_EQ(std::get<ReportFormat>(again), f);
    }
}

TEST(RuleKeys, AWrongValueSaysHowTheKeyIsWritten) {
    struct Case {
        const char* key;
        const char* line;
        const char* message;
    };
    // The five ways to go wrong are an unknown word, no value, one value too many, a near miss and
    // the wrong case. Each is answered with the spelling that is accepted, not with a note on what
    // was wrong.
    const Case cases[] = {
        {"stoppage-minutes", "stoppage-minutes on", "write 'stoppage-minutes no | yes'"},
        {"spare-lines-whole", "spare-lines-whole", "write 'spare-lines-whole no | yes'"},
        {"shootout-score", "shootout-score dash columns", "write 'shootout-score columns | dash'"},
        {"substitutions-by", "substitutions-by name", "write 'substitutions-by keys | names'"},
        {"trim-statistics", "trim-statistics YES", "write 'trim-statistics no | yes'"},
    };
    for (const Case& c : cases) {
        const auto [text, lineNumber] = classicTextWith(c.key, c.line);
        auto result = match::parseReportFormat(text, "t.format");
        ASSERT_TRUE(std::holds_alternative<match::FormatError>(result)) << c.line;
        const auto& error = std::get<match::FormatError>(result);
        // The line reported must be the one replaced, counted from 1 in the complete text, so the
        // number has to survive all the lines before it.
        EXPECT_EQ(error.line, lineNumber) << c.line;
        EXPECT_EQ(error.message, c.message);
    }
}

TEST(RuleKeys, PlayerTablesTurnsEveryRuleOnAndClassicNone) {
    // The macro has to expand to a string literal, since it is joined to the file name at compile
    // time. This test reads a format file from disk, unlike the ones above, which parse text they
    // build themselves.
    auto loaded = match::loadReportFormat(CORVANE_FORMATS "/player-tables.format");
    ASSERT_TRUE(std::holds_alternative<ReportFormat>(loaded));
    const ReportFormat& f = std::get<ReportFormat>(loaded);
    EXPECT_EQ(f.shootoutScore, ReportFormat::ShootoutScore::AroundDash);
    EXPECT_TRUE(f.stoppageMinutes);
    EXPECT_TRUE(f.spareLinesWhole);
    EXPECT_TRUE(f.substitutionsByName);
    EXPECT_TRUE(f.trimStatistics);
    const ReportFormat& classic = match::classicFormat();
    EXPECT_EQ(classic.shootoutScore, ReportFormat::ShootoutScore::Columns);
    // The four switches are joined into one check, so a failure says that one of them is on but
    // not which.
    EXPECT_FALSE(classic.stoppageMinutes || classic.spareLinesWhole ||
                 classic.substitutionsByName || classic.trimStatistics);
}

} // namespace
