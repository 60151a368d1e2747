// A round at once, without a window: every match of a folder on one clock, half time for
// all, the shoot-outs after every match's play, the flashes, skips, and a match taken from
// the round at the moment it reached.

#include "MatchSupport.h"
#include "Tmux.h"

#include "frontend/ReportList.h"
#include "frontend/Round.h"
#include "match/FinalLine.h"
#include "play/PlayThrough.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using frontend::Round;
using frontend::RoundPhase;

match::Setup sampleSetup() {
    return support::installedSetup(CORVANE_FORMATS, CORVANE_SAMPLES);
}

// A folder of three reports: a match decided in play, a cup tie that goes to penalties and
// a report that cannot be opened (an empty file).
class RoundTest : public testing::Test {
protected:
    RoundTest() {
        folder.write("1 derby.txt",
                     support::readFile(CORVANE_SAMPLES "/01-derby-decided-in-play.txt"));
        folder.write("2 cup tie.txt",
                     support::readFile(CORVANE_SAMPLES "/02-cup-tie-penalties.txt"));
        folder.write("10 blank.txt", "");
        reports = frontend::reportsIn(folder.path(""));
    }
    support::TempDir folder;
    std::vector<std::string> reports;
};

// The JSON lines `corvane --summary --json` writes for the reports, one per report.
std::vector<std::string> summaryLines(const std::vector<std::string>& files) {
    std::string command = std::string("'") + CORVANE_CLI_EXE + "' --summary --json";
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::vector<std::string> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    pclose(pipe);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        out.push_back(line);
    return out;
}

// Every value of a key in a JSON line, in order, decoded enough for these texts: null, or a
// string whose escapes are \" \\ \n and \uXXXX below 0x800.
std::vector<std::string> valuesOf(const std::string& line, const std::string& key) {
    std::vector<std::string> values;
    for (size_t at = line.find("\"" + key + "\": "); at != std::string::npos;
         at = line.find("\"" + key + "\": ", at + 1)) {
        const size_t from = at + key.size() + 4;
        if (line.compare(from, 4, "null") == 0) {
            values.push_back("null");
            continue;
        }
        std::string value;
        for (size_t i = from + 1; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] != '\\') {
                value += line[i];
                continue;
            }
            const char c = line[++i];
            if (c == 'n')
                value += '\n';
            else if (c == 'u') {
                const unsigned code = std::stoul(line.substr(i + 1, 4), nullptr, 16);
                i += 4;
                if (code < 0x80)
                    value += static_cast<char>(code);
                else {
                    value += static_cast<char>(0xC0 | (code >> 6));
                    value += static_cast<char>(0x80 | (code & 0x3F));
                }
            } else
                value += c;
        }
        values.push_back(value);
    }
    return values;
}

// What the summary says of each report: its "final" line, or its "error".
std::vector<std::pair<std::string, std::string>> summaries(const std::vector<std::string>& files) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& line : summaryLines(files)) {
        const auto finals = valuesOf(line, "final"), errors = valuesOf(line, "error");
        out.emplace_back(finals.empty() ? "?" : finals.front(),
                         errors.empty() ? "?" : errors.front());
    }
    return out;
}

// The report's texts as they are (the samples are ASCII).
std::string asIs(std::string_view bytes) {
    return std::string(bytes);
}

std::string finalOf(const frontend::RoundRow& row) {
    const auto score = row.match->finalScore();
    return score ? match::finalLine(*score, [](std::string_view s) { return std::string(s); })
                 : "none";
}

TEST_F(RoundTest, PlaysTheRoundToItsEndAsTheSummaryEndsEachReport) {
    Round round(reports, sampleSetup());
    ASSERT_EQ(round.size(), 3u);
    round.playToTheEnd();
    EXPECT_EQ(round.phase(), RoundPhase::Over);
    EXPECT_EQ(round.clockText(), "FT");

    const auto expected = summaries(reports);
    ASSERT_EQ(expected.size(), 3u) << "the summary did not run";
    for (size_t i = 0; i < 3; ++i) {
        const frontend::RoundRow& row = round.row(i);
        SCOPED_TRACE(row.path);
        if (row.error) {
            EXPECT_EQ(expected[i].first, "null");
            EXPECT_EQ(*row.error, expected[i].second);
        } else {
            EXPECT_EQ(finalOf(row), expected[i].first);
            EXPECT_EQ(expected[i].second, "null");
        }
    }
    // Each kind of row is in the round: decided in play, on penalties, failed to open.
    EXPECT_EQ(round.row(0).status(), "FT");
    EXPECT_EQ(round.row(1).status(), "FT");
    EXPECT_EQ(finalOf(round.row(1)), "1\u20131, ASH win 5\u20134 on penalties");
    EXPECT_EQ(round.row(2).status(), "error");
    EXPECT_NE(round.row(2).error->find("List index out of bounds"), std::string::npos);
    EXPECT_NE(round.row(2).error->find("10 blank.txt"), std::string::npos)
        << "the explanation names the report: " << *round.row(2).error;
}

