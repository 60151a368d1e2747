#pragma once

// One match: the report and its format, the phrase lists, the replay's state and what it has
// shown so far. Standard C++ only: a window, a terminal, a summary or a web page are views
// that call its operations and hear its events.

#include "match/Events.h"
#include "match/FinalLine.h"
#include "match/MatchState.h"
#include "match/ReportFormat.h"
#include "text/LineStore.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match {

/// The slider's five speeds, slowest first: their names and the tick of each, in ms.
inline constexpr int SpeedCount = 5;
inline constexpr int NormalSpeed = 2;
inline constexpr const char* SpeedNames[SpeedCount] = {"Very Slow", "Slow", "Normal", "Fast",
                                                       "Very Fast"};
inline constexpr int TickIntervals[SpeedCount] = {2500, 1500, 900, 500, 100};

/// Where a match finds its formats and its phrase dictionary.
struct Setup {
    /// Every opening reads this dictionary instead of its format's own.
    std::optional<std::string> dictionary;
    /// Every opening reads its report by this format, detection off.
    std::optional<ReportFormat> layout;
    /// The formats an opening tries, in order, before falling back to the classic one.
    std::vector<ReportFormat> formats;
    /// The classic format's dictionary is userdict.stat in this folder (the program's).
    std::string programFolder;
};

/// What the main window shows of the match, as texts (single-byte, as the report has them).
struct Board {
    std::string homeName, awayName;     // the team names shown
    std::string headerHome, headerAway; // the header fields above them
    std::string footer;
    std::string commentary;
    std::string homeEntries, awayEntries; // one "entry (minute)\n" per scorer and substitution
    std::string homeGoals, awayGoals;     // the score boxes
    std::string minute;
};

/// The play button, "Open File" and "View Stats" as the match allows them.
struct Controls {
    bool openEnabled = true;
    bool playEnabled = false;
    std::string playCaption = "Kick Off";
    bool statsEnabled = false;
};

/// A pace's timer: on or off, and its interval (1000 ms until the replay sets one).
struct TimerState {
    bool enabled = false;
    int interval = 1000;
};

/// The statistics window's texts: team names, score and each statistic for both sides.
struct Statistics {
    std::string homeName, awayName, homeGoals, awayGoals;
    std::array<std::string, StatisticCount> home, away;
};

/// Whether play is ready to start, running, paused, at half time or over.
enum class Phase { NoReport, Ready, Running, Paused, HalfTime, Shootout, Over };

class Match {
public:
    explicit Match(Setup setup = {});
    /// A copy stands where the match stands, with the report and lists of its own; it has
    /// no subscribers (an assigned match keeps its own).
    Match(const Match&) = default;
    Match& operator=(const Match&) = default;

    void subscribe(Subscriber* subscriber);
    void unsubscribe(Subscriber* subscriber);

    // The operations, each what the user or a pace does once.
    /// Opens the report at `path` with its format's phrase dictionary ("Open File").
    void openReport(const std::string& path);
    /// The same for a report held in memory; `name` stands for its path in messages.
    void openReportText(std::string_view text, const std::string& name);
    /// "Kick Off", "Pause" and "Continue".
    void pressPlay();
    /// One tick of a pace.
    void tick(Ticker ticker);
    /// During play, presents at once, without waits or flashes, every line up to the next goal
    /// line, which the next tick presents as play would; it stops at a half-time line or the
    /// end of play on the way. In the shoot-out, the same up to the next kick.
    void skipToNextGoal();
    /// True when skipToNextGoal() has anything to skip: play or the shoot-out is under way.
    bool canSkip() const;
    /// Pauses the shoot-out, or lets a paused one go on (Space and the menu in the main
    /// window, whose play button stays disabled throughout the shoot-out). Paused, the match
    /// is Phase::Paused and no pace runs.
    void pauseShootout();
    /// True while the shoot-out runs or stands paused.
    bool canPauseShootout() const;
    /// The minute the next line of play shows, as the report writes it (stoppage time not
    /// split off), when that line is a minute line whose minute is a number; nullopt for any
    /// other line. A round played on one clock waits with a match until its minute comes.
    std::optional<int> nextMinute() const;
    /// True when the next line of play is a half-time line.
    bool halfTimeNext() const;
    /// The speed slider moved to a position 0 .. SpeedCount - 1; read at the next tick.
    void setSpeed(int position);
    int speed() const { return speed_; }
    /// The main window was activated: the match forgets it goes to penalties.
    void activated() { shootoutMatch_ = false; }
    /// One statistic of the report as the statistics window reads it ("-" where the format
    /// holds none).
    std::string statistic(Side side, Statistic statistic);
    /// The statistics window's texts: the names and score on the board, and every statistic.
    Statistics statistics();

