// A round at once: the rows, the one clock, half time, the shoot-outs and the flashes.
#include "frontend/Round.h"

#include "text/Bytes.h"
#include "text/Exceptions.h"

#include <algorithm>

namespace frontend {

namespace {

/// The most lines one match presents in one step. A report whose minutes are no numbers
/// would otherwise come whole in the first step; a real minute holds a handful of lines.
constexpr int MaxLinesPerStep = 20;
/// A minute beyond this is no clock's (a typing slip in a report): its line comes at once
/// rather than the round waiting for it.
constexpr int LatestMinute = 150;
/// The first step comes a second after "Kick Off", as the main window's first tick does.
constexpr int FirstStepMs = 1000;
/// The round's clock after half time: the second half starts from here.
constexpr int HalfTimeMinute = 45;

std::string shownMinute(const match::Match& m) {
    return std::string(text::trimSpaces(m.board().minute));
}

} // namespace

// Rows.

std::optional<match::Colour> RoundRow::flashColour() const {
    if (flash.empty())
        return std::nullopt;
    return flash.front().colour;
}

bool RoundRow::playOver() const {
    return error || match->scoreOfPlay().has_value();
}

bool RoundRow::over() const {
    return error || match->phase() == match::Phase::Over;
}

bool RoundRow::atHalfTime() const {
    return !error && match->phase() == match::Phase::HalfTime;
}

std::pair<std::string, std::string> RoundRow::score() const {
    if (error)
        return {};
    if (const auto& play = match->scoreOfPlay())
        return *play;
    return {match->board().homeGoals, match->board().awayGoals};
}

std::optional<std::pair<std::string, std::string>> RoundRow::shootoutScore() const {
    if (error || !match->shootoutStarted())
        return std::nullopt;
    return pens ? *pens : std::pair<std::string, std::string>{"0", "0"};
}

std::string RoundRow::status() const {
    if (error)
        return "error";
    switch (match->phase()) {
    case match::Phase::NoReport:
    case match::Phase::Ready:
        return "";
    case match::Phase::HalfTime:
        return "HT";
    case match::Phase::Shootout:
        return "pens";
    case match::Phase::Over:
        return "FT";
    case match::Phase::Running:
    case match::Phase::Paused:
        break;
    }
    const std::string minute = shownMinute(*match);
    return minute.empty() ? std::string() : minute + "'";
}

std::string scoreText(const RoundRow& row, const ShownText& shown) {
    if (row.error || row.match->phase() == match::Phase::NoReport)
        return {};
    return match::scoreText(row.score(), row.shootoutScore(), shown);
}

std::string latestText(const RoundRow& row, const ShownText& shown) {
    const RoundMoment& moment = row.latest;
    if (row.error || moment.kind == RoundMoment::Kind::None)
        return {};
    const match::Board& board = row.match->board();
    // A name inside the row's sentence keeps its directions to itself (a scorer's, taken
    // from his entry, stands isolated already).
    const auto name = [&](const std::string& bytes) {
        const std::string text = shown(bytes);
        const bool isolated = text.rfind("\u2068", 0) == 0 && text.size() >= 6 &&
                              text.compare(text.size() - 3, 3, "\u2069") == 0;
        return isolated ? text : text::isolatedPart(text, text::TextEncoding::Utf8);
    };
    const std::string team =
        !moment.side ? ""
                     : name(*moment.side == match::Side::Home ? board.homeName : board.awayName);
    const std::string who =
        moment.player.empty() ? "" : name(moment.player) + (team.empty() ? "" : " (" + team + ")");
    // "Goal: K_Lindqvist (NGR)", "Goal for NGR", "Goal".
    const auto what = [&](const char* name) {
        return std::string(name) + (!who.empty()    ? ": " + who
                                    : !team.empty() ? " for " + team
                                                    : "");
    };
    const std::string minute = moment.minute.empty() ? "" : shown(moment.minute) + "' ";
    const std::string score = match::scoreText({moment.home, moment.away}, std::nullopt, shown);
    switch (moment.kind) {
    case RoundMoment::Kind::Goal:
        return minute + what("Goal") + ", " + score;
    case RoundMoment::Kind::YellowCard:
        return minute + what("Yellow card");
    case RoundMoment::Kind::RedCard:
        return minute + what("Red card");
    case RoundMoment::Kind::KickScored:
        return "Pens: " + (who.empty() ? std::string("a kick scored") : who + " scores") + ", " +
               score;
    case RoundMoment::Kind::KickMissed:
        return "Pens: " + (who.empty() ? std::string("a kick missed") : who + " misses") + ", " +
               score;
    case RoundMoment::Kind::None:
        break;
    }
    return {};
}

// Hears one row's match.
class Round::Listener final : public match::Subscriber {
public:
    Listener(Round& round, size_t index) : round_(round), index_(index) {}
    void onEvent(const match::Event& event) override { round_.heard(index_, event); }

private:
    Round& round_;
    size_t index_;
};

Round::Round(const std::vector<std::string>& reports, const match::Setup& setup) {
    reserve(reports.size());
    for (const std::string& path : reports)
        openRow(path, setup, [&path](match::Match& m) { m.openReport(path); });
}

Round::Round(const std::vector<ReportText>& reports, const match::Setup& setup) {
    reserve(reports.size());
    for (const ReportText& report : reports)
        openRow(report.name, setup,
                [&report](match::Match& m) { m.openReportText(report.text, report.name); });
}

// Opening a report tells events already: the lists they are filed in come first.
void Round::reserve(size_t count) {
    held_.resize(count);
    flashedAt_.resize(count, 0);
    goalFlash_.resize(count);
    moments_.resize(count);
}

void Round::openRow(const std::string& path, const match::Setup& setup,
                    const std::function<void(match::Match&)>& open) {
    auto row = std::make_unique<RoundRow>();
    row->path = path;
    row->match = std::make_unique<match::Match>(setup);
    listeners_.push_back(std::make_unique<Listener>(*this, rows_.size()));
    row->match->subscribe(listeners_.back().get());
    rows_.push_back(std::move(row));
    try {
        open(*rows_.back()->match);
        const match::Board& board = rows_.back()->match->board();
        rows_.back()->counted = {board.homeGoals, board.awayGoals};
    } catch (const std::exception&) {
        fail(*rows_.back());
    }
}

bool Round::operate(RoundRow& row, const std::function<void()>& operation) {
    if (row.operations)
        ++*row.operations;
    try {
        operation();
    } catch (const std::exception&) {
        fail(row);
        return false;
    }
    return true;
}

Round::~Round() {
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->match->unsubscribe(listeners_[i].get());
}

// Called inside a catch: the row stands with the error box's text from now on.
void Round::fail(RoundRow& row) {
    row.error = text::currentExceptionText();
    row.flash.clear();
    ++version_;
}

void Round::showFlash(size_t index, const std::vector<match::Flash::Step>& steps) {
    RoundRow& row = *rows_[index];
    std::vector<match::Flash::Step>& to = flashesShown_ ? row.flash : held_[index];
    // The flashes of one line follow one another; a later line's flash replaces what is
    // left of an earlier one, so that a row never lags behind its match.
    if (flashesShown_ && flashedAt_[index] != steps_) {
        to.clear();
        row.flashElapsed = 0;
    }
    flashedAt_[index] = steps_;
    to.insert(to.end(), steps.begin(), steps.end());
}

void Round::heard(size_t index, const match::Event& event) {
    RoundRow& row = *rows_[index];
    const match::Match& m = *row.match;
    ++version_;
    Moments& moments = moments_[index];
    const std::vector<MomentTold> told = moments.heard(m, event);
    if (const auto* flash = std::get_if<match::Flash>(&event)) {
        // A goal line's flash waits for its goal: a goal that changed no score flashes not.
        if (flash->kind == match::Flash::Goal)
            goalFlash_[index] = flash->steps;
        else
            showFlash(index, flash->steps);
    } else if (std::holds_alternative<match::Goal>(event) ||
               std::holds_alternative<match::ShootoutKick>(event)) {
        std::vector<match::Flash::Step> steps = std::move(goalFlash_[index]);
        goalFlash_[index].clear();
        const auto* goal = std::get_if<match::Goal>(&event);
        const auto* kick = std::get_if<match::ShootoutKick>(&event);
        if ((goal && goal->scoreChanged) || (kick && kick->scored))
            showFlash(index, steps);
        if (goal && goal->scoreChanged)
            goals_.push_back({index, shownMinute(m), goal->home, goal->away});
    }
    for (const MomentTold& moment : told) {
        if (moment.moment.kind == RoundMoment::Kind::KickMissed)
            ++version_;
        row.latest = moment.moment;
    }
    if (!told.empty()) {
        row.counted = moments.counted();
        row.pens = moments.pens();
    }
}

std::string Round::clockText() const {
    switch (phase_) {
    case RoundPhase::HalfTime:
        return "HT";
    case RoundPhase::Shootouts:
    case RoundPhase::ShootoutsPaused:
        return "pens";
    case RoundPhase::Over:
        return "FT";
    default:
        return std::to_string(minute_) + "'";
    }
}

bool Round::canPlay() const {
    return phase_ != RoundPhase::Over;
}

std::string Round::playCaption() const {
    switch (phase_) {
    case RoundPhase::Ready:
        return "Kick Off";
    case RoundPhase::Paused:
    case RoundPhase::HalfTime:
    case RoundPhase::ShootoutsPaused:
        return "Continue";
    default:
        return "Pause";
    }
}

void Round::setSpeed(int position) {
    if (position >= 0 && position < match::SpeedCount && position != speed_) {
        speed_ = position;
        for (const auto& row : rows_)
            row->match->setSpeed(position);
        ++version_;
    }
}

void Round::pressPlay() {
    switch (phase_) {
    case RoundPhase::Ready:
        for (const auto& row : rows_) {
            if (row->error)
                continue;
            row->match->setSpeed(speed_);
            operate(*row, [&row] { row->match->pressPlay(); });
        }
        phase_ = RoundPhase::Running;
        untilStep_ = FirstStepMs;
        settle();
        break;
    case RoundPhase::Running:
        phase_ = RoundPhase::Paused;
        break;
    case RoundPhase::Paused:
        phase_ = RoundPhase::Running;
        untilStep_ = match::TickIntervals[speed_];
        break;
    case RoundPhase::HalfTime:
        for (const auto& row : rows_) {
            if (!row->atHalfTime())
                continue;
            operate(*row, [&row] { row->match->pressPlay(); });
        }
        minute_ = HalfTimeMinute;
        phase_ = RoundPhase::Running;
        untilStep_ = match::TickIntervals[speed_];
        settle();
        break;
    case RoundPhase::Shootouts:
        phase_ = RoundPhase::ShootoutsPaused;
        break;
    case RoundPhase::ShootoutsPaused:
        phase_ = RoundPhase::Shootouts;
        untilStep_ = match::TickIntervals[speed_];
        break;
    case RoundPhase::Over:
        return;
    }
    ++version_;
}

// One match presents its lines up to `minute`, by its own ticks; a half-time line or the
// end of play stops it on the way.
void Round::playRowTo(RoundRow& row, int minute) {
    match::Match& m = *row.match;
    for (int presented = 0; presented < MaxLinesPerStep; ++presented) {
        const auto ticker = m.runningTicker();
        if (!ticker || *ticker == match::Ticker::Shootout)
            return;
        const auto next = m.nextMinute();
        if (next && *next > minute && *next <= LatestMinute)
            return;
        // Half time comes at 45' on the round's clock, however early a report's last minute
        // line of the first half stands.
        if (minute < HalfTimeMinute && m.halfTimeNext())
            return;
        if (!operate(row, [&m, &ticker] { m.tick(*ticker); }))
            return;
    }
}

void Round::stepPlay() {
    ++steps_;
    ++minute_;
    for (const auto& row : rows_)
        if (!row->playOver() && !row->atHalfTime())
            playRowTo(*row, minute_);
    settle();
}

void Round::stepShootouts() {
    ++steps_;
    for (const auto& row : rows_) {
        if (row->error || row->match->phase() != match::Phase::Shootout)
            continue;
        operate(*row, [&row] { row->match->tick(match::Ticker::Shootout); });
    }
    settle();
}

// Half time once every match has reached it; the shoot-outs once every match's play is over.
void Round::settle() {
    const auto all = [this](auto holds) {
        return std::all_of(rows_.begin(), rows_.end(), [&](const auto& r) { return holds(*r); });
    };
    const auto any = [this](auto holds) {
        return std::any_of(rows_.begin(), rows_.end(), [&](const auto& r) { return holds(*r); });
    };
    if (phase_ == RoundPhase::Running || phase_ == RoundPhase::Paused) {
        if (all([](const RoundRow& r) { return r.playOver(); }))
            phase_ = RoundPhase::Shootouts;
        else if (any([](const RoundRow& r) { return r.atHalfTime(); }) &&
                 all([](const RoundRow& r) { return r.atHalfTime() || r.playOver(); }))
            phase_ = RoundPhase::HalfTime;
    }
    if ((phase_ == RoundPhase::Shootouts || phase_ == RoundPhase::ShootoutsPaused) &&
        all([](const RoundRow& r) { return r.over(); }))
        phase_ = RoundPhase::Over;
}

void Round::step() {
    if (phase_ == RoundPhase::Running)
        stepPlay();
    else if (phase_ == RoundPhase::Shootouts)
        stepShootouts();
    else
        return;
    ++version_;
}

bool Round::canSkip() const {
    return phase_ == RoundPhase::Running || phase_ == RoundPhase::Shootouts;
}

void Round::skipToNextGoal() {
    if (phase_ == RoundPhase::Shootouts) {
        for (const auto& row : rows_) {
            if (row->error || row->match->phase() != match::Phase::Shootout)
                continue;
            row->operations.reset(); // as many ticks as it takes: no step of a replay
            operate(*row, [&row] { row->match->skipToNextGoal(); });
        }
        settle();
        ++version_;
        return;
    }
    if (phase_ != RoundPhase::Running)
        return;
    // Minute by minute at once, the flashes held back; the flashes of the minute that
    // brought the goal are shown.
    const size_t before = goals_.size();
    flashesShown_ = false;
    while (phase_ == RoundPhase::Running && goals_.size() == before) {
        for (auto& held : held_)
            held.clear();
        stepPlay();
    }
    flashesShown_ = true;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (held_[i].empty())
            continue;
        rows_[i]->flash = std::move(held_[i]);
        rows_[i]->flashElapsed = 0;
        held_[i].clear();
    }
    untilStep_ = match::TickIntervals[speed_];
    ++version_;
}

