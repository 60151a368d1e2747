// The radio commentary: what a match says aloud (the words of each moment, their order and
// their time on the replay's clock), the round's goals as a conference calls them, and
// `corvane-cli --radio` as a user runs it: the script as text and the match as an audio file.

#include "MatchSupport.h"

#include "frontend/Outcome.h"
#include "frontend/Radio.h"
#include "frontend/ReportList.h"
#include "frontend/Round.h"
#include "play/PlayThrough.h"
#include "play/RadioScript.h"
#include "text/Bytes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using frontend::Utterance;
using Kind = frontend::Utterance::Kind;

match::Setup sampleSetup() {
    return support::installedSetup(CORVANE_FORMATS, CORVANE_SAMPLES);
}

match::Setup withDictionary(const std::string& dictionary) {
    match::Setup setup = sampleSetup();
    setup.dictionary = dictionary;
    return setup;
}

std::string sample(const char* name) {
    return std::string(CORVANE_SAMPLES) + "/" + name;
}

std::string fixture(const char* name) {
    return std::string(CORVANE_FIXTURES) + "/" + name + "/report.txt";
}

match::Setup fixtureSetup(const char* name) {
    return withDictionary(std::string(CORVANE_FIXTURES) + "/" + name + "/userdict.stat");
}

// The words alone.

TEST(RadioWords, PlayersNamesReadAsACommentatorSaysThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"N_Smith", "Smith"},
        {"K_Lindqvist (11)", "Lindqvist"},
        {"K_Lindqvist (45+1)", "Lindqvist"},
        {"N_De_Jong", "De Jong"},
        {"N._Smith", "Smith"},
        {"\u00D6_Yilmaz", "Yilmaz"}, // an initial beyond ASCII
        {"\u00D6z_Yilmaz", "\u00D6z Yilmaz"},
        {"AB_Smith", "AB Smith"},
        {"7_Smith", "7 Smith"},
        {"Smith", "Smith"},
        {"Van_Dijk", "Van Dijk"},                           // no initial: the whole name, spaced
        {"\u2068Y_\u05D0\u05D1\u2069 (7)", "\u05D0\u05D1"}, // an isolated name: its marks go
        {"  R_Ojo  ", "Ojo"},
        {"_Lone", "Lone"},
        {"X_", "X"},
    };
    for (const auto& [shown, said] : cases)
        EXPECT_EQ(frontend::spokenName(shown), said) << shown;
}

TEST(RadioWords, MinutesReadAsACommentatorSaysThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"70", "70 minutes"},  {" 7", "7 minutes"},   {"1", "1 minute"},       {"07", "7 minutes"},
        {"45+1", "45 plus 1"}, {"90+3", "90 plus 3"}, {"90 + 3", "90 plus 3"}, {"", ""},
        {"HT", "HT"},          {"45+", "45+"},        {"0", "0 minutes"},
    };
    for (const auto& [shown, said] : cases)
        EXPECT_EQ(frontend::spokenMinute(shown), said) << shown;
}

TEST(RadioWords, ALineIsReadWithoutItsBannersAndRunsOfMarks) {
    const std::pair<const char*, const char*> cases[] = {
        {"*************  KICK OFF  *****************", "KICK OFF"},
        {"          ...  N_Yaldrese strikes it first time !", "Yaldrese strikes it first time!"},
        {"          ...  GOAL !!", "GOAL!"},
        {"          ...  sai 1-0 bra ...", "sai 1 to 0 bra"},
        {"Score: HAW 11-10 GRN", "Score: HAW 11 to 10 GRN"},
        {"F_Erpalio clips the ball over the top for S_Kettrubo",
         "Erpalio clips the ball over the top for Kettrubo"},
        {"A half-hearted shot", "A half-hearted shot"}, // a dash between words stays
        {"That's his second ! Sent off !", "That's his second! Sent off!"},
        {"Why ??", "Why?"},
        {"=====", ""},
        {"", ""},
    };
    for (const auto& [shown, said] : cases)
        EXPECT_EQ(frontend::spokenLine(shown), said) << shown;
}

TEST(RadioWords, APlaceIsTheNameWithoutItsClubWord) {
    const std::pair<const char*, const char*> cases[] = {
        {"Fordham Rovers", "Fordham"},
        {"Lakeside City", "Lakeside"},
        {"Brackenfold Town", "Brackenfold"},
        {"Saint Aldric Harbourside Union", "Saint Aldric Harbourside"},
        {"Kings Lynn FC", "Kings Lynn"},
        {"Oldfield Athletic", "Oldfield"},
        {"Westwood Albion", "Westwood"},
        {"Fordham", "Fordham"},           // one word: the whole name
        {"City", "City"},                 // nothing would be left
        {"Real Fordham", "Real Fordham"}, // no club word last
        {"Cityville Rangers", "Cityville"},
        {"nga", "nga"},
    };
    for (const auto& [name, place] : cases)
        EXPECT_EQ(frontend::placeOf(name), place) << name;
}

// A match played through.

std::vector<Utterance> scriptOf(const std::string& report, const match::Setup& setup) {
    const play::RadioScript script = play::radioScript(report, setup);
    EXPECT_FALSE(script.error) << report << ": " << script.error.value_or("");
    return script.said;
}

bool says(const std::vector<Utterance>& said, Kind kind, const std::string& text) {
    return std::any_of(said.begin(), said.end(),
                       [&](const Utterance& u) { return u.kind == kind && u.text == text; });
}

std::string joined(const std::vector<Utterance>& said) {
    std::string text;
    for (const Utterance& u : said)
        text += std::string(frontend::kindName(u.kind)) + ": " + u.text + "\n";
    return text;
}

size_t countOf(const std::vector<Utterance>& said, Kind kind) {
    return static_cast<size_t>(std::count_if(said.begin(), said.end(),
                                             [&](const Utterance& u) { return u.kind == kind; }));
}