    // What the match holds.
    const Board& board() const { return board_; }
    const Controls& controls() const { return controls_; }
    const TimerState& timer(Ticker ticker) const { return timers_[static_cast<size_t>(ticker)]; }
    /// The pace that runs, if any (at most one does).
    std::optional<Ticker> runningTicker() const;
    Phase phase() const;
    const MatchState& state() const { return state_; }
    const LineFlags& lineFlags() const { return flags_; }
    bool regularEndFound() const { return regularEndFound_; }
    bool shootoutMatch() const { return shootoutMatch_; }
    int32_t shootoutStartLine() const { return shootoutStartLine_; }
    const ReportFormat& format() const { return format_; }
    /// The report as chosen; empty when none is loaded.
    const std::string& reportPath() const { return reportPath_; }
    const text::LineStore& reportLines() const { return report_; }
    const text::LineStore& teamNames() const { return teamNames_; }
    const text::LineStore& squad(Side side) const {
        return side == Side::Home ? homeSquad_ : awaySquad_;
    }
    const text::LineStore& dictionaryLines() const { return dictionary_; }
    /// The score when play ended, once it has.
    const std::optional<std::pair<std::string, std::string>>& scoreOfPlay() const {
        return scoreOfPlay_;
    }
    bool shootoutOver() const { return shootoutOver_; }
    /// True from the moment play has ended and the shoot-out begins; the score of play is
    /// then scoreOfPlay(), while the board's score is the shoot-out's.
    bool shootoutStarted() const { return shootoutStarted_; }
    /// Once the shoot-out has started, the note that the score boxes hold penalties and what
    /// play ended, e.g. "pens \xB7 4-4 after play" (single-byte: the dot is Windows-1252's);
    /// empty before.
    std::string penaltiesNote() const;
    /// How the match ended, once play and its shoot-out, if any, are over (see finalLine).
    std::optional<FinalScore> finalScore() const;
    /// The phrase dictionary an opening by `format` reads.
    std::string phraseDictionaryPath(const ReportFormat& format) const;

private:
    friend struct MatchProbe; // the tests' way to the rules one by one

    // Opening a report.
    void open(const std::string& path, std::optional<std::string_view> text);
    void loadDictionaryOf(const ReportFormat& format);
    std::string explainOpening(const std::string& path, std::optional<std::string_view> text,
                               bool footerRead) const;
    void LoadPhraseDictionary(const ReportFormat& format);
    void ResetDisplay();
    void ReadMatchHeader();
    void ReadSquads();
    // The classifier.
    void ClassifyCurrentLine();
    void ExtractPlayerToken();
    // Pace.
    void playButtonPressed();
    void UpdateTickInterval();
    void tickPlay();
    void tickPlayToPenalties();
    void tickShootout();
    void tickNow(Ticker ticker);
    void endShootout();
    void takeShootoutScore(std::string_view line);
    template <typename AtStop> void playTick(Ticker ticker, long long stopLine, AtStop atStop);
    void findShootoutStart();
    long long regularEndLine() const;
    void showEndOfPlay(const std::string& caption, bool toPenalties);
    void toggle(Ticker ticker);
    // Presentation.
    void PresentCurrentLine();
    void FlashGoal();
    void FlashCard(Colour colour);
    void showHalfTime();
    void takeScore();
    std::optional<std::pair<std::string, std::string>> scoreAfterCurrentLine() const;
    /// The goal line just classified will change the score (else it is a goal ruled out).
    bool goalLineChangesScore() const;
    void creditScorer();
    void enterSubstitution();
    void findSubstituted(const text::LineStore& squad, int from, int to, std::string& name) const;
    std::string squadMemberNamed(const text::LineStore& squad, std::string_view text) const;
    void setScore(const std::string& home, const std::string& away);
    /// The commentary a line shows.
    std::string commentaryOf(std::string_view line) const;
    /// The minute a minute line shows.
    std::string minuteOf(std::string_view line) const;
    void appendEntry(Side side, EntryAdded::Kind kind, const std::string& text);
    /// A text of the report as it stands inside an entry (see text::isolatedPart).
    std::string part(std::string_view bytes) const;
    std::string_view currentLine() const;