TEST_F(RoundTest, GoalsOfDifferentMatchesComeInTheOrderOfTheirMinutes) {
    Round round(reports, sampleSetup());
    round.playToTheEnd();
    std::string order;
    for (const frontend::RoundGoal& goal : round.goals())
        order += std::to_string(goal.row) + "@" + goal.minute + " ";
    // The derby scores at 11, 29, 41, 55 and 82; the cup tie at 27 and 61.
    EXPECT_EQ(order, "0@11 1@27 0@29 0@41 0@55 1@61 0@82 ");
}

TEST_F(RoundTest, HalfTimeWaitsForEveryMatchAndOneContinueGoesOn) {
    Round round(reports, sampleSetup());
    round.pressPlay();
    int steps = 0;
    while (round.phase() == RoundPhase::Running && ++steps < 500) {
        round.step();
        // The cup tie's first half has no line after 40', yet its half time waits for 45'.
        if (round.minute() < 45) {
            EXPECT_FALSE(round.row(1).atHalfTime()) << round.minute();
        }
    }
    ASSERT_EQ(round.phase(), RoundPhase::HalfTime);
    EXPECT_EQ(round.clockText(), "HT");
    EXPECT_EQ(round.minute(), 45) << "no match's half time comes before 45' on the clock";
    EXPECT_EQ(round.playCaption(), "Continue");
    EXPECT_TRUE(round.row(0).atHalfTime());
    EXPECT_TRUE(round.row(1).atHalfTime());
    using Score = std::pair<std::string, std::string>;
    EXPECT_EQ(round.row(0).score(), Score("1", "2"));
    EXPECT_EQ(round.row(1).score(), Score("1", "0"));
    // Once the last flashes are over, nothing changes while the round waits.
    round.elapse(5000);
    EXPECT_EQ(round.msToNext(), std::nullopt);
    const uint64_t before = round.version();
    round.step();
    round.elapse(5000);
    EXPECT_EQ(round.version(), before);
    EXPECT_EQ(round.phase(), RoundPhase::HalfTime);

    round.pressPlay();
    EXPECT_EQ(round.phase(), RoundPhase::Running);
    EXPECT_EQ(round.clockText(), "45'");
    EXPECT_FALSE(round.row(0).atHalfTime());
    EXPECT_FALSE(round.row(1).atHalfTime());
}

TEST_F(RoundTest, ShootoutsWaitUntilEveryMatchHasEndedPlay) {
    // A league match whose play goes on to 92'.
    folder.write("3 league.txt", support::readFile(CORVANE_SAMPLES "/04-league-player-tables.txt"));
    Round round(frontend::reportsIn(folder.path("")), sampleSetup());
    ASSERT_EQ(round.size(), 4u);
    round.pressPlay();
    const match::Match& cupTie = *round.row(1).match;
    int steps = 0;
    bool seenWaiting = false;
    while (round.phase() != RoundPhase::Shootouts && ++steps < 1000) {
        if (round.phase() == RoundPhase::HalfTime)
            round.pressPlay();
        else
            round.step();
        if (cupTie.shootoutStarted() && !round.row(2).playOver()) {
            seenWaiting = true;
            // Its shoot-out has not begun to be shown: the boxes hold the score of play.
            EXPECT_EQ(round.row(1).status(), "pens");
            EXPECT_EQ(cupTie.board().homeGoals, cupTie.scoreOfPlay()->first);
            // The row tells no kick yet: the shoot-out stands at 0-0, not at the score of play.
            EXPECT_EQ(frontend::scoreText(round.row(1), asIs), "1\u20131 (0\u20130 pens)");
            EXPECT_EQ(cupTie.state().ShootoutCursor, cupTie.shootoutStartLine() + 1);
        }
    }
    ASSERT_EQ(round.phase(), RoundPhase::Shootouts);
    EXPECT_TRUE(seenWaiting) << "the cup tie's play ends at 90', the league match's at 92'";
    EXPECT_TRUE(round.row(2).over());
    // Then one kick a step.
    const int32_t cursor = cupTie.state().ShootoutCursor;
    round.step();
    EXPECT_EQ(cupTie.state().ShootoutCursor, cursor + 1);
    EXPECT_TRUE(round.row(1).shootoutScore().has_value());
}