// A hand-written report: a goal before any player is named (no scorer), a card that names
// nobody, a goal line that leaves the score as it was (ruled out), a sending-off.
std::string handWritten(const support::TempDir& folder) {
    support::TestReport report;
    report.homeTeam = "Fordham Rovers";
    report.awayTeam = "Lakeside City";
    report.commentary = {
        support::minuteLine(5, "HAW", "GOAL! A scramble in the box."),
        support::plainLine("Score: HAW 1-0 GRN"),
        support::minuteLine(10, "HAW", "A bad foul in midfield."),
        support::plainLine("He is booked for that one"),
        support::minuteLine(20, "HAW", "GOAL! A_Home01 scores."),
        support::plainLine("Score: HAW 2-0 GRN"),
        support::minuteLine(30, "GRN", "GOAL! b_Away02 but the flag is up."),
        support::plainLine("Score: HAW 2-0 GRN"),
        support::minuteLine(50, "GRN", "b_Away02 is sent off."),
    };
    folder.write("userdict.stat", support::TestDictionary);
    return folder.write("r.txt", support::buildReport(report));
}

match::Setup handWrittenSetup(const support::TempDir& folder) {
    match::Setup setup;
    setup.programFolder = folder.path("");
    return setup;
}

TEST(RadioScript, EveryMomentIsSaidWithWhoWhenAndTheScore) {
    support::TempDir folder;
    const std::string hand = handWritten(folder);
    const std::string shootout = folder.write("eleven ten.txt", support::elevenTen());
    struct Case {
        std::string report;
        match::Setup setup;
        Kind kind;
        std::string text;
    };
    const Case cases[] = {
        // A goal with its scorer and the new score; a card with its player and side.
        {fixture("first-match"), fixtureSetup("first-match"), Kind::Goal,
         "Goal! HAW 1, GRN 0 \u2014 Reyes, 17 minutes"},
        {fixture("first-match"), fixtureSetup("first-match"), Kind::Goal,
         "Goal! HAW 2, GRN 1 \u2014 Reyes, 88 minutes"},
        {fixture("first-match"), fixtureSetup("first-match"), Kind::Card,
         "Yellow card for Baxter of GRN \u2014 9 minutes"},
        {fixture("first-match"), fixtureSetup("first-match"), Kind::Card,
         "Red card for Ojo of HAW \u2014 80 minutes"},
        {fixture("first-match"), fixtureSetup("first-match"), Kind::HalfTime,
         "Half time: HAW 1, GRN 0."},
        {fixture("first-match"), fixtureSetup("first-match"), Kind::FullTime,
         "Full time: HAW 2, GRN 1."},
        {fixture("first-match"), fixtureSetup("first-match"), Kind::FinalLine,
         "Final score: 2 to 1, HAW win."},
        {fixture("first-match"), fixtureSetup("first-match"), Kind::Line,
         "GOAL! Reyes finishes low into the corner."},
        // A shoot-out: each kick scored or missed with the shoot-out's score, its end.
        {fixture("penalties"), fixtureSetup("penalties"), Kind::FullTime,
         "Full time: HAW 1, GRN 1. It goes to penalties."},
        {fixture("penalties"), fixtureSetup("penalties"), Kind::Kick,
         "Reyes scores! Penalties: HAW 1, GRN 0."},
        {fixture("penalties"), fixtureSetup("penalties"), Kind::Kick,
         "Moss misses! Penalties: HAW 1, GRN 0."},
        {fixture("penalties"), fixtureSetup("penalties"), Kind::ShootoutOver,
         "The shoot-out is over: HAW 2, GRN 1 on penalties."},
        {fixture("penalties"), fixtureSetup("penalties"), Kind::FinalLine,
         "Final score: 1 to 1, HAW win 2 to 1 on penalties."},
        // The newer layout: stoppage time, a card whose line names nobody (the minute line
        // before it does).
        {sample("04-league-player-tables.txt"), sampleSetup(), Kind::Goal,
         "Goal! Saint Aldric Harbourside Union 2, Brackenfold Town 1 \u2014 Kettrubo, 45 plus "
         "1"},
        {sample("04-league-player-tables.txt"), sampleSetup(), Kind::Card,
         "Yellow card for Prenduil of Brackenfold Town \u2014 61 minutes"},
        {sample("04-league-player-tables.txt"), sampleSetup(), Kind::Line,
         "But the flag is up for offside"},
        // A shoot-out in double figures.
        {shootout, sampleSetup(), Kind::Kick,
         "Ocknell scores! Penalties: Quarrington Rovers 10, lyd 10."},
        {shootout, sampleSetup(), Kind::Kick,
         "Zunderai scores! Penalties: Quarrington Rovers 11, lyd 10."},
        {shootout, sampleSetup(), Kind::Kick,
         "Undsley misses! Penalties: Quarrington Rovers 11, lyd 10."},
        {shootout, sampleSetup(), Kind::FinalLine,
         "Final score: 2 to 2, Quarrington Rovers win 11 to 10 on penalties."},
        // By hand: a card without a name, a goal without a scorer, a sending-off.
        {hand, handWrittenSetup(folder), Kind::Card, "Yellow card \u2014 10 minutes"},
        {hand, handWrittenSetup(folder), Kind::Goal,
         "Goal for Fordham Rovers! Fordham Rovers 1, Lakeside City 0 \u2014 5 minutes"},
        {hand, handWrittenSetup(folder), Kind::Goal,
         "Goal! Fordham Rovers 2, Lakeside City 0 \u2014 Home01, 20 minutes"},
        {hand, handWrittenSetup(folder), Kind::FinalLine,
         "Final score: 2 to 0, Fordham Rovers win."},
        {hand, handWrittenSetup(folder), Kind::Card,
         "Red card for Away02 of Lakeside City \u2014 50 minutes"},
        {hand, handWrittenSetup(folder), Kind::Line, "GOAL! Away02 but the flag is up."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report + ": " + c.text);
        const std::vector<Utterance> said = scriptOf(c.report, c.setup);
        EXPECT_TRUE(says(said, c.kind, c.text)) << joined(said);
    }
}