    int cardsShown(Side side, Statistic statistic) const;

    void setTimer(Ticker ticker, bool enabled);
    /// A new interval for a pace; `fromSpeed`: the speed slider's.
    void setInterval(Ticker ticker, int interval, bool fromSpeed);
    void tell(const Event& event);
    /// Runs an operation that reads the report, explaining a list error as a report cut short.
    void reading(const std::function<void()>& operation);

    /// The views that hear a match: they follow no copy of it.
    struct Subscribers : std::vector<Subscriber*> {
        Subscribers() = default;
        Subscribers(const Subscribers&) : std::vector<Subscriber*>() {}
        Subscribers& operator=(const Subscribers&) { return *this; }
    };

    Setup setup_;
    Subscribers subscribers_;
    MatchState state_;
    LineFlags flags_;
    bool regularEndFound_ = false;
    bool shootoutMatch_ = false;
    int32_t shootoutStartLine_ = 0;
    ReportFormat format_;
    std::string reportPath_;
    text::LineStore report_{"Match Commentry"};
    text::LineStore teamNames_{"Team Names"};
    text::LineStore homeSquad_{"H Names"};
    text::LineStore awaySquad_{"A Names"};
    text::LineStore dictionary_;
    Board board_;
    Controls controls_;
    std::array<TimerState, TickerCount> timers_{};
    std::array<bool, TickerCount> intervalFromSpeed_{}; // the interval is the slider's
    int speed_ = NormalSpeed;
    std::optional<std::pair<std::string, std::string>> scoreOfPlay_;
    bool shootoutOver_ = false;
    bool waiting_ = false; // stopped until the play button is pressed ("Continue")
    bool atHalfTime_ = false;
    bool quiet_ = false;           // skipping: no flashes
    bool halfTimeShown_ = false;   // a half-time line has been presented in this replay
    bool shootoutStarted_ = false; // play has ended and the shoot-out begun
    bool shootoutPaused_ = false;  // the shoot-out's pace stopped until pauseShootout()
};

/// How many characters of a line holding a spare phrase are shown, from column 1, where the
/// format shows such lines whole.
inline constexpr int WholeLineLength = 100;

/// The score beside the first "-" of a line: the run of digits that ends just before it
/// (home) and the run that starts just after it (away); where no digit stands there, the one
/// character there, or nothing. nullopt when the line holds no "-".
std::optional<std::pair<std::string, std::string>> scoreAround(std::string_view line);

/// True when `name` stands in `text` as a whole word: with no letter, digit or "_" directly
/// beside it (a byte above 0x7F counts as a letter). An empty name stands nowhere.
bool namesAsWord(std::string_view text, std::string_view name);

/// A squad line's name: its first 14 characters up to their first space.
std::string SquadName(std::string_view squadLine);

/// The one rule by which a phrase list sets a flag: true when the line holds an entry before
/// the list's first empty entry, false when it holds none; a list whose first entry is empty
/// leaves the flag as it was.
void UpdateFlagFromList(std::string_view line, const TPhraseList& list, bool& flag);

/// The player a line names: the word around its first "_" (from the character before it to
/// the next space); empty when it has none.
std::string playerNamed(std::string_view line);

/// The name of a statistic, as a summary lists it.
const char* statisticName(int statistic);

} // namespace match
