/*
 * Replays one report through the match engine and keeps what it tells as a list of steps. `record`
 * opens the match with a Recorder already subscribed, copies the opening state, then lets
 * playToTheEnd run each operation inside Recorder::step. While an operation runs, the match calls
 * onEvent, which files the event under the step that step_ points to. The recorder remembers the
 * board and controls as last seen, so a step holds only what changed.
 */
#include "page/Recorder.h"

#include "play/PlayThrough.h"
#include "text/Bytes.h"
#include "text/Exceptions.h"

#include <cstdint>

namespace html {

namespace {

/// Hears the match and files each event under the operation being done.
class Recorder final : public match::Subscriber {
public:
    Recorder(match::Match& match, Recording& recording)
        : match_(match), r_(recording), commentator_([this](std::string_view bytes) {
              // Asked anew at each call, because the recorder is made before the report is opened.
              return text::shownText(bytes, match_.reportLines().encoding());
          }) {
        match_.subscribe(this);
    }
    ~Recorder() override { match_.unsubscribe(this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// The match as opened: what later changes are measured from.
    void opened() {
        board_ = match_.board();
        controls_ = match_.controls();
    }

    /// Runs one operation of the match as a step of the recording.
    template <typename Operation>
    void step(Step::Operation operation, match::Ticker ticker, Operation run) {
        Step made;
        made.operation = operation;
        made.ticker = ticker;
        r_.steps.push_back(std::move(made));
        // Adding a step may move the others in memory, so this pointer lasts only until the next
        // push_back, which comes after step_ is null again.
        step_ = &r_.steps.back();
        run();
        take(commentator_.done(match_));
        // Each event has already taken its own board changes, so this holds only what changed
        // after the last one.
        step_->board = boardChange();
        const match::Controls& now = match_.controls();
        if (now.openEnabled != controls_.openEnabled || now.playEnabled != controls_.playEnabled ||
            now.playCaption != controls_.playCaption || now.statsEnabled != controls_.statsEnabled)
            step_->controls = now;
        controls_ = now;
        // A tick of the shoot-out's pace gets no minute, even if the board still shows one.
        if (operation == Step::PressPlay || ticker != match::Ticker::Shootout)
            step_->minute = minuteNumber(board_.minute);
        step_ = nullptr;
    }

    void onEvent(const match::Event& event) override {
        // What is heard while the report opens belongs to no step; `record` reads that state from
        // the match itself.
        if (!step_)
            return;
        if (std::holds_alternative<match::ErrorRaised>(event))
            return; // the error goes on to the caller, which notes it
        const auto* timer = std::get_if<match::TimerChanged>(&event);
        step_->events.push_back({event, boardChange(), timer && timer->fromSpeed});
        take(commentator_.heard(match_, event));
    }

private:
    void take(std::vector<frontend::Utterance> said) {
        for (frontend::Utterance& u : said)
            step_->said.push_back(std::move(u));
    }

    // Compares with board_ and moves it on, so a change is told once: a text going from "0" to "1"
    // is in this call's result and not in the next. One that changes and changes back between two
    // calls is not told.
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
    frontend::Commentator commentator_;
};

// "Kick Off", every tick of the pace that runs, "Continue" at every stop, until play and the
// shoot-out are over: as the summary replays a report.
void playToTheEnd(match::Match& match, Recorder& recorder, Recording& r, const Progress& progress) {
    constexpr size_t ToldEvery = 8192; // steps
    const size_t lines = static_cast<size_t>(match.reportLines().count());
    r.error = play::playThrough(match, [&](const play::PlayStep& s, const auto& run) {
        recorder.step(s.operation == play::PlayStep::PressPlay ? Step::PressPlay : Step::Tick,
                      s.ticker, run);
        // Told at 8192 steps, 16384 and so on; a shorter replay is never told of.
        if (progress && r.steps.size() % ToldEvery == 0)
            progress(r.steps.size(), lines);
    });
    frontend::noteEnd(r, match);
}

} // namespace

// Leading spaces are skipped and reading stops at the first character that is no digit: " 45+2"
// gives 45.
std::optional<int> minuteNumber(std::string_view minute) {
    size_t i = minute.find_first_not_of(' ');
    if (i == std::string_view::npos || minute[i] < '0' || minute[i] > '9')
        return std::nullopt;
    int number = 0;
    // The limit is tested before each digit, so the result never exceeds 999999 and cannot
    // overflow: "1234567" gives 123456.
    for (; i < minute.size() && minute[i] >= '0' && minute[i] <= '9' && number < 100000; ++i)
        number = number * 10 + (minute[i] - '0');
    return number;
}

namespace {

/// Opens the report by `open(match)` and replays it to its end.
template <typename Open>
Recording record(const std::string& path, const match::Setup& setup, Open open,
                 const Progress& progress = {}) {
    Recording r;
    r.file = path;
    match::Match match(setup);
    // Declared after the match, so it is destroyed first and unsubscribes from a match that still
    // exists.
    Recorder recorder(match, r);
    try {
        open(match);
    } catch (...) {
        r.error = text::currentExceptionText();
    }
    // Runs after a failed opening too; an error then ends the recording with no steps.
    frontend::noteOpened(r, match);
    if (r.error)
        return r;
    r.board = match.board();
    r.controls = match.controls();
    for (int i = 0; i < match::TickerCount; ++i)
        r.timers[size_t(i)] = match.timer(static_cast<match::Ticker>(i));
    r.speed = match.speed();
    recorder.opened();
    try {
        playToTheEnd(match, recorder, r, progress);
    } catch (...) { // its memory ran out
        // The steps recorded before the exception stay in the recording.
        r.error = text::currentExceptionText();
    }
    return r;
}

} // namespace

Recording recordMatch(const std::string& path, const match::Setup& setup) {
    return record(path, setup, [&](match::Match& match) { match.openReport(path); });
}

Recording recordMatchText(std::string_view text, const std::string& name, const match::Setup& setup,
                          const Progress& progress) {
    return record(
        name, setup, [&](match::Match& match) { match.openReportText(text, name); }, progress);
}

} // namespace html
