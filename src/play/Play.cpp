/*
 * Runs a match from its timers and passes what happens on to a view. Operations go through run(),
 * and the events the match raises meanwhile arrive in onEvent(), which sets the timers and steps
 * through flashes. A tick that falls due while the voice holds the pace is put off: held_ names
 * its ticker and the timer is switched off until release() starts it again.
 */
#include "play/Play.h"

#include "text/Exceptions.h"

#include <utility>

namespace play {

Play::Play(frontend::TimerHub& hub, View& view, const match::Setup& setup, Errors errors,
           const std::string& timerEvents)
    : hub_(hub), view_(view), setup_(setup), errors_(errors),
      match_(std::make_unique<match::Match>(setup_)) {
    // Ticker 0 gets the name "Timer1", the number 1 and, with an empty timerEvents, the handler
    // name "Timer1Timer".
    for (int i = 0; i < match::TickerCount; ++i) {
        const auto ticker = static_cast<match::Ticker>(i);
        timers_[static_cast<size_t>(i)] =
            std::make_unique<frontend::Timer>(hub, TimerNames[i], i + 1);
        timers_[static_cast<size_t>(i)]->setHandler(timerEvents + TimerNames[i] + "Timer",
                                                    [this, ticker] { tick(ticker); });
    }
    match_->subscribe(this);
}

Play::~Play() {
    // The voice isn't owned here and its callback captures this, so it is detached first.
    setVoice(nullptr);
    match_->unsubscribe(this);
}

void Play::setVoice(Voice* voice) {
    if (voice_)
        voice_->whenQuiet({});
    // A tick held for the old voice would otherwise wait for a callback that no longer comes.
    release();
    voice_ = voice;
    if (voice_)
        voice_->whenQuiet([this] { release(); });
}

bool Play::holds() const {
    return voice_ && voice_->speaking() && everythingSaidAt(match_->speed());
}

// The held pace goes on: its next tick one interval from now, as after a pause.
void Play::release() {
    if (!held_)
        return;
    const match::Ticker ticker = *held_;
    held_.reset();
    // The match decides whether the pace still runs; after take() this is already the new match,
    // which may have it off.
    if (match_->timer(ticker).enabled)
        timers_[index(ticker)]->setEnabled(true);
}

// A pause lets the voice finish what it is saying, and no more.
void Play::hushIfPaused() {
    if (voice_ && match_->phase() == match::Phase::Paused)
        voice_->hush();
}

void Play::silence() {
    if (voice_)
        voice_->silence();
    release();
}

std::unique_ptr<match::Match> Play::take(std::unique_ptr<match::Match> match) {
    match_->unsubscribe(this);
    // The parameter now holds the previous match, which is returned to the caller.
    std::swap(match_, match);
    match_->subscribe(this);
    commentary_ = match::Silver;
    silence();
    held_.reset();
    // Comes last, so that it overrides any timer release() has just switched on.
    showTimers();
    return match;
}

void Play::restart() {
    take(std::make_unique<match::Match>(setup_));
}

void Play::showTimers() {
    for (int i = 0; i < match::TickerCount; ++i) {
        const match::TimerState& state = match_->timer(static_cast<match::Ticker>(i));
        frontend::Timer& timer = *timers_[static_cast<size_t>(i)];
        timer.setEnabled(false);
        timer.setInterval(state.interval);
        timer.setEnabled(state.enabled);
    }
}

std::optional<std::string> Play::open(const std::string& path) {
    silence();
    return run([&] { match_->openReport(path); });
}

std::optional<std::string> Play::pressPlay() {
    return run([this] {
        match_->pressPlay();
        hushIfPaused();
    });
}

std::optional<std::string> Play::tick(match::Ticker ticker) {
    if (holds()) {
        held_ = ticker;
        // The match doesn't see this tick. Only its ticker is remembered, so the match next ticks
        // one full interval after the release.
        timers_[index(ticker)]->setEnabled(false);
        return std::nullopt;
    }
    return run([this, ticker] { match_->tick(ticker); });
}

void Play::pauseShootout() {
    // Called outside run(), so the view gets no shown() and an exception reaches the caller even
    // with Errors::Told.
    match_->pauseShootout();
    hushIfPaused();
}

// The lines passed over go unsaid: what is being said is finished, then the goal is said.
std::optional<std::string> Play::skipToNextGoal() {
    if (!voice_)
        return run([this] { match_->skipToNextGoal(); });
    voice_->hush();
    voice_->highlightsOnly(true);
    // The destructor lifts the restriction even when run() lets an exception through.
    struct Again {
        Voice* voice;
        ~Again() { voice->highlightsOnly(false); }
    } again{voice_};
    return run([this] { match_->skipToNextGoal(); });
}

std::string Play::errorText() {
    return text::currentExceptionText();
}

void Play::onEvent(const match::Event& event) {
    view_.heard(event);
    if (const auto* t = std::get_if<match::TimerChanged>(&event)) {
        frontend::Timer& timer = *timers_[index(t->ticker)];
        timer.setInterval(t->interval);
        timer.setEnabled(t->enabled);
        if (held_ == t->ticker)
            held_.reset(); // the pace starts or stops afresh
    } else if (const auto* flash = std::get_if<match::Flash>(&event)) {
        // Nothing else runs while the commentary flashes.
        for (const match::Flash::Step& step : flash->steps) {
            commentary_ = step.colour;
            view_.showFlashStep(step.colour);
            view_.wait(hub_.clock(), step.ms);
        }
        commentary_ = flash->rest;
    }
    view_.onEvent(event);
}

} // namespace play
