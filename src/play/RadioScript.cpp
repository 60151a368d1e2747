/*
 * Plays a report on a virtual clock and collects what the commentator says on the way. The play
 * reports its events to a listener, which passes them to the commentator and moves the returned
 * utterances into the script. Clock, hub, listener and play are tied together by reference, so the
 * order in which they are built matters.
 */
#include "play/RadioScript.h"

#include "frontend/Timers.h"
#include "play/Play.h"
#include "play/PlayThrough.h"
#include "text/Bytes.h"

namespace play {

namespace {

/// Hears the played match for the commentator, on the play's clock.
class Listener final : public View {
public:
    Listener(const frontend::Clock& clock, RadioScript& script)
        : commentator_([this](std::string_view bytes) { return shown(bytes); }, &clock),
          script_(script) {}

    // Must come before the first event: the play needs its view when constructed, so the listener
    // exists first, and heard() uses the pointer unchecked while shown() tolerates null.
    void attach(const Play& play) { play_ = &play; }

    void heard(const match::Event& event) override {
        take(commentator_.heard(play_->match(), event));
    }
    void showFlashStep(match::Colour) override {}
    void shown() override {
        if (play_)
            take(commentator_.done(play_->match()));
    }

private:
    std::string shown(std::string_view bytes) const {
        return text::shownText(bytes, play_->match().reportLines().encoding());
    }
    void take(std::vector<frontend::Utterance> said) {
        for (frontend::Utterance& u : said)
            script_.said.push_back(std::move(u));
    }

    frontend::Commentator commentator_;
    RadioScript& script_;
    const Play* play_ = nullptr;
};

/// The longest a step of a replay can take on the clock: the slowest tick and a goal's flash.
constexpr int64_t LongestStepMs = 2500 + 1500;

} // namespace

RadioScript radioScript(const std::string& path, const match::Setup& setup, int speed) {
    RadioScript script;
    frontend::VirtualClock clock;
    frontend::TimerHub hub(clock);
    frontend::VirtualTime time(clock, hub);
    Listener listener(clock, script);
    Play play(hub, listener, setup);
    listener.attach(play);
    if ((script.error = play.open(path)))
        return script;
    play.match().setSpeed(speed);
    const int64_t steps = replayStepLimit(play.match().reportLines().count());
    int64_t presses = 0;
    // "Kick Off", the paces on the clock until they stop, "Continue" at every stop.
    while (play.match().controls().playEnabled && presses++ < steps) {
        if ((script.error = play.pressPlay()))
            return script;
        // The bound grows with the report: 90 lines give 1360 steps of 4000 ms, 5,440,000 ms for
        // each press.
        if (!time.runUntilIdle(steps * LongestStepMs)) {
            script.error = "The replay did not end";
            return script;
        }
    }
    if (!play.match().scoreOfPlay())
        script.error = "the replay stopped before the end of play";
    // Reached even when the score is missing, so that error still comes with an end time; the
    // earlier returns leave endMs at 0 but keep what was said.
    script.endMs = clock.now();
    return script;
}

// Negative times read as zero. For 754500 ms: 754500 / 60000 = 12 minutes, 754 % 60 = 34 seconds
// and 500 ms remain, giving "12:34.500".
std::string clockText(int64_t ms) {
    if (ms < 0)
        ms = 0;
    const int64_t minutes = ms / 60000;
    const int64_t seconds = ms / 1000 % 60;
    const int64_t millis = ms % 1000;
    std::string text = (minutes < 10 ? "0" : "") + std::to_string(minutes) + ":";
    text += (seconds < 10 ? "0" : "") + std::to_string(seconds) + ".";
    // Two separate zeros pad to three digits: 7 becomes "007", 45 becomes "045".
    text +=
        (millis < 100 ? "0" : "") + std::string(millis < 10 ? "0" : "") + std::to_string(millis);
    return text;
}

} // namespace play