TEST_F(RoundTest, AFlashGoesOnInItsRowWhileTheOthersPlayOn) {
    Round round(reports, sampleSetup());
    round.pressPlay();
    EXPECT_EQ(round.msToNext(), 1000); // the first step a second after "Kick Off"
    // Normal speed: a minute every 900 ms. The derby's first goal comes at 11'.
    round.elapse(1000);
    while (round.goals().empty() && round.phase() == RoundPhase::Running)
        round.elapse(900);
    ASSERT_EQ(round.goals().size(), 1u);
    const frontend::RoundRow& derby = round.row(0);
    EXPECT_EQ(round.clockText(), "11'");
    EXPECT_EQ(derby.latest.kind, frontend::RoundRow::Latest::Goal);
    EXPECT_EQ(frontend::latestText(derby, asIs), "11' Goal: K_Lindqvist (NGR), 1\u20130");
    EXPECT_EQ(derby.flashColour(), match::Red);
    EXPECT_EQ(round.msToNext(), 50); // the flash's next colour comes before the next step
    round.elapse(50);
    EXPECT_EQ(derby.flashColour(), match::Yellow);
    // The other match goes on meanwhile, minute by minute.
    const std::string cupMinute = round.row(1).match->board().minute;
    for (int i = 0; i < 20; ++i)
        round.elapse(50); // 1000 ms: the next step has come
    EXPECT_EQ(round.clockText(), "12'");
    EXPECT_TRUE(derby.flashColour().has_value()) << "the goal's flash lasts 1.5 s";
    for (int i = 0; i < 10; ++i)
        round.elapse(50);
    EXPECT_FALSE(derby.flashColour().has_value());
    EXPECT_EQ(round.row(1).flash.size(), 0u);
    EXPECT_LE(std::stoi(round.row(1).match->board().minute), 12);
    EXPECT_GE(std::stoi(round.row(1).match->board().minute), std::stoi(cupMinute));
}

TEST_F(RoundTest, SkipGoesToTheNextGoalOfAnyMatch) {
    Round round(reports, sampleSetup());
    round.pressPlay();
    const std::pair<std::string, std::string> expected[] = {
        {"0", "11"}, {"1", "27"}, {"0", "29"}, {"0", "41"}};
    for (const auto& [row, minute] : expected) {
        ASSERT_TRUE(round.canSkip());
        round.skipToNextGoal();
        ASSERT_FALSE(round.goals().empty());
        EXPECT_EQ(std::to_string(round.goals().back().row), row);
        EXPECT_EQ(round.goals().back().minute, minute);
        EXPECT_EQ(round.clockText(), minute + "'");
        // The goal flashes as in play; nothing skipped over flashes.
        const size_t scorer = std::stoul(row);
        EXPECT_EQ(round.row(scorer).flashColour(), match::Red);
        EXPECT_FALSE(round.row(1 - scorer).flashColour().has_value());
        round.elapse(1500);
    }
    // No more goals before half time: the skip stops there.
    round.skipToNextGoal();
    EXPECT_EQ(round.phase(), RoundPhase::HalfTime);
    EXPECT_EQ(round.goals().size(), 4u);
    EXPECT_FALSE(round.canSkip());
}

TEST_F(RoundTest, AMatchTakenFromTheRoundStandsWhereTheRoundLeftIt) {
    Round round(reports, sampleSetup());
    round.pressPlay();
    round.skipToNextGoal();
    round.skipToNextGoal(); // the cup tie's goal at 27'
    const match::Match& derby = *round.row(0).match;
    const std::unique_ptr<match::Match> taken = frontend::catchUp(derby);
    ASSERT_TRUE(taken);
    const match::Match& fresh = *taken;
    EXPECT_EQ(fresh.phase(), match::Phase::Paused);
    EXPECT_EQ(fresh.controls().playCaption, "Continue");
    EXPECT_EQ(fresh.state().LineCursor, derby.state().LineCursor);
    EXPECT_EQ(fresh.board().homeEntries, derby.board().homeEntries);
    EXPECT_EQ(fresh.board().minute, derby.board().minute);
    EXPECT_EQ(fresh.board().commentary, derby.board().commentary);
    EXPECT_EQ(fresh.board().homeGoals + "-" + fresh.board().awayGoals, "1-0");

    // At half time, and in the shoot-out.
    while (round.phase() != RoundPhase::HalfTime)
        round.step();
    const std::unique_ptr<match::Match> atHalfTime = frontend::catchUp(*round.row(1).match);
    ASSERT_TRUE(atHalfTime);
    EXPECT_EQ(atHalfTime->phase(), match::Phase::HalfTime);
    round.pressPlay();
    while (round.phase() != RoundPhase::Shootouts)
        round.step();
    round.step();
    round.step();
    const std::unique_ptr<match::Match> inShootout = frontend::catchUp(*round.row(1).match);
    ASSERT_TRUE(inShootout);
    EXPECT_EQ(inShootout->phase(), match::Phase::Shootout);
    EXPECT_TRUE(inShootout->runningTicker().has_value()); // the shoot-out goes on
    EXPECT_EQ(inShootout->board().commentary, round.row(1).match->board().commentary);

    // A report that cannot be opened cannot be taken.
    EXPECT_EQ(frontend::catchUp(*round.row(2).match), nullptr);
}

// Writes `report` as r.txt with the test dictionary beside it; the setup that reads them.
match::Setup handWritten(const support::TempDir& folder, const support::TestReport& report) {
    folder.write("r.txt", support::buildReport(report));
    folder.write("userdict.stat", support::TestDictionary);
    match::Setup setup;
    setup.programFolder = folder.path("");
    return setup;
}

