#pragma once

#include "frontend/BoardFields.h"
#include "frontend/Outcome.h"
#include "frontend/Radio.h"
#include "match/Match.h"
#include "text/Bytes.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A match replayed to its end by the engine, with everything it told on the way: the
// events of each operation, what each changed on the board, the controls after it. A web
// page plays this back; it decides nothing itself.
namespace html {

/// The board's texts that changed, as (index in BoardFields, new text).
using BoardChange = std::vector<std::pair<size_t, std::string>>;

struct RecordedEvent {
    match::Event event;
    /// What the board changed since the event before: what it held as this one arrived.
    BoardChange board;
    /// A TimerChanged whose pace has an interval the speed slider set.
    bool intervalFromSpeed = false;
};

/// One operation of the match, as the user or a pace did it.
struct Step {
    enum Operation { PressPlay, Tick };
    Operation operation = PressPlay;
    match::Ticker ticker = match::Ticker::Play; // a tick's pace
    std::vector<RecordedEvent> events;
    BoardChange board;                       // changed after the last event
    std::optional<match::Controls> controls; // when they changed
    /// The number of the minute on show after the step, while play lasts; none in the
    /// shoot-out and before any minute is shown.
    std::optional<int> minute;
    /// What a commentator says of the step, for a page that speaks it (frontend/Radio.h).
    std::vector<frontend::Utterance> said;
};

/// A match's outcome (its file, format, error, teams, scores, statistics, how it ended), with
/// everything the replay told on the way to it.
struct Recording : frontend::Outcome {
    // The match as opened.
    match::Board board;
    match::Controls controls;
    std::array<match::TimerState, match::TickerCount> timers{};
    int speed = match::NormalSpeed;

    std::vector<Step> steps;
};

/// Opens the report and replays it to its end: "Kick Off", every tick of whichever pace
/// runs, "Continue" at every stop, until play is over and no pace runs; then the statistics.
/// An error ends the recording with the error noted.
Recording recordMatch(const std::string& path, const match::Setup& setup);
/// Told now and then how far a replay has come: the steps done, and the report's lines (a
/// whole replay takes about as many steps).
using Progress = std::function<void(size_t steps, size_t lines)>;
/// The same for a report held in memory; `name` stands for its path in every message.
Recording recordMatchText(std::string_view text, const std::string& name, const match::Setup& setup,
                          const Progress& progress = {});

/// The leading number of a minute as shown ("  7" is 7); none when it starts with none.
std::optional<int> minuteNumber(std::string_view minute);

} // namespace html
