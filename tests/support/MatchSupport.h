#pragma once

// What the tests of the match need, without Qt: temporary folders, files, and reports and
// dictionaries built for a test.

#include "match/Match.h"
#include "match/MatchProbe.h"
#include "match/MatchState.h"

#include <memory>
#include <optional>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace support {

/// A folder that lives as long as the test; files written into it by name.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path(const std::string& name) const;
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string dir_;
};

std::string readFile(const std::string& path);

/// A phrase dictionary for the test reports built below.
extern const char* const TestDictionary;
/// The test dictionary with some of its lines' phrases (from column 19) replaced.
std::string dictionaryWith(std::initializer_list<std::pair<PhraseList, std::string>> changes);

/// A report in the layout Corvane reads, built around its commentary.
struct TestReport {
    std::vector<std::string> commentary; // from line 28 on; the regular-end line follows them
    std::string homeTeam = "HAW";
    std::string awayTeam = "GRN";
    std::vector<std::string> homeSquad = defaultSquad('A', "Home");
    std::vector<std::string> awaySquad = defaultSquad('a', "Away");
    std::string header = "Fixture:                  Cup Round 1 v  12 Jan 2002";
    std::string regularEnd = "Match over: the referee ends it.";
    std::string footer = "Venue: Riverside Park    Attendance 4,210";
    std::string lineEnd = "\r\n";

    /// Squad lines "A_Home01        squad" with first letters from `first` on.
    static std::vector<std::string> defaultSquad(char first, const std::string& word);
};
std::string buildReport(const TestReport& layout);
/// A commentary line "Min. MM :(TEAM) text", the text starting at column 16.
std::string minuteLine(int minute, const std::string& team, const std::string& text);
/// A line without a minute, its text at column 16.
std::string plainLine(const std::string& text);
/// A report of 60 lines: header, teams and squads where a report has them, but too short to
/// hold the regular-end line (84 lines from the end), and no footer.
std::string reportWithoutItsRegularEnd();

/// A kick of a shoot-out written by withShootout: its taker, scored or missed.
struct Kick {
    std::string taker;
    bool scored;
};
/// Sample 05's report with its shoot-out replaced by `kicks` (home side first each round, the
/// lines as the simulator writes them), won by `winner`.
std::string withShootout(const std::vector<Kick>& kicks, const std::string& winner);
/// Sample 05 with a shoot-out of 11-10: every home kick scored, the away side's eleventh missed.
std::string elevenTen();

/// An event as one line of text, e.g. "line Early pressure.", "minute 17", "goal 1-0",
/// "entry home scorer A_Home01 (17)", "flash #ff0000:50 #ffff00:50", "card #ffff00".
std::string describe(const match::Event& event);
/// A colour as "#rrggbb".
std::string hex(match::Colour colour);

/// A store's lines, each followed by "\n".
std::string storeText(const text::LineStore& store);

/// Everything opening a report may touch in a match, by name: the board, the controls, the
/// lines held, the phrase lists and the replay state.
using Fields = std::map<std::string, std::string>;
Fields fieldsOf(const match::Match& m);
/// The keys of `expected` at which `actual` differs, with both values; empty when they agree.
std::string differences(const Fields& expected, const Fields& actual);
/// Puts on a match's board and controls what a replay in progress would show, so that an
/// opening's reset shows.
void showReplayInProgress(match::Match& m);
/// Plays `m` on, a press or a tick of the pace that runs at a time, until its shoot-out has
/// begun (or 100,000 steps have passed).
void playIntoTheShootout(match::Match& m);
/// A match's setup as an installed program has it: the formats of `formats`, the classic
/// dictionary in `programFolder`.
match::Setup installedSetup(const std::string& formats, const std::string& programFolder);

/// A match whose phrase dictionary is the given file, with the report opened from `report`'s
/// text as "report.txt" in `dir`, and every event it told kept.
struct TestMatch : match::Subscriber {
    explicit TestMatch(const std::string& dictionaryPath);
    ~TestMatch() override { m.unsubscribe(this); }
    void onEvent(const match::Event& event) override { events.push_back(event); }
    /// Events of one kind, in order.
    template <typename E> std::vector<E> eventsOf() const {
        std::vector<E> found;
        for (const match::Event& e : events)
            if (const E* x = std::get_if<E>(&e))
                found.push_back(*x);
        return found;
    }
    /// Plays the match to its end as a user who presses nothing else would; false when it
    /// stopped short (see play::playThrough).
    bool playToTheEnd();
    /// One tick of `ticker`, its events described (timers left out unless asked for).
    std::vector<std::string> tick(match::Ticker ticker, bool withTimers = false);
    /// Ticks whichever pace runs until none does (half time, the end of play or of the
    /// shoot-out), each tick's events described; at most `limit` ticks.
    std::vector<std::vector<std::string>> run(int limit = 100000);

    match::Match m;
    std::vector<match::Event> events;
};

/// Opens the report at `path`, which must open: nothing thrown, no error told, and the opening
/// told once. The events told before are forgotten.
void expectOpens(TestMatch& game, const std::string& path);
/// Opens the report at `path`, which must fail with `message`: a text::Exception thrown
/// whose what() it is, told once as ErrorRaised with the same message and explanation, and no
/// opening told. The events told before are forgotten.
void expectOpeningFails(TestMatch& game, const std::string& path, const std::string& message);

} // namespace support