// Plays the round to its end as a user who presses only Continue, and keeps every text a
// row's latest moment took on the way, in order.
std::vector<std::string> storyOf(Round& round, size_t row) {
    std::vector<std::string> story;
    for (int guard = 0; round.phase() != RoundPhase::Over && guard < 100000; ++guard) {
        if (round.phase() == RoundPhase::Running || round.phase() == RoundPhase::Shootouts)
            round.step();
        else
            round.pressPlay();
        const std::string now = frontend::latestText(round.row(row), asIs);
        if (!now.empty() && (story.empty() || story.back() != now))
            story.push_back(now);
    }
    return story;
}

bool holds(const std::vector<std::string>& story, const std::string& text) {
    return std::find(story.begin(), story.end(), text) != story.end();
}

TEST_F(RoundTest, EachGoalAndCardIsToldWithWhoSideMinuteAndScore) {
    Round round(reports, sampleSetup());
    const std::vector<std::string> derby = storyOf(round, 0);
    // Goals with their scorers and the new score; cards with their players and sides.
    for (const char* told :
         {"11' Goal: K_Lindqvist (NGR), 1\u20130", "17' Yellow card: V_Petrov (SGA)",
          "29' Goal: Q_Sandoval (SGA), 1\u20131", "67' Red card: V_Petrov (SGA)",
          "82' Goal: N_Abiola (NGR), 3\u20132"})
        EXPECT_TRUE(holds(derby, told)) << told;
    // The shoot-out's last kick, missed, with its taker: the row no longer reads the goal before.
    EXPECT_EQ(frontend::latestText(round.row(1), asIs), "Pens: Q_Holt (MBU) misses, 5\u20134");
    EXPECT_EQ(frontend::scoreText(round.row(1), asIs), "1\u20131 (5\u20134 pens)");
    EXPECT_EQ(frontend::scoreText(round.row(0), asIs), "3\u20132");
    EXPECT_EQ(frontend::scoreText(round.row(2), asIs), "") << "the row that failed";
    EXPECT_EQ(frontend::latestText(round.row(2), asIs), "");
}

// The player-tables layout: a card line names nobody ("The ref shows him a yellow card"), the
// minute line before it names the player; a goal ruled out for offside changes no score.
TEST(RoundOfTheNewerLayout, CardsNameTheirPlayersAndAGoalRuledOutIsNoGoal) {
    support::TempDir folder;
    folder.write("league.txt", support::readFile(CORVANE_SAMPLES "/04-league-player-tables.txt"));
    Round round(frontend::reportsIn(folder.path("")), sampleSetup());
    ASSERT_FALSE(round.row(0).error) << *round.row(0).error;
    round.pressPlay();
    // The skip passes over the goal ruled out at 58' to the goal at 77'.
    std::vector<std::string> skips;
    while (round.canSkip()) {
        round.skipToNextGoal();
        skips.push_back(round.clockText());
        if (round.phase() == RoundPhase::HalfTime)
            round.pressPlay();
    }
    EXPECT_EQ(std::count(skips.begin(), skips.end(), "58'"), 0) << "a stop at the goal ruled out";
    std::string minutes;
    for (const frontend::RoundGoal& goal : round.goals())
        minutes += goal.minute + " ";
    EXPECT_EQ(minutes, "7 21 45+1 70 77 ") << "five goals: 3\u20132";

    Round again(frontend::reportsIn(folder.path("")), sampleSetup());
    const std::vector<std::string> story = storyOf(again, 0);
    EXPECT_TRUE(holds(story, "61' Yellow card: L_Prenduil (Brackenfold Town)"));
    EXPECT_TRUE(holds(story, "7' Goal: N_Yaldrese (Saint Aldric Harbourside Union), 1\u20130"));
    for (const std::string& told : story)
        EXPECT_EQ(told.find("58'"), std::string::npos) << told;
    EXPECT_EQ(frontend::scoreText(again.row(0), asIs), "3\u20132");
}

// A card line that names nobody, after lines that name nobody either, is told without a name;
// a name from an earlier minute is not taken for the booked player's.
TEST(RoundOfHandWrittenReports, ACardWithoutANameIsToldWithoutOne) {
    support::TempDir folder;
    support::TestReport report;
    report.commentary = {support::minuteLine(10, "HAW", "A_Home01 shoots wide."),
                         support::minuteLine(20, "GRN", "A bad foul in midfield."),
                         support::plainLine("He is booked for that one"),
                         support::minuteLine(30, "GRN", "b_Away02 is booked for dissent."),
                         support::minuteLine(40, "HAW", "Passing it about.")};
    Round round({folder.path("r.txt")}, handWritten(folder, report));
    ASSERT_FALSE(round.row(0).error) << *round.row(0).error;
    const std::vector<std::string> story = storyOf(round, 0);
    EXPECT_EQ(story,
              (std::vector<std::string>{"20' Yellow card", "30' Yellow card: b_Away02 (GRN)"}));
}

using support::elevenTen;

