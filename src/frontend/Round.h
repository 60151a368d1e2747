#pragma once

// A round at once: every report of a folder played side by side on one match clock, as a
// live conference on the radio follows a league's round. Standard C++ only; each front end
// (the round window, the terminal) shows the rows and passes the time and the keys on.
//
// The round's minute goes up by one at each step, a step every tick of the chosen speed.
// At each step every match presents, by its own rules (match::Match's ticks), the lines up
// to that minute: several at once where several fall in it, so that a goal at 23' in one
// match comes before a goal at 24' in another. Once every match has reached half time the
// round waits for one Continue; once every match's play is over, the shoot-outs go on kick
// by kick, one kick a step in each of them.

#include "frontend/Moments.h"
#include "match/Match.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

/// Where the round stands, as its play button shows it.
enum class RoundPhase { Ready, Running, Paused, HalfTime, Shootouts, ShootoutsPaused, Over };

/// A goal of the round, in the order the round showed them.
struct RoundGoal {
    size_t row;
    std::string minute; // the match's minute, as its board shows it
    std::string home, away;
};

/// One match of the round: its report, its match and what its row shows.
struct RoundRow {
    using Latest = RoundMoment::Kind;

    std::string path;
    std::unique_ptr<match::Match> match;
    /// Why the report could not be opened or played: the error box's text, message first,
    /// then its explanation after a blank line. The row shows nothing else then.
    std::optional<std::string> error;
    /// The latest goal, card or kick of the shoot-out, told once (frontend/Moments.h).
    RoundMoment latest;
    /// The score of the goals counted so far (a goal line that left it as it was is none).
    std::pair<std::string, std::string> counted{"0", "0"};
    /// The shoot-out's score after its last scored kick.
    std::optional<std::pair<std::string, std::string>> pens;
    /// The flash still to come: its steps, the first under way for flashElapsed ms.
    std::vector<match::Flash::Step> flash;
    int flashElapsed = 0;
    /// The operations the round has made of its match, presses and ticks, in the order a
    /// replay played through makes them (play::playThrough): the match stands as such a
    /// replay leaves it after as many steps. None once a skip in the shoot-outs has played it
    /// on by more than a tick.
    std::optional<int64_t> operations = 0;

    /// The colour the row flashes in now, if it flashes.
    std::optional<match::Colour> flashColour() const;
    /// Play is over (or the row failed); a shoot-out may follow.
    bool playOver() const;
    /// Nothing more will happen in this row.
    bool over() const;
    /// The match waits at half time.
    bool atHalfTime() const;
    /// The score of play, or the score so far; empty for a failed row.
    std::pair<std::string, std::string> score() const;
    /// The shoot-out's score, once it has begun: "0" and "0" until a kick is scored (the
    /// board holds the score of play until then).
    std::optional<std::pair<std::string, std::string>> shootoutScore() const;
    /// What the row's clock shows: the match's own minute while it plays ("" before
    /// kick-off), "HT", "pens" while its shoot-out waits or goes on, "FT" once all is over,
    /// "error".
    std::string status() const;
};

/// Turns a text of the report (bytes) into UTF-8, as a view shows it.
using ShownText = std::function<std::string(std::string_view)>;

/// The one form of a row's score, in every view: "2–1", and once its shoot-out has begun
/// "1–1 (11–10 pens)"; empty for a row that failed or has no report. UTF-8.
std::string scoreText(const RoundRow& row, const ShownText& shown);
/// The row's latest moment in words, UTF-8: "23' Goal: K_Lindqvist (NGR), 1–0",
/// "61' Yellow card: L_Prenduil (Brackenfold Town)", "Pens: T_Eze (ASH) misses, 3–3";
/// empty before any.
std::string latestText(const RoundRow& row, const ShownText& shown);

/// A report held in memory: its name (its path in every message) and its bytes.
struct ReportText {
    std::string name;
    std::string_view text;
};