TEST(RadioScript, AGoalThatLeavesTheScoreAsItWasIsNoGoal) {
    support::TempDir folder;
    const struct {
        std::string report;
        match::Setup setup;
        size_t goals;
    } cases[] = {
        {handWritten(folder), handWrittenSetup(folder), 2},
        {sample("04-league-player-tables.txt"), sampleSetup(), 5},
        {fixture("first-match"), fixtureSetup("first-match"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const std::vector<Utterance> said = scriptOf(c.report, c.setup);
        EXPECT_EQ(countOf(said, Kind::Goal), c.goals);
        for (const Utterance& u : said)
            EXPECT_TRUE(u.kind != Kind::Goal || (u.text.find("30 minutes") == std::string::npos &&
                                                 u.text.find("58 minutes") == std::string::npos))
                << u.text;
    }
}

// The highlights of a shoot-out in the order they happened: a kick missed is said before the
// line that begins the next kick, and the final line last.
TEST(RadioScript, TheHighlightsComeInTheOrderTheyHappened) {
    const std::vector<Utterance> said = scriptOf(fixture("penalties"), fixtureSetup("penalties"));
    std::vector<std::string> highlights;
    for (const Utterance& u : said)
        if (u.highlight)
            highlights.push_back(u.text);
    const std::vector<std::string> expected = {
        "Goal! HAW 0, GRN 1 \u2014 Moss, 21 minutes",
        "Half time: HAW 0, GRN 1.",
        "Goal! HAW 1, GRN 1 \u2014 Reyes, 63 minutes",
        "Full time: HAW 1, GRN 1. It goes to penalties.",
        "Reyes scores! Penalties: HAW 1, GRN 0.",
        "Moss misses! Penalties: HAW 1, GRN 0.",
        "Hale scores! Penalties: HAW 2, GRN 0.",
        "Lee scores! Penalties: HAW 2, GRN 1.",
        "The shoot-out is over: HAW 2, GRN 1 on penalties.",
        "Final score: 1 to 1, HAW win 2 to 1 on penalties.",
    };
    EXPECT_EQ(highlights, expected);
    // Only the commentary's lines are no highlights.
    for (const Utterance& u : said)
        EXPECT_EQ(u.highlight, u.kind != Kind::Line) << u.text;
    // A miss found at the line of the next kick comes before that line.
    const std::vector<Utterance> long11 = [] {
        support::TempDir folder;
        return scriptOf(folder.write("r.txt", support::elevenTen()), sampleSetup());
    }();
    const auto at = [&](const std::string& text) {
        const auto it = std::find_if(long11.begin(), long11.end(),
                                     [&](const Utterance& u) { return u.text == text; });
        EXPECT_NE(it, long11.end()) << text;
        return it - long11.begin();
    };
    EXPECT_LT(at("Undsley misses! Penalties: Quarrington Rovers 11, lyd 10."),
              at("The shoot-out is over: Quarrington Rovers 11, lyd 10 on penalties."));
    EXPECT_EQ(countOf(long11, Kind::Kick), 22u);
    EXPECT_EQ(countOf(long11, Kind::ShootoutOver), 1u);
    EXPECT_EQ(countOf(long11, Kind::FinalLine), 1u);
    EXPECT_EQ(long11.back().kind, Kind::FinalLine);
}

// The replay's clock at Normal speed: the first tick a second after Kick Off, a line every
// 0.9 s, a goal's flash of 1.5 s holding the next tick back, a card's of 1.3 s.
TEST(RadioScript, EachUtteranceIsSaidAtItsTimeOnTheReplaysClock) {
    support::TempDir folder;
    support::TestReport report;
    report.commentary = {
        support::minuteLine(1, "HAW", "Kick off."),               // 1000
        support::minuteLine(2, "HAW", "Passing it about."),       // 1900
        support::minuteLine(3, "HAW", "GOAL! A_Home01 scores."),  // 2800, goal 4300
        support::plainLine("Score: HAW 1-0 GRN"),                 // due 3700: 4300
        support::minuteLine(5, "GRN", "b_Away02 is booked."),     // 4600, flash to 5900
        support::minuteLine(6, "GRN", "Passing it about again."), // due 5500: 5900
        support::minuteLine(7, "GRN", "And again."),              // 6400
    };
    folder.write("userdict.stat", support::TestDictionary);
    const std::string path = folder.write("r.txt", support::buildReport(report));
    const std::vector<Utterance> said = scriptOf(path, handWrittenSetup(folder));
    const std::pair<const char*, int64_t> cases[] = {
        {"Kick off.", 1000},
        {"Passing it about.", 1900},
        {"GOAL! Home01 scores.", 2800},
        {"Goal! HAW 1, GRN 0 \u2014 Home01, 3 minutes", 4300},
        {"Score: HAW 1 to 0 GRN", 4300},
        {"Away02 is booked.", 4600},
        {"Yellow card for Away02 of GRN \u2014 5 minutes", 4600},
        {"Passing it about again.", 5900},
        {"And again.", 6400},
    };
    for (const auto& [text, ms] : cases) {
        const auto it = std::find_if(said.begin(), said.end(),
                                     [&](const Utterance& u) { return u.text == text; });
        ASSERT_NE(it, said.end()) << text;
        EXPECT_EQ(it->atMs, ms) << text;
    }
    for (size_t i = 1; i < said.size(); ++i)
        EXPECT_LE(said[i - 1].atMs, said[i].atMs) << said[i].text;
}

TEST(RadioScript, TheClockIsWrittenAsMinutesSecondsAndMilliseconds) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00.000"},      {1000, "00:01.000"},     {61005, "01:01.005"},
        {754500, "12:34.500"}, {6000000, "100:00.000"}, {59999, "00:59.999"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(play::clockText(ms), text) << ms;
}

// A report that cannot be opened is told as its box tells it, and nothing is said.
TEST(RadioScript, AReportThatCannotBeOpenedSaysNothing) {
    support::TempDir folder;
    const play::RadioScript script =
        play::radioScript(folder.write("empty.txt", ""), sampleSetup());
    ASSERT_TRUE(script.error);
    EXPECT_NE(script.error->find("List index out of bounds"), std::string::npos) << *script.error;
    EXPECT_TRUE(script.said.empty());
}

// The commentator as a window feeds it: every event of a match played straight through, the
// operations' ends told, and the words decoded by the view's own function.
TEST(RadioCommentator, SaysTheSameHeardStraightAsOnTheClock) {
    match::Match m(sampleSetup());
    struct Feed final : match::Subscriber {
        Feed(match::Match& m)
            : m(m), commentator([&m](std::string_view bytes) {
                  return text::shownText(bytes, m.reportLines().encoding());
              }) {}
        void onEvent(const match::Event& e) override { take(commentator.heard(m, e)); }
        void take(std::vector<Utterance> said) {
            for (Utterance& u : said)
                texts.push_back(std::move(u.text));
        }
        match::Match& m;
        frontend::Commentator commentator;
        std::vector<std::string> texts;
    } feed(m);
    m.subscribe(&feed);
    m.openReport(sample("02-cup-tie-penalties.txt"));
    EXPECT_EQ(play::playThrough(m,
                                [&](const play::PlayStep&, const std::function<void()>& run) {
                                    run();
                                    feed.take(feed.commentator.done(m));
                                }),
              std::nullopt);
    m.unsubscribe(&feed);
    std::vector<std::string> timed;
    for (const Utterance& u : scriptOf(sample("02-cup-tie-penalties.txt"), sampleSetup()))
        timed.push_back(u.text);
    EXPECT_EQ(feed.texts, timed);
    EXPECT_GT(feed.texts.size(), 50u);
}

// A match taken over midway (as the main window takes one from the round) is heard from
// where it stands: what is said from then on is what a commentator who heard it all says.
TEST(RadioCommentator, AMatchJoinedPartWayIsSaidAsFromTheStart) {
    struct Listener final : match::Subscriber {
        explicit Listener(const match::Match& m)
            : m(&m), commentator([](std::string_view b) { return std::string(b); }) {}
        void onEvent(const match::Event& e) override { take(commentator.heard(*m, e)); }
        void take(std::vector<Utterance> said) {
            for (Utterance& u : said)
                texts.push_back(std::move(u.text));
        }
        const match::Match* m;
        frontend::Commentator commentator;
        std::vector<std::string> texts;
    };
    // Each report, joined after the step at which so many goals or kicks were said: in play,
    // and in the shoot-out (where the boxes hold the shoot-out's score).
    const struct {
        std::string report;
        match::Setup setup;
        std::string said; // a word of a goal or a kick
        long count;
    } cases[] = {
        {fixture("first-match"), fixtureSetup("first-match"), "Goal!", 1},
        {sample("01-derby-decided-in-play.txt"), sampleSetup(), "Goal!", 2},
        {sample("02-cup-tie-penalties.txt"), sampleSetup(), " scores!", 2},
        {sample("05-cup-sudden-death-player-tables.txt"), sampleSetup(), " scores!", 3},
        {sample("05-cup-sudden-death-player-tables.txt"), sampleSetup(), " misses!", 1},
    };
    // Plays on as a user who presses only Continue: every tick of the pace that runs.
    const auto playOn = [](match::Match& m, const std::function<void()>& after) {
        for (int guard = 0; guard < 100000; ++guard) {
            if (const auto ticker = m.runningTicker())
                m.tick(*ticker);
            else if (m.controls().playEnabled)
                m.pressPlay();
            else
                return;
            after();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report + " joined after " + std::to_string(c.count) + " x" + c.said);
        match::Match whole(c.setup);
        Listener all(whole);
        whole.subscribe(&all);
        whole.openReport(c.report);
        std::unique_ptr<match::Match> taken;
        size_t before = 0;
        playOn(whole, [&] {
            all.take(all.commentator.done(whole));
            const long said =
                std::count_if(all.texts.begin(), all.texts.end(), [&](const std::string& t) {
                    return t.find(c.said) != std::string::npos;
                });
            if (!taken && said >= c.count) {
                taken = std::make_unique<match::Match>(whole);
                before = all.texts.size();
            }
        });
        whole.unsubscribe(&all);
        ASSERT_TRUE(taken);
        EXPECT_EQ(whole.phase(), match::Phase::Over);
        Listener joined(*taken);
        joined.commentator.join(*taken);
        taken->subscribe(&joined);
        playOn(*taken, [&] { joined.take(joined.commentator.done(*taken)); });
        taken->unsubscribe(&joined);
        const std::vector<std::string> rest(all.texts.begin() + static_cast<long>(before),
                                            all.texts.end());
        EXPECT_EQ(joined.texts, rest);
        EXPECT_GT(rest.size(), 3u);
    }
}

// A report in Windows-1252 is said in UTF-8, decoded as the windows decode it.
TEST(RadioCommentator, TheWordsAreDecodedAsTheViewsShowThem) {
    support::TempDir folder;
    support::TestReport report;
    report.homeTeam = "M\xF6nchengladbach";
    report.awayTeam = "Sp\xE4rta";
    report.commentary = {support::minuteLine(5, "HAW", "GOAL! A_Home01 \x96 what a strike."),
                         support::plainLine("Score: HAW 1-0 GRN")};
    folder.write("userdict.stat", support::TestDictionary);
    const std::string path = folder.write("r.txt", support::buildReport(report));
    const std::vector<Utterance> said = scriptOf(path, handWrittenSetup(folder));
    EXPECT_TRUE(says(said, Kind::Goal,
                     "Goal! M\u00F6nchengladbach 1, Sp\u00E4rta 0 \u2014 Home01, 5 minutes"))
        << joined(said);
    EXPECT_TRUE(says(said, Kind::Line, "GOAL! Home01 \u2013 what a strike.")) << joined(said);
    EXPECT_TRUE(says(said, Kind::FinalLine, "Final score: 1 to 0, M\u00F6nchengladbach win."))
        << joined(said);
}

// Whatever a report holds, each thing said is one line of valid UTF-8 words: no control
// character, no tab, no directional formatting, no stand-in for what could not be shown,
// nothing empty, and the clock never goes back.
TEST(RadioCommentator, AHostileReportIsSaidAsPlainWordsOnLinesOfTheirOwn) {
    const std::string longLine(5000, 'x');
    const std::string cases[] = {
        "GOAL! A_Home01\tscores\x01 \x1b[31m red", // controls and a tab
        "GOAL! \xE2\x80\xAE"
        "A_Home01 reversed",                                // an override (in UTF-8)
        "GOAL! A_Home01 \xE2\x81\xA6\xE2\x81\xA9 isolated", // an isolate pair
        "GOAL! \x93quoted\x94 A_Home01 \xE9t\xE9",          // Windows-1252
        "GOAL! A_Home01 " + longLine,                       // a long line
        "GOAL! ***!!!...???=== ___ A__Home01_",             // marks alone and stray "_"
        "GOAL! 1-0-0--1 A_Home01 \xE2\x80\x93 99-",         // dashes and digits
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line.substr(0, 60));
        support::TempDir folder;
        support::TestReport report;
        report.homeTeam = "Home\tTown\x07";
        report.commentary = {support::minuteLine(10, "HAW", line),
                             support::plainLine("Score: HAW 1-0 GRN"),
                             support::minuteLine(20, "GRN", "b_Away02 is booked. " + line)};
        folder.write("userdict.stat", support::TestDictionary);
        const std::string path = folder.write("r.txt", support::buildReport(report));
        const std::vector<Utterance> said = scriptOf(path, handWrittenSetup(folder));
        EXPECT_EQ(countOf(said, Kind::Goal), 1u) << joined(said);
        EXPECT_EQ(countOf(said, Kind::Card), 1u) << joined(said);
        EXPECT_EQ(countOf(said, Kind::FinalLine), 1u) << joined(said);
        int64_t before = 0;
        for (const Utterance& u : said) {
            EXPECT_FALSE(u.text.empty());
            EXPECT_NE(u.text.front(), ' ') << u.text;
            EXPECT_NE(u.text.back(), ' ') << u.text;
            EXPECT_FALSE(text::holdsDirections(u.text)) << u.text;
            EXPECT_EQ(u.text.find("\uFFFD"), std::string::npos) << "nothing a voice cannot say";
            const auto* p = reinterpret_cast<const unsigned char*>(u.text.data());
            const auto* end = p + u.text.size();
            while (p < end) {
                const size_t n = *p < 0x80 ? 1 : text::utf8Length(p, end);
                ASSERT_GT(n, 0u) << "not UTF-8: " << u.text;
                EXPECT_FALSE(n == 1 && (*p < 0x20 || *p == 0x7F)) << "a control: " << u.text;
                p += n;
            }
            EXPECT_GE(u.atMs, before) << u.text;
            before = u.atMs;
        }
    }
}

// The round's goals as a radio conference calls them.
TEST(RadioGoalAt, AGoalOfTheRoundNamesTheHomeSidesPlaceAndTheScore) {
    support::TempDir folder;
    handWritten(folder);
    frontend::Round round(frontend::reportsIn(folder.path("")), handWrittenSetup(folder));
    ASSERT_EQ(round.size(), 1u);
    ASSERT_FALSE(round.row(0).error) << *round.row(0).error;
    const auto asIs = [](std::string_view bytes) { return std::string(bytes); };
    std::vector<std::string> called;
    round.pressPlay();
    for (int guard = 0; round.phase() != frontend::RoundPhase::Over && guard < 10000; ++guard) {
        if (round.phase() == frontend::RoundPhase::Running)
            round.step();
        else
            round.pressPlay();
        const std::string now = frontend::goalAt(round.row(0), asIs);
        if (!now.empty() && (called.empty() || called.back() != now))
            called.push_back(now);
        if (round.row(0).latest.kind != frontend::RoundMoment::Kind::Goal) {
            EXPECT_EQ(now, "") << "no goal, nothing called";
        }
    }
    EXPECT_EQ(called, (std::vector<std::string>{
                          "Goal at Fordham! Fordham Rovers 1, Lakeside City 0.",
                          "Goal at Fordham! Fordham Rovers 2, Lakeside City 0.",
                      }));
}

// corvane-cli --radio as a user runs it.

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& word) {
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string readAll(FILE* pipe) {
    std::string text;
    std::array<char, 65536> buffer;
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        text.append(buffer.data(), n);
    return text;
}

Ran radio(const std::vector<std::string>& args) {
    support::TempDir dir;
    std::string command = quoted(CORVANE_CLI_EXE);
    for (const std::string& a : args)
        command += " " + quoted(a);
    command += " </dev/null 2>" + quoted(dir.path("err"));
    Ran r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    r.out = readAll(pipe);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = support::readFile(dir.path("err"));
    return r;
}

struct ScriptLine {
    std::string time;
    bool highlight;
    std::string text;
};

// True when `time` reads "MM:SS.mmm": two or more digits of minutes, seconds below 60.
bool clockForm(const std::string& time) {
    const size_t colon = time.find(':');
    const auto digits = [&](size_t from, size_t n) {
        return from + n <= time.size() && std::all_of(time.begin() + static_cast<long>(from),
                                                      time.begin() + static_cast<long>(from + n),
                                                      [](char c) { return c >= '0' && c <= '9'; });
    };
    return colon != std::string::npos && colon >= 2 && digits(0, colon) &&
           time.size() == colon + 7 && digits(colon + 1, 2) && time[colon + 1] <= '5' &&
           time[colon + 3] == '.' && digits(colon + 4, 3);
}

// The script's lines, each checked for its form: "MM:SS.mmm", a tab, "*" or " ", a tab, words.
std::vector<ScriptLine> linesOf(const std::string& script) {
    std::vector<ScriptLine> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        const bool formed =
            tab != std::string::npos && clockForm(line.substr(0, tab)) && line.size() > tab + 3 &&
            (line[tab + 1] == '*' || line[tab + 1] == ' ') && line[tab + 2] == '\t' &&
            line.find('\t', tab + 3) == std::string::npos && line[tab + 3] != ' ' &&
            line.back() != ' ';
        EXPECT_TRUE(formed) << line;
        if (formed)
            lines.push_back({line.substr(0, tab), line[tab + 1] == '*', line.substr(tab + 3)});
    }
    return lines;
}