TEST(RoundOfShootouts, AShootoutInDoubleFiguresReadsWhole) {
    support::TempDir folder;
    folder.write("1 long.txt", elevenTen());
    Round round(frontend::reportsIn(folder.path("")), sampleSetup());
    ASSERT_FALSE(round.row(0).error) << *round.row(0).error;
    const std::vector<std::string> story = storyOf(round, 0);
    EXPECT_EQ(finalOf(round.row(0)), "2\u20132, Quarrington Rovers win 11\u201310 on penalties");
    EXPECT_EQ(frontend::scoreText(round.row(0), asIs), "2\u20132 (11\u201310 pens)");
    EXPECT_EQ(round.row(0).status(), "FT");
    // Each kick told once, scored or missed, with its taker and side; the last a miss.
    EXPECT_TRUE(holds(story, "Pens: O_Hembrel (Quarrington Rovers) scores, 1\u20130"));
    EXPECT_TRUE(holds(story, "Pens: S_Ocknell (lyd) scores, 10\u201310"));
    EXPECT_EQ(story.back(), "Pens: R_Undsley (lyd) misses, 11\u201310");
    EXPECT_EQ(std::count_if(story.begin(), story.end(),
                            [](const std::string& s) { return s.rfind("Pens: ", 0) == 0; }),
              22);
}

// Reaches the round's shoot-outs, Continue pressed at half time.
void toTheShootouts(Round& round) {
    for (int guard = 0; round.phase() != RoundPhase::Shootouts && guard < 10000; ++guard) {
        if (round.phase() == RoundPhase::Running)
            round.step();
        else
            round.pressPlay();
    }
    ASSERT_EQ(round.phase(), RoundPhase::Shootouts);
}

TEST(RoundOfShootouts, EveryShootoutMovesOnAtEveryStep) {
    support::TempDir folder;
    folder.write("1 long.txt", elevenTen());
    folder.write("2 cup.txt",
                 support::readFile(CORVANE_SAMPLES "/05-cup-sudden-death-player-tables.txt"));
    Round round(frontend::reportsIn(folder.path("")), sampleSetup());
    toTheShootouts(round);
    const match::Match& first = *round.row(0).match;
    const match::Match& second = *round.row(1).match;
    // Both kick at every step until the shorter one is over.
    int steps = 0;
    while (second.phase() == match::Phase::Shootout) {
        const int32_t a = first.state().ShootoutCursor, b = second.state().ShootoutCursor;
        round.step();
        ASSERT_EQ(first.state().ShootoutCursor, a + 1) << "step " << steps;
        ASSERT_EQ(second.state().ShootoutCursor, b + 1) << "step " << steps;
        ++steps;
    }
    EXPECT_GT(steps, 40);
    EXPECT_EQ(first.phase(), match::Phase::Shootout) << "the longer one goes on";
    EXPECT_EQ(round.phase(), RoundPhase::Shootouts);
}

TEST(RoundOfShootouts, TheShootoutsPauseAndContinue) {
    support::TempDir folder;
    folder.write("1 long.txt", elevenTen());
    Round round(frontend::reportsIn(folder.path("")), sampleSetup());
    toTheShootouts(round);
    round.step();
    round.step();
    EXPECT_TRUE(round.canPlay());
    EXPECT_EQ(round.playCaption(), "Pause");
    round.pressPlay();
    EXPECT_EQ(round.phase(), RoundPhase::ShootoutsPaused);
    EXPECT_EQ(round.playCaption(), "Continue");
    EXPECT_EQ(round.clockText(), "pens");
    EXPECT_FALSE(round.canSkip());
    const int32_t cursor = round.row(0).match->state().ShootoutCursor;
    round.elapse(60000);
    EXPECT_EQ(round.msToNext(), std::nullopt) << "nothing happens while it stands";
    EXPECT_EQ(round.row(0).match->state().ShootoutCursor, cursor);
    round.pressPlay();
    EXPECT_EQ(round.phase(), RoundPhase::Shootouts);
    EXPECT_EQ(round.msToNext(), match::TickIntervals[match::NormalSpeed]);
    round.elapse(match::TickIntervals[match::NormalSpeed]);
    EXPECT_EQ(round.row(0).match->state().ShootoutCursor, cursor + 1);
    round.playToTheEnd();
    EXPECT_EQ(round.phase(), RoundPhase::Over);
    EXPECT_FALSE(round.canPlay());
}

// A fresh match of `reached`'s report played on, by ticks and presses of play, without waits
// or flashes, to the line `reached` stands at; paused there when play runs, as a match taken
// from the round stands.
std::unique_ptr<match::Match> straightReplay(const match::Match& reached) {
    auto fresh = std::make_unique<match::Match>(sampleSetup());
    fresh->setSpeed(reached.speed());
    fresh->openReport(reached.reportPath());
    const auto there = [&] {
        return fresh->state().LineCursor == reached.state().LineCursor &&
               fresh->state().ShootoutCursor == reached.state().ShootoutCursor &&
               fresh->shootoutStarted() == reached.shootoutStarted() &&
               fresh->phase() != match::Phase::Ready;
    };
    for (long long left = 2 * fresh->reportLines().count() + 8; !there() && left > 0; --left) {
        if (const auto ticker = fresh->runningTicker())
            fresh->tick(*ticker);
        else if (fresh->controls().playEnabled)
            fresh->pressPlay();
        else
            break;
    }
    EXPECT_TRUE(there()) << reached.reportPath();
    if (fresh->phase() == match::Phase::Running)
        fresh->pressPlay();
    return fresh;
}