std::optional<int> Round::msToNext() const {
    std::optional<int> next;
    const auto sooner = [&next](int ms) { next = next ? std::min(*next, ms) : ms; };
    if (phase_ == RoundPhase::Running || phase_ == RoundPhase::Shootouts)
        sooner(std::max(untilStep_, 0));
    for (const auto& row : rows_)
        if (!row->flash.empty())
            sooner(std::max(row->flash.front().ms - row->flashElapsed, 0));
    return next;
}

void Round::elapse(int ms) {
    for (const auto& row : rows_) {
        if (row->flash.empty())
            continue;
        row->flashElapsed += ms;
        const size_t before = row->flash.size();
        while (!row->flash.empty() && row->flashElapsed >= row->flash.front().ms) {
            row->flashElapsed -= row->flash.front().ms;
            row->flash.erase(row->flash.begin());
        }
        if (row->flash.empty())
            row->flashElapsed = 0;
        if (row->flash.size() != before)
            ++version_;
    }
    if (phase_ != RoundPhase::Running && phase_ != RoundPhase::Shootouts)
        return;
    untilStep_ -= ms;
    // Like a timer: a step that comes late is made once, and the next is a whole tick later.
    if (untilStep_ <= 0) {
        step();
        untilStep_ = match::TickIntervals[speed_];
    }
}

void Round::clearFlashes() {
    for (const auto& row : rows_) {
        if (!row->flash.empty())
            ++version_;
        row->flash.clear();
        row->flashElapsed = 0;
    }
}

void Round::playToTheEnd() {
    while (phase_ != RoundPhase::Over) {
        if (phase_ == RoundPhase::Running || phase_ == RoundPhase::Shootouts)
            step();
        else
            pressPlay();
    }
    clearFlashes();
}

std::unique_ptr<match::Match> catchUp(const match::Match& reached) {
    if (reached.phase() == match::Phase::NoReport)
        return nullptr;
    auto taken = std::make_unique<match::Match>(reached);
    if (taken->phase() == match::Phase::Running)
        taken->pressPlay(); // it stands, waiting for "Continue"
    return taken;
}

} // namespace frontend