// How the summary's replay of the report came out: its scorers, statistics and final line.
frontend::Outcome outcomeOf(const std::string& report, const match::Setup& setup) {
    frontend::Outcome outcome;
    outcome.file = report;
    match::Match m(setup);
    m.openReport(report);
    frontend::noteOpened(outcome, m);
    outcome.error = play::playThrough(m);
    frontend::noteEnd(outcome, m);
    return outcome;
}

bool holdsLine(const std::vector<ScriptLine>& lines, const std::string& start,
               const std::string& words) {
    return std::any_of(lines.begin(), lines.end(), [&](const ScriptLine& l) {
        return l.highlight && l.text.rfind(start, 0) == 0 &&
               l.text.find(words) != std::string::npos;
    });
}

TEST(RadioCommandLine, TheScriptSaysEveryGoalCardAndTheFinalLine) {
    const std::string samples[] = {"01-derby-decided-in-play.txt",
                                   "02-cup-tie-penalties.txt",
                                   "03-league-thrashing.txt",
                                   "04-league-player-tables.txt",
                                   "05-cup-sudden-death-player-tables.txt",
                                   "06-cup-double-figures.txt"};
    for (const std::string& name : samples) {
        SCOPED_TRACE(name);
        const std::string report = sample(name.c_str());
        const Ran r = radio({"--radio", report, "--text"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<ScriptLine> lines = linesOf(r.out);
        ASSERT_FALSE(lines.empty());
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_LE(lines[i - 1].time, lines[i].time) << lines[i].text; // the same width
        const frontend::Outcome outcome = outcomeOf(report, sampleSetup());
        ASSERT_FALSE(outcome.error) << *outcome.error;
        // Each scorer's goal, with its minute; as many goals as scorers.
        size_t scorers = 0;
        for (const frontend::OutcomeSide* side : {&outcome.home, &outcome.away}) {
            for (const std::string& entry : side->entries) {
                if (entry.find("->") != std::string::npos)
                    continue;
                ++scorers;
                const size_t open = entry.rfind(" (");
                const std::string minute = entry.substr(open + 2, entry.size() - open - 3);
                EXPECT_TRUE(holdsLine(lines, "Goal! ",
                                      " \u2014 " + frontend::spokenName(entry) + ", " +
                                          frontend::spokenMinute(minute)))
                    << entry;
            }
        }
        const auto count = [&](const std::string& start) {
            return std::count_if(lines.begin(), lines.end(), [&](const ScriptLine& l) {
                return l.highlight && l.text.rfind(start, 0) == 0;
            });
        };
        EXPECT_EQ(static_cast<size_t>(count("Goal")), scorers);
        // The last goal's score is the score of play.
        if (scorers > 0) {
            EXPECT_TRUE(holdsLine(lines, "Goal! ",
                                  outcome.home.name + " " + *outcome.home.score + ", " +
                                      outcome.away.name + " " + *outcome.away.score + " \u2014"));
        }
        // Every card with its player; the player-tables layout counts its cards from the
        // commentary, so the statistics hold as many as are said.
        const size_t cards = static_cast<size_t>(count("Yellow card") + count("Red card"));
        for (const ScriptLine& l : lines) {
            if (l.highlight && l.text.find(" card") != std::string::npos &&
                l.text.rfind("Goal", 0) != 0) {
                EXPECT_NE(l.text.find(" card for "), std::string::npos) << l.text;
            }
        }
        if (outcome.format == "player-tables") {
            int stated = 0;
            for (const frontend::OutcomeSide* side : {&outcome.home, &outcome.away})
                for (const size_t i : {size_t(4), size_t(5)}) // yellow cards, red cards
                    stated += std::stoi(side->statistics->at(i));
            EXPECT_EQ(cards, static_cast<size_t>(stated));
        }
        // The final line, last, as the summary tells it, its dashes said.
        std::string told = match::finalLine(*outcome.finalScore, [&](std::string_view b) {
            return text::shownText(b, outcome.encoding);
        });
        for (size_t at; (at = told.find("\u2013")) != std::string::npos;)
            told.replace(at, 3, " to ");
        EXPECT_EQ(lines.back().text, "Final score: " + told + ".");
        EXPECT_TRUE(lines.back().highlight);
        // --highlights: the highlights alone, at the same times.
        const Ran h = radio({"--radio", report, "--text", "--highlights"});
        ASSERT_EQ(h.status, 0) << h.err;
        std::string expected;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);)
            if (line.find("\t*\t") != std::string::npos)
                expected += line + "\n";
        EXPECT_EQ(h.out, expected);
    }
}