// A match taken from the round is the match a straight replay reaches at the same moment: at
// half time and in the middle of its shoot-out, every field alike. It is taken without the
// report: the files are gone by then.
TEST(RoundOfShootouts, AMatchTakenFromTheRoundEqualsAStraightReplay) {
    support::TempDir folder;
    folder.write("1 long.txt", elevenTen());
    folder.write("2 derby.txt", support::readFile(CORVANE_SAMPLES "/01-derby-decided-in-play.txt"));
    const std::vector<std::string> paths = frontend::reportsIn(folder.path(""));
    Round round(paths, sampleSetup());
    // Takes row `row` from the round with its report gone, and compares it with a straight
    // replay to the same moment.
    const auto takenEqualsReplay = [&](size_t row, const char* when) {
        const match::Match& reached = *round.row(row).match;
        const std::unique_ptr<match::Match> replayed = straightReplay(reached);
        const std::string report = support::readFile(reached.reportPath());
        std::filesystem::remove(reached.reportPath());
        const std::unique_ptr<match::Match> taken = frontend::catchUp(reached);
        folder.write(std::filesystem::path(reached.reportPath()).filename().string(), report);
        ASSERT_TRUE(taken);
        EXPECT_EQ(support::differences(support::fieldsOf(*replayed), support::fieldsOf(*taken)), "")
            << when << ", row " << row;
        EXPECT_EQ(taken->phase(), replayed->phase()) << when << ", row " << row;
        EXPECT_EQ(taken->runningTicker(), replayed->runningTicker()) << when << ", row " << row;
    };
    round.pressPlay();
    while (round.phase() == RoundPhase::Running)
        round.step();
    ASSERT_EQ(round.phase(), RoundPhase::HalfTime);
    for (size_t row = 0; row < 2; ++row)
        takenEqualsReplay(row, "at half time");
    toTheShootouts(round);
    for (int i = 0; i < 9; ++i)
        round.step();
    ASSERT_EQ(round.row(0).match->phase(), match::Phase::Shootout);
    takenEqualsReplay(0, "in the shoot-out");
}

// The match of `report` as a replay played through (play::playThrough, as a page's recording
// steps it) leaves it after its first `steps` steps.
std::unique_ptr<match::Match> afterSteps(const frontend::ReportText& report, int64_t steps) {
    auto m = std::make_unique<match::Match>(sampleSetup());
    m->openReportText(report.text, report.name);
    struct Enough : std::exception {};
    int64_t done = 0;
    play::playThrough(*m, [&](const play::PlayStep&, const std::function<void()>& run) {
        if (done == steps)
            throw Enough{}; // ends the replay before this step
        ++done;
        run();
    });
    EXPECT_EQ(done, steps) << report.name;
    return m;
}

