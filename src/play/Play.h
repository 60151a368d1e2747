#pragma once

// A match played: the match, the three timers that pace it on the front end's clock, its
// flashes stepped one colour at a time, an error turned into the text its box shows. Standard
// C++ only: the main window and the terminal are views that show what it tells them.

#include "frontend/Timers.h"
#include "match/Match.h"
#include "play/Voice.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace play {

/// What a view of a played match does for it. Every call comes in the middle of an operation;
/// `shown()` once the operation has returned, or failed.
class View {
public:
    virtual ~View() = default;
    /// An event of the match, before the play acts on it (the view may take in the board).
    virtual void heard(const match::Event& event) { (void)event; }
    /// The same event once the play has acted on it: its timers set, its flash shown.
    virtual void onEvent(const match::Event& event) { (void)event; }
    /// A step of a flash: the commentary in `colour`, drawn at once.
    virtual void showFlashStep(match::Colour colour) = 0;
    /// Waits `ms` while a flash step stands, taking no input; by default on the timers' clock.
    virtual void wait(frontend::Clock& clock, int ms) { clock.sleep(ms); }
    /// An operation failed (with Errors::Told): the text of its box, message first, then its
    /// explanation after a blank line.
    virtual void showError(const std::string& text) { (void)text; }
    /// An operation has returned or failed: the rest of what changed.
    virtual void shown() {}
};

/// What becomes of an error an operation raises.
enum class Errors {
    /// It is turned into the text of its box, which the view shows and Play::run returns.
    Told,
    /// It goes on to whoever called the operation (the window's dispatch shows it).
    PassedOn,
};

/// The timers' names ("Timer1" .. "Timer3"), numbers and the ticker each paces.
inline constexpr const char* TimerNames[match::TickerCount] = {"Timer1", "Timer2", "Timer3"};

class Play final : public match::Subscriber {
public:
    /// A play on `hub`'s clock. `timerEvents` leads the event names of the timers' ticks
    /// (`timerEvents` + "Timer1Timer"), as the hub's dispatch names them.
    Play(frontend::TimerHub& hub, View& view, const match::Setup& setup,
         Errors errors = Errors::Told, const std::string& timerEvents = "");
    ~Play() override;
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    match::Match& match() { return *match_; }
    const match::Match& match() const { return *match_; }
    /// Plays `match` from now on (a fresh one, or a copy of one that stands somewhere): the
    /// timers stand as its paces do, the commentary at rest. Returns the match played until
    /// now, for whoever else still shows it to leave before it goes.
    std::unique_ptr<match::Match> take(std::unique_ptr<match::Match> match);
    /// Plays a fresh match of the setup: nothing opened, every timer off.
    void restart();

    frontend::Timer& timer(match::Ticker ticker) { return *timers_[index(ticker)]; }
    const frontend::Timer& timer(match::Ticker ticker) const { return *timers_[index(ticker)]; }
    /// The colour the commentary stands in between flashes (or flashes in, during one).
    match::Colour commentaryColour() const { return commentary_; }
    /// Nothing more happens without the user: play and its shoot-out are over.
    bool over() const { return match_->phase() == match::Phase::Over; }

    /// Runs an operation of the match as a handler does: the view is told what it showed once
    /// it returns, or fails. With Errors::Told returns the text of the box an error raised.
    template <typename Operation> std::optional<std::string> run(Operation operation) {
        struct Shown {
            View& view;
            ~Shown() { view.shown(); }
        } shown{view_};
        if (errors_ == Errors::PassedOn) {
            operation();
            return std::nullopt;
        }
        try {
            operation();
        } catch (const std::exception&) {
            std::string text = errorText();
            view_.showError(text);
            return text;
        }
        return std::nullopt;
    }
    std::optional<std::string> open(const std::string& path);
    std::optional<std::string> pressPlay();
    std::optional<std::string> tick(match::Ticker ticker);
    std::optional<std::string> skipToNextGoal();
    /// Space in the shoot-out: pauses it, or lets it go on (match::Match::pauseShootout).
    void pauseShootout();

    /// The voice the replay waits for at Normal and slower (play/Voice.h); none: it never
    /// waits. A tick that falls due while the voice speaks is held: its timer stands until the
    /// voice falls quiet, then counts its interval afresh. A pause hushes the voice (what is
    /// being said is finished); another report, or another match taken, silences it.
    void setVoice(Voice* voice);
    /// A tick waits for the voice: the timer of its pace stands.
    std::optional<match::Ticker> held() const { return held_; }

    void onEvent(const match::Event& event) override;

private:
    static size_t index(match::Ticker ticker) { return static_cast<size_t>(ticker); }
    static std::string errorText();
    void showTimers();
    bool holds() const;
    void release();
    void silence();
    void hushIfPaused();

    frontend::TimerHub& hub_;
    View& view_;
    match::Setup setup_;
    Errors errors_;
    std::unique_ptr<match::Match> match_;
    std::array<std::unique_ptr<frontend::Timer>, match::TickerCount> timers_;
    match::Colour commentary_ = match::Silver;
    Voice* voice_ = nullptr;
    std::optional<match::Ticker> held_;
};

} // namespace play