TEST(RadioCommandLine, TheScriptGoesToStandardOutputOrThroughTheWriter) {
    support::TempDir dir;
    const std::string report =
        dir.write("derby.txt", support::readFile(sample("01-derby-decided-in-play.txt")));
    const Ran out = radio({"--radio", report, "--text"});
    ASSERT_EQ(out.status, 0) << out.err;
    const Ran dash = radio({"--radio", report, "--text", "-o", "-"});
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(dash.out, out.out);
    const Ran file = radio({"--radio", report, "--text", "-o", dir.path("script.txt")});
    EXPECT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(file.out, "");
    EXPECT_EQ(support::readFile(dir.path("script.txt")), out.out);
    // A link is followed, its target replaced and the link kept.
    fs::create_symlink(dir.path("target.txt"), dir.path("link.txt"));
    EXPECT_EQ(radio({"--radio", report, "--text", "-o", dir.path("link.txt")}).status, 0);
    EXPECT_TRUE(fs::is_symlink(dir.path("link.txt")));
    EXPECT_EQ(support::readFile(dir.path("target.txt")), out.out);
    // The report itself is never written over.
    const Ran over = radio({"--radio", report, "--text", "-o", report});
    EXPECT_EQ(over.status, 2);
    EXPECT_NE(over.err.find("is the input"), std::string::npos) << over.err;
    EXPECT_EQ(support::readFile(report), support::readFile(sample("01-derby-decided-in-play.txt")));
}