// Each row counts the presses and ticks the round has made of its match, and they are the
// steps of a replay played through: after as many, a replay stands where the row's match
// stands, field for field, at kick-off, in play, at half time, in the shoot-outs and at the
// end. A round of reports held in memory plays as the round of the same files does.
TEST(RoundOfReportTexts, EachRowsOperationsAreTheStepsOfAReplayToWhereItStands) {
    support::TempDir folder;
    std::vector<std::string> paths;
    for (const char* sample :
         {"01-derby-decided-in-play.txt", "02-cup-tie-penalties.txt", "03-league-thrashing.txt",
          "04-league-player-tables.txt", "05-cup-sudden-death-player-tables.txt"})
        paths.push_back(
            folder.write(sample, support::readFile(CORVANE_SAMPLES "/" + std::string(sample))));
    paths.push_back(folder.write("eleven ten.txt", elevenTen()));
    paths.push_back(folder.write("blank.txt", ""));
    std::vector<std::string> texts;
    for (const std::string& path : paths)
        texts.push_back(support::readFile(path));
    std::vector<frontend::ReportText> reports;
    for (size_t i = 0; i < paths.size(); ++i)
        reports.push_back({paths[i], texts[i]});
    Round round(reports, sampleSetup());
    Round fromFiles(paths, sampleSetup());
    ASSERT_EQ(round.size(), paths.size());
    const auto standsAsAReplay = [&](const char* when) {
        for (size_t i = 0; i < round.size(); ++i) {
            const frontend::RoundRow& row = round.row(i);
            const frontend::RoundRow& same = fromFiles.row(i);
            EXPECT_EQ(frontend::scoreText(row, asIs), frontend::scoreText(same, asIs))
                << when << ", row " << i;
            EXPECT_EQ(frontend::latestText(row, asIs), frontend::latestText(same, asIs))
                << when << ", row " << i;
            EXPECT_EQ(row.status(), same.status()) << when << ", row " << i;
            EXPECT_EQ(row.error, same.error) << when << ", row " << i;
            if (row.error)
                continue;
            ASSERT_TRUE(row.operations) << when << ", row " << i;
            const std::unique_ptr<match::Match> replayed = afterSteps(reports[i], *row.operations);
            EXPECT_EQ(
                support::differences(support::fieldsOf(*replayed), support::fieldsOf(*row.match)),
                "")
                << when << ", row " << i << ", after " << *row.operations << " steps";
            EXPECT_EQ(replayed->phase(), row.match->phase()) << when << ", row " << i;
        }
    };
    ASSERT_TRUE(round.row(6).error) << "the blank report";
    standsAsAReplay("before kick-off");
    int steps = 0;
    bool halfTime = false, shootouts = false;
    while (round.phase() != RoundPhase::Over && steps < 2000) {
        if (round.phase() == RoundPhase::HalfTime) {
            standsAsAReplay("at half time");
            halfTime = true;
        }
        if (round.phase() == RoundPhase::Running || round.phase() == RoundPhase::Shootouts) {
            shootouts = shootouts || round.phase() == RoundPhase::Shootouts;
            round.step();
            fromFiles.step();
        } else {
            round.pressPlay();
            fromFiles.pressPlay();
        }
        if (++steps % 7 == 0)
            standsAsAReplay(round.phase() == RoundPhase::Shootouts ? "in the shoot-outs"
                                                                   : "in play");
    }
    EXPECT_TRUE(halfTime && shootouts);
    ASSERT_EQ(round.phase(), RoundPhase::Over);
    ASSERT_EQ(fromFiles.phase(), RoundPhase::Over);
    standsAsAReplay("at the end");
    // Every step of each replay played through, to its end.
    for (size_t i = 0; i + 1 < round.size(); ++i) {
        int64_t all = 0;
        match::Match m(sampleSetup());
        m.openReportText(reports[i].text, reports[i].name);
        play::playThrough(m, [&all](const play::PlayStep&, const std::function<void()>& run) {
            ++all;
            run();
        });
        EXPECT_EQ(round.row(i).operations, all) << "row " << i;
    }
}

// A skip in the shoot-outs plays a match on by more than a tick: its operations are no
// replay's steps any more.
TEST(RoundOfShootouts, ASkipInTheShootoutsLeavesNoCountOfOperations) {
    support::TempDir folder;
    folder.write("1 long.txt", elevenTen());
    Round round(frontend::reportsIn(folder.path("")), sampleSetup());
    toTheShootouts(round);
    ASSERT_TRUE(round.row(0).operations);
    round.step();
    ASSERT_TRUE(round.row(0).operations);
    round.skipToNextGoal();
    EXPECT_FALSE(round.row(0).operations);
}