class Round {
public:
    /// The round of `reports` (each opened at once; a report that fails to open stands as a
    /// row with its error).
    Round(const std::vector<std::string>& reports, const match::Setup& setup);
    /// The same for reports held in memory, each read from its text (which need not outlive
    /// the opening).
    Round(const std::vector<ReportText>& reports, const match::Setup& setup);
    ~Round();
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

    size_t size() const { return rows_.size(); }
    const RoundRow& row(size_t i) const { return *rows_[i]; }
    RoundPhase phase() const { return phase_; }
    /// The round's minute: 0 before kick-off.
    int minute() const { return minute_; }
    /// The round's clock as shown: "0'", "23'", "HT", "pens", "FT".
    std::string clockText() const;

    /// "Kick Off", "Pause" and "Continue" (also at half time and in the shoot-outs); nothing
    /// once the round is over.
    void pressPlay();
    bool canPlay() const;
    std::string playCaption() const;
    /// The speed slider, 0 (Very Slow) to match::SpeedCount - 1; read at the next step.
    void setSpeed(int position);
    int speed() const { return speed_; }
    /// Plays on at once, minute by minute, up to and including the next minute in which any
    /// match scores (its flash shown as in play); in the shoot-outs, every shoot-out up to
    /// its next kick. Stops at half time or the end of play on the way.
    void skipToNextGoal();
    bool canSkip() const;

    /// The time until something changes on its own (the next step, a flash's next colour);
    /// nullopt when nothing will until a key is pressed.
    std::optional<int> msToNext() const;
    /// `ms` pass: flashes move on, and every step that falls due is made.
    void elapse(int ms);
    /// The next step at once, whatever the time (for a benchmark or a test).
    void step();
    /// Plays the round to its end at once, Continue pressed at half time.
    void playToTheEnd();

    /// Every row's flash ends at once (for a recording that has noted them).
    void clearFlashes();

    /// The goals so far, in the order they were shown.
    const std::vector<RoundGoal>& goals() const { return goals_; }
    /// Counts every change a front end must draw: rows, clock, phase, flashes.
    uint64_t version() const { return version_; }

private:
    class Listener;

    void reserve(size_t count);
    void openRow(const std::string& path, const match::Setup& setup,
                 const std::function<void(match::Match&)>& open);
    /// Runs an operation of the row's match, counted; one that throws fails the row (false).
    bool operate(RoundRow& row, const std::function<void()>& operation);
    void stepPlay();
    void stepShootouts();
    void playRowTo(RoundRow& row, int minute);
    void fail(RoundRow& row);
    void settle();
    void heard(size_t index, const match::Event& event);
    void showFlash(size_t index, const std::vector<match::Flash::Step>& steps);

    std::vector<std::unique_ptr<RoundRow>> rows_;
    std::vector<std::unique_ptr<Listener>> listeners_;
    RoundPhase phase_ = RoundPhase::Ready;
    int minute_ = 0;
    int speed_ = match::NormalSpeed;
    int untilStep_ = 0;        // ms until the next step while the round runs
    bool flashesShown_ = true; // else they are held, one list a row
    std::vector<std::vector<match::Flash::Step>> held_;      // while a skip plays on
    std::vector<uint64_t> flashedAt_;                        // the step of each row's last flash
    std::vector<std::vector<match::Flash::Step>> goalFlash_; // a goal line's, until its goal
    std::vector<Moments> moments_;                           // each row's goals, cards and kicks
    uint64_t steps_ = 0;
    std::vector<RoundGoal> goals_;
    uint64_t version_ = 0;
};

/// The match a window takes over from the round: a copy of `reached`, at the same line with
/// the same board, paused there when play runs, so that the window shows it standing (a
/// shoot-out goes on). Nothing is read again. Nothing when `reached` holds no report.
std::unique_ptr<match::Match> catchUp(const match::Match& reached);

} // namespace frontend