TEST(RadioCommandLine, AWrongCommandLineIsRefusedWithStatusTwo) {
    const std::string report = sample("01-derby-decided-in-play.txt");
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--radio", "--text"}, "--radio needs one report"},
        {{"--radio", report, report, "--text"}, "--radio needs one report"},
        {{"--radio", report}, "--radio needs --text or -o FILE"},
        {{"--text", report}, "--text goes with --radio"},
        {{"--highlights", "--summary", report}, "--highlights goes with --radio"},
        {{"--radio", "--summary", report, "--text"}, "--radio goes with no other mode"},
        {{"--radio", "--tty", report, "--text"}, "--radio goes with no other mode"},
        {{"--radio", "--radio", report, "--text"}, "--radio given twice"},
        {{"--radio", "--round", "x", "--text"}, "--round goes with the window or --tty alone"},
        {{"-o", "x", report}, "-o goes with "}, // the modes that take -o
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        const Ran r = radio(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind(std::string("corvane-cli: ") + c.error, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

#ifdef CORVANE_EXE
// corvane --radio reaches the same mode through the desktop program's command line.
TEST(RadioCommandLine, TheDesktopProgramWritesTheSameScript) {
    const std::string report = sample("02-cup-tie-penalties.txt");
    const Ran cli = radio({"--radio", report, "--text"});
    support::TempDir dir;
    FILE* pipe = popen(
        (quoted(CORVANE_EXE) + " --radio " + quoted(report) + " --text </dev/null 2>/dev/null")
            .c_str(),
        "r");
    ASSERT_TRUE(pipe);
    const std::string desktop = readAll(pipe);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(desktop, cli.out);
    EXPECT_FALSE(cli.out.empty());
}
#endif

TEST(RadioCommandLine, AReportThatCannotBeReplayedIsToldWithStatusOne) {
    support::TempDir dir;
    for (const std::string& report : {dir.path("missing.txt"), dir.write("empty.txt", "")}) {
        const Ran r = radio({"--radio", report, "--text"});
        EXPECT_EQ(r.status, 1) << report;
        EXPECT_EQ(r.err.rfind("corvane: " + report + ": ", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// The audio file, checked as audio.

#if CORVANE_SPEAKS

uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

// The number of words the highlights of the small fixture say.
size_t wordsOf(const std::string& script) {
    size_t words = 0;
    for (const ScriptLine& l : linesOf(script)) {
        std::istringstream in(l.text);
        for (std::string w; in >> w;)
            ++words;
    }
    return words;
}

TEST(RadioAudio, TheHighlightsAreSpokenIntoAWaveFile) {
    support::TempDir dir;
    const std::string report = fixture("first-match");
    const std::string dictionary = std::string(CORVANE_FIXTURES) + "/first-match/userdict.stat";
    const Ran text =
        radio({"--radio", report, "--dictionary", dictionary, "--highlights", "--text"});
    ASSERT_EQ(text.status, 0) << text.err;
    const size_t utterances = linesOf(text.out).size();
    const size_t words = wordsOf(text.out);
    ASSERT_GT(words, 30u);
    const Ran r = radio({"--radio", report, "--dictionary", dictionary, "--highlights", "-o",
                         dir.path("match.wav")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no progress bar without a terminal";
    const std::string wav = support::readFile(dir.path("match.wav"));
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(wav, 16), 16u); // the format chunk
    EXPECT_EQ(le16(wav, 20), 1u);  // PCM
    EXPECT_EQ(le16(wav, 22), 1u);  // mono
    EXPECT_EQ(le32(wav, 24), 22050u);
    EXPECT_EQ(le32(wav, 28), 44100u); // bytes a second
    EXPECT_EQ(le16(wav, 32), 2u);
    EXPECT_EQ(le16(wav, 34), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(le32(wav, 40), wav.size() - 44);
    // As long as its words take, at 100 to 400 a minute, with a 0.4 s pause after each.
    const double seconds = static_cast<double>(wav.size() - 44) / 2 / 22050;
    const double pauses = 0.4 * static_cast<double>(utterances);
    EXPECT_GT(seconds, pauses + static_cast<double>(words) * 60 / 400) << words << " words";
    EXPECT_LT(seconds, pauses + static_cast<double>(words) * 60 / 100) << words << " words";
    // Not silence: the voice's level over the whole file.
    double sum = 0;
    const size_t samples = (wav.size() - 44) / 2;
    for (size_t i = 0; i < samples; ++i) {
        const double s = static_cast<int16_t>(le16(wav, 44 + 2 * i)) / 32768.0;
        sum += s * s;
    }
    EXPECT_GT(std::sqrt(sum / static_cast<double>(samples)), 0.02);
    // The same words, the same file; "-o -" writes it to standard output.
    ASSERT_EQ(radio({"--radio", report, "--dictionary", dictionary, "--highlights", "-o",
                     dir.path("again.wav")})
                  .status,
              0);
    EXPECT_EQ(support::readFile(dir.path("again.wav")), wav);
    const Ran out =
        radio({"--radio", report, "--dictionary", dictionary, "--highlights", "-o", "-"});
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(out.out == wav) << out.out.size() << " bytes, not the file's " << wav.size();
}

// Reads a number after `label` in sox's stat output, or -1.
double soxStat(const std::string& stat, const std::string& label) {
    const size_t at = stat.find(label);
    if (at == std::string::npos)
        return -1;
    return std::stod(stat.substr(stat.find(':', at) + 1));
}

#if CORVANE_SPEAKS_OGG
TEST(RadioAudio, AnOggFileIsVorbisAndDecodes) {
    support::TempDir dir;
    const std::string report = fixture("first-match");
    const std::string dictionary = std::string(CORVANE_FIXTURES) + "/first-match/userdict.stat";
    for (const char* name : {"match.ogg", "match.wav", "MATCH.OGG"})
        ASSERT_EQ(radio({"--radio", report, "--dictionary", dictionary, "--highlights", "-o",
                         dir.path(name)})
                      .status,
                  0)
            << name;
    const std::string ogg = support::readFile(dir.path("match.ogg"));
    const std::string wav = support::readFile(dir.path("match.wav"));
    ASSERT_GT(ogg.size(), 58u);
    EXPECT_EQ(ogg.substr(0, 4), "OggS");
    EXPECT_EQ(ogg[5], '\x02') << "the first page begins the stream";
    EXPECT_EQ(ogg.substr(28, 7), "\x01vorbis");
    EXPECT_EQ(le32(ogg, 40), 22050u) << "the identification header's rate";
    EXPECT_EQ(ogg[39], '\x01') << "mono";
    EXPECT_LT(ogg.size(), wav.size() / 4) << "compressed";
    EXPECT_TRUE(support::readFile(dir.path("MATCH.OGG")) == ogg) << "the name's case is no matter";
    if (std::system("command -v sox >/dev/null 2>&1") != 0) {
        std::printf("sox is not installed: the Ogg file's header alone is checked\n");
        return;
    }
    FILE* pipe = popen(("sox " + quoted(dir.path("match.ogg")) + " -n stat 2>&1").c_str(), "r");
    ASSERT_TRUE(pipe);
    const std::string stat = readAll(pipe);
    ASSERT_EQ(pclose(pipe), 0) << stat;
    const double wavSeconds = static_cast<double>(wav.size() - 44) / 2 / 22050;
    EXPECT_NEAR(soxStat(stat, "Length (seconds)"), wavSeconds, 0.1) << stat;
    EXPECT_GT(soxStat(stat, "RMS     amplitude"), 0.02) << stat;
}

#else // espeak-ng without libvorbisenc

TEST(RadioAudio, ABuildWithoutVorbisWritesNoOggFile) {
    support::TempDir dir;
    const Ran r =
        radio({"--radio", sample("01-derby-decided-in-play.txt"), "-o", dir.path("m.ogg")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("this build cannot speak"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.path("m.ogg")));
}

#endif // CORVANE_SPEAKS_OGG

// On a terminal, a bar on standard error tells how far the speaking has come.
TEST(RadioAudio, ATerminalSeesTheProgressBar) {
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "script (util-linux) is not installed: no terminal to run in";
    support::TempDir dir;
    const std::string report = fixture("first-match");
    const std::string dictionary = std::string(CORVANE_FIXTURES) + "/first-match/userdict.stat";
    const std::string command = quoted(CORVANE_CLI_EXE) + " --radio " + quoted(report) +
                                " --dictionary " + quoted(dictionary) + " --highlights -o " +
                                quoted(dir.path("match.wav"));
    const Ran text =
        radio({"--radio", report, "--dictionary", dictionary, "--highlights", "--text"});
    const size_t said = linesOf(text.out).size();
    ASSERT_GT(said, 0u);
    // script runs it on a terminal of its own and copies what the terminal showed.
    FILE* pipe = popen(("script -qec " + quoted(command) + " /dev/null </dev/null").c_str(), "r");
    ASSERT_TRUE(pipe);
    const std::string shown = readAll(pipe);
    EXPECT_EQ(pclose(pipe), 0) << shown;
    EXPECT_NE(shown.find("speaking ["), std::string::npos) << shown;
    const std::string all = std::to_string(said);
    EXPECT_NE(shown.find("] 0/" + all), std::string::npos) << shown;
    EXPECT_NE(shown.find("] " + all + "/" + all), std::string::npos) << shown;
    EXPECT_GT(support::readFile(dir.path("match.wav")).size(), 44u);
}

#else // a build without espeak-ng

TEST(RadioAudio, ABuildThatCannotSpeakSaysSoAndStillWritesTheScript) {
    support::TempDir dir;
    const std::string report = sample("01-derby-decided-in-play.txt");
    for (const char* name : {"match.wav", "match.ogg"}) {
        const Ran r = radio({"--radio", report, "-o", dir.path(name)});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_NE(r.err.find("this build cannot speak"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir.path(name)));
    }
    const Ran text = radio({"--radio", report, "--text"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_FALSE(linesOf(text.out).empty());
}

#endif // CORVANE_SPEAKS

} // namespace