// A report whose minutes are no numbers still plays through, a few lines a step.
TEST(RoundWithoutMinutes, AReportWithoutNumberedMinutesPlaysAFewLinesAStep) {
    support::TempDir folder;
    support::TestReport report;
    for (int i = 0; i < 60; ++i)
        report.commentary.push_back(support::minuteLine(1, "HAW", "Passing it about."));
    for (std::string& line : report.commentary)
        line.replace(line.find(" 1"), 2, "xx");
    Round round({folder.path("r.txt")}, handWritten(folder, report));
    ASSERT_FALSE(round.row(0).error) << *round.row(0).error;
    round.pressPlay();
    round.step();
    EXPECT_EQ(round.row(0).match->state().LineCursor, 28 + 20);
    round.playToTheEnd();
    EXPECT_EQ(round.row(0).status(), "FT");
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A round of ten: the six samples and four of them again.
std::vector<std::string> roundOfTen(const support::TempDir& folder) {
    const char* const samples[] = {"01-derby-decided-in-play.txt",
                                   "02-cup-tie-penalties.txt",
                                   "03-league-thrashing.txt",
                                   "04-league-player-tables.txt",
                                   "05-cup-sudden-death-player-tables.txt",
                                   "06-cup-double-figures.txt",
                                   "01-derby-decided-in-play.txt",
                                   "05-cup-sudden-death-player-tables.txt",
                                   "04-league-player-tables.txt",
                                   "02-cup-tie-penalties.txt"};
    int n = 0;
    for (const char* sample : samples)
        folder.write("match " + std::to_string(++n) + ".txt",
                     support::readFile(std::string(CORVANE_SAMPLES) + "/" + sample));
    return frontend::reportsIn(folder.path(""));
}

TEST(RoundInATerminal, TenMatchesPlayAtVeryFastToTheScoresTheSummaryTells) {
    support::TempDir folder;
    const std::vector<std::string> reports = roundOfTen(folder);
    support::Tmux tmux(std::string("NO_COLOR=1 '") + CORVANE_CLI_EXE + "' --tty --round '" +
                       folder.path("") + "'");
    ASSERT_TRUE(tmux.waitFor("Space: Kick Off")) << tmux.screen();
    // All ten on an 80 by 24 screen, under the round's clock.
    std::vector<std::string> screen = linesOf(tmux.screen());
    ASSERT_GE(screen.size(), 24u);
    EXPECT_NE(screen[0].find("the round at once"), std::string::npos) << screen[0];
    EXPECT_NE(screen[11].find("ASH"), std::string::npos) << "the tenth match: " << screen[11];
    for (const std::string& line : screen)
        EXPECT_LE(line.size(), 80u) << line;

    tmux.keys("Right Right Space");
    ASSERT_TRUE(tmux.waitFor("speed Very Fast"));
    const auto clockReads = [](const std::string& clock) {
        return [clock](const std::string& s) {
            const std::string title = s.substr(0, s.find('\n'));
            return title.size() >= clock.size() &&
                   title.compare(title.size() - clock.size(), clock.size(), clock) == 0;
        };
    };
    ASSERT_TRUE(tmux.waitFor(clockReads("HT"))) << tmux.screen();
    EXPECT_NE(tmux.screen().find("Space: Continue"), std::string::npos);
    tmux.keys("Space");
    ASSERT_TRUE(tmux.waitFor(clockReads("FT"))) << tmux.screen();

    // Each row's final score, as the summary has it: "home-away", and the shoot-out's.
    screen = linesOf(tmux.screen());
    const std::vector<std::string> summary = summaryLines(reports);
    ASSERT_EQ(summary.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const auto scores = valuesOf(summary[i], "score");
        const auto shootouts = valuesOf(summary[i], "shootout");
        ASSERT_EQ(scores.size(), 2u) << summary[i];
        std::string expected = scores[0] + "\u2013" + scores[1];
        if (shootouts.size() == 2 && shootouts[0] != "null")
            expected += " (" + shootouts[0] + "\u2013" + shootouts[1] + " pens)";
        // The score's column, after a space and the home side's 15 (the names are ASCII).
        const std::string& line = screen[2 + i];
        EXPECT_TRUE(line.compare(17, expected.size() + 1, expected + " ") == 0)
            << "match " << i + 1 << ": " << line << "\nexpected: " << expected;
        EXPECT_NE(line.find(" FT "), std::string::npos) << line;
    }
    tmux.keys("q");
    ASSERT_TRUE(tmux.waitFor("EXITED 0")) << tmux.screen();
}

// A shoot-out in double figures reads whole on the terminal's row, and Space pauses it.
TEST(RoundInATerminal, AShootoutOfElevenTenReadsWholeAndPauses) {
    support::TempDir folder;
    folder.write("1 long.txt", elevenTen());
    support::Tmux tmux(std::string("NO_COLOR=1 '") + CORVANE_CLI_EXE + "' --tty --round '" +
                       folder.path("") + "'");
    ASSERT_TRUE(tmux.waitFor("Space: Kick Off")) << tmux.screen();
    tmux.keys("Right Right Space");
    ASSERT_TRUE(tmux.waitFor("Space: Continue")) << tmux.screen(); // half time
    tmux.keys("Space");
    // In the shoot-out, once it stands at 5-5 or beyond: pause it there.
    ASSERT_TRUE(tmux.waitFor("(5\u20135 pens)")) << tmux.screen();
    tmux.keys("Space");
    ASSERT_TRUE(tmux.waitFor("Space: Continue")) << tmux.screen();
    const std::string paused = tmux.screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(tmux.screen(), paused) << "the shoot-out stands while paused";
    tmux.keys("Space");
    ASSERT_TRUE(tmux.waitFor("Space: Pause")) << tmux.screen();
    ASSERT_TRUE(tmux.waitFor("2\u20132 (11\u201310 pens)")) << tmux.screen();
    // The last kick, missed, where 80 columns leave room for it.
    ASSERT_TRUE(tmux.waitFor("FT  Pens: R_Undsley (lyd)")) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("Space:"), std::string::npos) << "nothing to pause at the end";
    tmux.keys("q");
    ASSERT_TRUE(tmux.waitFor("EXITED 0")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("2\u20132 (11\u201310 pens)"), std::string::npos)
        << "the row stays written: " << tmux.screen();
}

TEST(RoundInATerminal, ARoundTallerThanTheTerminalScrolls) {
    support::TempDir folder;
    const std::string derby = support::readFile(CORVANE_SAMPLES "/01-derby-decided-in-play.txt");
    for (int i = 1; i <= 20; ++i)
        folder.write("match " + std::to_string(i) + ".txt", derby);
    support::Tmux tmux(std::string("NO_COLOR=1 '") + CORVANE_CLI_EXE + "' --tty --round '" +
                       folder.path("") + "'");
    ASSERT_TRUE(tmux.waitFor("Up/Down: matches 1-19 of 20")) << tmux.screen();
    tmux.keys("Down");
    ASSERT_TRUE(tmux.waitFor("Up/Down: matches 2-20 of 20")) << tmux.screen();
    tmux.keys("Up Up");
    ASSERT_TRUE(tmux.waitFor("Up/Down: matches 1-19 of 20")) << tmux.screen();
    tmux.keys("q");
    ASSERT_TRUE(tmux.waitFor("EXITED 0")) << tmux.screen();
}

} // namespace
