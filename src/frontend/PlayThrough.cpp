#include "frontend/PlayThrough.h"

#include "text/Exceptions.h"

namespace frontend {

namespace {

/// The time a replay takes on the window's clock: each tick waits its pace's interval, and
/// each flash its steps.
class PlayingTime final : public match::Subscriber {
public:
    explicit PlayingTime(match::Match& match) : match_(match) { match_.subscribe(this); }
    ~PlayingTime() override { match_.unsubscribe(this); }
    PlayingTime(const PlayingTime&) = delete;
    PlayingTime& operator=(const PlayingTime&) = delete;

    void onEvent(const match::Event& event) override {
        if (const auto* flash = std::get_if<match::Flash>(&event))
            for (const match::Flash::Step& step : flash->steps)
                ms_ += step.ms;
    }
    /// Waits a tick's interval; false once the replay has taken longer than its limit.
    bool wait(int interval) { return (ms_ += interval) <= ReplayLimitMs; }

private:
    match::Match& match_;
    int64_t ms_ = 0;
};

} // namespace

std::optional<std::string> playThrough(match::Match& match, const StepRunner& runner) {
    PlayingTime time(match);
    const auto step = [&](const PlayStep& s, const std::function<void()>& run) {
        if (runner)
            runner(s, run);
        else
            run();
    };
    try {
        while (match.controls().playEnabled) {
            step({PlayStep::PressPlay, match::Ticker::Play}, [&] { match.pressPlay(); });
            while (const std::optional<match::Ticker> ticker = match.runningTicker()) {
                if (!time.wait(match.timer(*ticker).interval))
                    return "the replay did not end within 24 hours of virtual time";
                step({PlayStep::Tick, *ticker}, [&] { match.tick(*ticker); });
            }
        }
    } catch (...) {
        return text::currentExceptionText();
    }
    if (!match.scoreOfPlay())
        return "the replay stopped before the end of play";
    return std::nullopt;
}

} // namespace frontend
