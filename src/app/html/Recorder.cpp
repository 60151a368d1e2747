#include "app/html/Recorder.h"

#include "platform/Exceptions.h"

#include <cstdint>

namespace html {

namespace {

/// Hears the match and files each event under the operation being done.
class Recorder final : public match::Subscriber {
public:
    Recorder(match::Match& match, Recording& recording) : match_(match), r_(recording) {
        match_.subscribe(this);
    }
    ~Recorder() override { match_.unsubscribe(this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// The match as opened: what later changes are measured from.
    void opened() {
        board_ = match_.board();
        controls_ = match_.controls();
        for (int i = 0; i < match::TickerCount; ++i)
            timers_[size_t(i)] = match_.timer(static_cast<match::Ticker>(i));
    }

    /// Runs one operation of the match as a step of the recording.
    template <typename Operation>
    void step(Step::Operation operation, match::Ticker ticker, Operation run) {
        r_.steps.push_back(Step{operation, ticker, {}, {}, {}, {}});
        step_ = &r_.steps.back();
        run();
        step_->board = boardChange();
        const match::Controls& now = match_.controls();
        if (now.openEnabled != controls_.openEnabled || now.playEnabled != controls_.playEnabled ||
            now.playCaption != controls_.playCaption || now.statsEnabled != controls_.statsEnabled)
            step_->controls = now;
        controls_ = now;
        if (operation == Step::PressPlay || ticker != match::Ticker::Shootout)
            step_->minute = minuteNumber(board_.minute);
        step_ = nullptr;
    }

    /// The window's time the replay has taken: every flash, and the ticks' waits, this one's
    /// `interval` with them.
    int64_t playingTime(int interval) { return playingMs_ += interval; }

    void onEvent(const match::Event& event) override {
        if (const auto* flash = std::get_if<match::Flash>(&event))
            for (const match::Flash::Step& s : flash->steps)
                playingMs_ += s.ms;
        if (!step_)
            return;
        if (std::holds_alternative<match::ErrorRaised>(event))
            return; // the error goes on to the caller, which notes it
        RecordedEvent recorded{event, boardChange(), false};
        if (const auto* timer = std::get_if<match::TimerChanged>(&event)) {
            const size_t t = static_cast<size_t>(timer->ticker);
            // A pace switched on or off keeps its interval; one that keeps its state got a
            // new interval, which only the slider's speed sets.
            if (timer->enabled == timers_[t].enabled)
                fromSpeed_[t] = timer->interval == match::TickIntervals[match_.speed()];
            timers_[t] = {timer->enabled, timer->interval};
            recorded.intervalFromSpeed = fromSpeed_[t];
        }
        step_->events.push_back(std::move(recorded));
    }

private:
    BoardChange boardChange() {
        BoardChange change;
        const match::Board& now = match_.board();
        for (size_t i = 0; i < std::size(BoardFields); ++i) {
            const auto text = BoardFields[i].text;
            if (now.*text != board_.*text) {
                change.emplace_back(i, now.*text);
                board_.*text = now.*text;
            }
        }
        return change;
    }

    match::Match& match_;
    Recording& r_;
    Step* step_ = nullptr;
    match::Board board_;
    match::Controls controls_;
    std::array<match::TimerState, match::TickerCount> timers_{};
    std::array<bool, match::TickerCount> fromSpeed_{};
    int64_t playingMs_ = 0;
};

/// The speed slider's two positions the recording moves between, so that every tick that
/// reads the slider shows it with a new interval (the page then uses its own slider's).
constexpr int RecordingSpeeds[2] = {match::NormalSpeed, match::NormalSpeed + 1};

/// A replay that has not ended within a day of the window's time never will (as the summary).
constexpr int64_t ReplayLimitMs = 24LL * 60 * 60 * 1000;

// "Kick Off", every tick of the pace that runs, "Continue" at every stop, until play and the
// shoot-out are over: as the summary replays a report.
void playToTheEnd(match::Match& match, Recorder& recorder, Recording& r) {
    int parity = 0;
    while (match.controls().playEnabled) {
        recorder.step(Step::PressPlay, match::Ticker::Play, [&] { match.pressPlay(); });
        while (const std::optional<match::Ticker> ticker = match.runningTicker()) {
            if (recorder.playingTime(match.timer(*ticker).interval) > ReplayLimitMs) {
                r.error = "the replay did not end within 24 hours of virtual time";
                return;
            }
            parity ^= 1;
            match.setSpeed(RecordingSpeeds[parity]);
            recorder.step(Step::Tick, *ticker, [&] { match.tick(*ticker); });
        }
    }
    match.setSpeed(r.speed);
    if (!match.scoreOfPlay()) {
        r.error = "the replay stopped before the end of play";
        return;
    }
    r.scoreOfPlay = match.scoreOfPlay();
    if (match.shootoutMatch())
        r.shootout.emplace(match.board().homeGoals, match.board().awayGoals);
    r.finalScore = match.finalScore();
    r.statistics = match.statistics();
}

} // namespace

std::optional<int> minuteNumber(std::string_view minute) {
    size_t i = minute.find_first_not_of(' ');
    if (i == std::string_view::npos || minute[i] < '0' || minute[i] > '9')
        return std::nullopt;
    int number = 0;
    for (; i < minute.size() && minute[i] >= '0' && minute[i] <= '9' && number < 100000; ++i)
        number = number * 10 + (minute[i] - '0');
    return number;
}

Recording recordMatch(const std::string& path, const match::Setup& setup) {
    Recording r;
    r.file = path;
    match::Match match(setup);
    Recorder recorder(match, r);
    try {
        match.openReport(path);
    } catch (...) {
        r.layout = match.format().name;
        r.error = platform::currentExceptionText();
        return r;
    }
    r.layout = match.format().name;
    r.opened = true;
    r.encoding = match.reportLines().encoding();
    r.board = match.board();
    r.controls = match.controls();
    for (int i = 0; i < match::TickerCount; ++i)
        r.timers[size_t(i)] = match.timer(static_cast<match::Ticker>(i));
    r.speed = match.speed();
    recorder.opened();
    try {
        playToTheEnd(match, recorder, r);
    } catch (...) {
        r.error = platform::currentExceptionText();
    }
    return r;
}

} // namespace html
