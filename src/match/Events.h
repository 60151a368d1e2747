#pragma once

// What the match tells its views, in the order it happens. An event carries what a view needs
// to show it and nothing drawn: no widget, no font, no position. A view that wants the whole
// picture at a moment reads the match's Board (match/Match.h) as the event arrives.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace match {

/// A colour the commentary is drawn in, as red, green and blue.
struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour&) const = default;
};
inline constexpr Colour Silver{192, 192, 192}; // the commentary at rest
inline constexpr Colour Yellow{255, 255, 0};
inline constexpr Colour Red{255, 0, 0};

enum class Side { Home, Away };

/// The three paces of the replay: play of a match decided in play, play of a match that goes
/// to penalties, and the shoot-out. The main window runs each on a timer of its own.
enum class Ticker { Play, PlayToPenalties, Shootout };
inline constexpr int TickerCount = 3;

/// The commentary shows a line of the report (or of the shoot-out), with the minute on show.
struct LineShown {
    std::string text;
    std::string minute;
};

/// The minute changed; shown at once.
struct MinuteShown {
    std::string minute;
};

/// The half-time line: the commentary reads "Half time whistle", the minute "45", and play
/// waits for "Continue".
struct HalfTime {
    std::string caption;
    std::string minute;
};

/// The commentary changes colour step by step; each step is drawn at once and lasts `ms` on
/// the program's clock, which nothing else uses meanwhile. Then it takes `rest`, drawn at the
/// next ordinary repaint.
struct Flash {
    enum Kind { Goal, YellowCard, RedCard };
    struct Step {
        Colour colour;
        int ms;
    };
    Kind kind;
    std::vector<Step> steps;
    Colour rest = Silver;
};

/// A booking or a sending-off, just before its flash.
struct Card {
    Colour colour;
};

/// A goal line: the score read after it (unchanged when no score line followed).
/// `scoreChanged` is false for a goal line that left the score as it was (a goal ruled out):
/// it flashes as any goal line does, but counts as no goal.
struct Goal {
    std::string home;
    std::string away;
    bool scoreRead = false;
    bool scoreChanged = false;
};

/// An entry added to a side's list: a scorer, or a substitution "on->off", each with its minute.
struct EntryAdded {
    enum Kind { Scorer, Substitution };
    Kind kind;
    Side side;
    std::string entry; // "K_Lindqvist (11)"
};

/// Play is over: the full-time caption, minute "90", and the score of play.
struct PlayEnded {
    std::string caption;
    std::string minute;
    std::string home;
    std::string away;
    bool toPenalties = false;
};

/// One line of the shoot-out; a scored kick carries the shoot-out score read after it.
struct ShootoutKick {
    std::string text;
    std::string taker; // the player named around the line's first "_", or empty
    bool scored = false;
    std::string home;
    std::string away;
};

/// The shoot-out is over, at its end phrase or at the report's last line.
struct ShootoutEnded {
    std::string home;
    std::string away;
};

/// A pace started, stopped or changed its interval (in ms).
struct TimerChanged {
    Ticker ticker;
    bool enabled;
    int interval;
    /// The interval is the speed slider's, read by a tick of the pace; false for one the pace
    /// was given otherwise (its first).
    bool fromSpeed = false;
};

/// A report was opened: its teams, header fields and footer are on the board.
struct ReportOpened {};

/// An operation failed; the error goes on to whoever called the operation.
struct ErrorRaised {
    std::string message;
    std::string explanation;
};

using Event =
    std::variant<ReportOpened, LineShown, MinuteShown, HalfTime, Flash, Card, Goal, EntryAdded,
                 PlayEnded, ShootoutKick, ShootoutEnded, TimerChanged, ErrorRaised>;

/// Hears a match's events. The board (Match::board()) already holds what an event reports.
class Subscriber {
public:
    virtual ~Subscriber() = default;
    virtual void onEvent(const Event& event) = 0;
};

} // namespace match
