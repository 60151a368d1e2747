// A round at once: the rows, the one clock, half time, the shoot-outs and the flashes.
#include "frontend/Conference.h"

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

// The minute and the commentary of a goal or a card, each kept to its own direction.
std::string latestOf(const match::Match& m) {
    const text::TextEncoding encoding = m.reportLines().encoding();
    return text::isolatedPart(shownMinute(m), encoding) + "' " +
           text::isolatedPart(m.board().commentary, encoding);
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
    return std::pair{match->board().homeGoals, match->board().awayGoals};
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
        return match->shootoutMatch() ? "pens" : "FT";
    case match::Phase::Running:
    case match::Phase::Paused:
        break;
    }
    const std::string minute = shownMinute(*match);
    return minute.empty() ? std::string() : minute + "'";
}

// Hears one row's match.
class Conference::Listener final : public match::Subscriber {
public:
    Listener(Conference& round, size_t index) : round_(round), index_(index) {}
    void onEvent(const match::Event& event) override { round_.heard(index_, event); }

private:
    Conference& round_;
    size_t index_;
};

Conference::Conference(const std::vector<std::string>& reports, const match::Setup& setup) {
    for (const std::string& path : reports) {
        auto row = std::make_unique<RoundRow>();
        row->path = path;
        row->match = std::make_unique<match::Match>(setup);
        listeners_.push_back(std::make_unique<Listener>(*this, rows_.size()));
        row->match->subscribe(listeners_.back().get());
        rows_.push_back(std::move(row));
        try {
            rows_.back()->match->openReport(path);
        } catch (const std::exception&) {
            fail(*rows_.back());
        }
    }
    held_.resize(rows_.size());
    flashedAt_.resize(rows_.size(), 0);
}

Conference::~Conference() {
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->match->unsubscribe(listeners_[i].get());
}

// Called inside a catch: the row stands with the error box's text from now on.
void Conference::fail(RoundRow& row) {
    row.error = text::currentExceptionText();
    row.flash.clear();
    ++version_;
}

void Conference::heard(size_t index, const match::Event& event) {
    RoundRow& row = *rows_[index];
    const match::Match& m = *row.match;
    ++version_;
    if (const auto* flash = std::get_if<match::Flash>(&event)) {
        std::vector<match::Flash::Step>& to = flashesShown_ ? row.flash : held_[index];
        // The flashes of one line follow one another; a later line's flash replaces what is
        // left of an earlier one, so that a row never lags behind its match.
        if (flashesShown_ && flashedAt_[index] != steps_) {
            to.clear();
            row.flashElapsed = 0;
        }
        flashedAt_[index] = steps_;
        to.insert(to.end(), flash->steps.begin(), flash->steps.end());
    } else if (std::get_if<match::Goal>(&event)) {
        row.latest = latestOf(m);
        row.latestKind = RoundRow::Latest::Goal;
        goals_.push_back({index, shownMinute(m), m.board().homeGoals, m.board().awayGoals});
    } else if (const auto* card = std::get_if<match::Card>(&event)) {
        row.latest = latestOf(m);
        row.latestKind =
            card->colour == match::Red ? RoundRow::Latest::RedCard : RoundRow::Latest::YellowCard;
    } else if (const auto* entry = std::get_if<match::EntryAdded>(&event)) {
        // A goal line that does not name its scorer ("GOAL !!") is told with the scorer's name.
        const std::string name = entry->entry.substr(0, entry->entry.rfind(" ("));
        if (entry->kind == match::EntryAdded::Scorer && row.latestKind == RoundRow::Latest::Goal &&
            !name.empty() &&
            text::withoutDirections(row.latest).find(text::withoutDirections(name)) ==
                std::string::npos)
            row.latest += " - " + name; // as the entry holds it: kept to its own direction
    } else if (const auto* kick = std::get_if<match::ShootoutKick>(&event)) {
        if (kick->scored) {
            row.latest = kick->text;
            row.latestKind = RoundRow::Latest::Goal;
        }
    }
}

std::string Conference::clockText() const {
    switch (phase_) {
    case RoundPhase::HalfTime:
        return "HT";
    case RoundPhase::Shootouts:
        return "pens";
    case RoundPhase::Over:
        return "FT";
    default:
        return std::to_string(minute_) + "'";
    }
}

bool Conference::canPlay() const {
    return phase_ == RoundPhase::Ready || phase_ == RoundPhase::Running ||
           phase_ == RoundPhase::Paused || phase_ == RoundPhase::HalfTime;
}

std::string Conference::playCaption() const {
    switch (phase_) {
    case RoundPhase::Ready:
        return "Kick Off";
    case RoundPhase::Paused:
    case RoundPhase::HalfTime:
        return "Continue";
    default:
        return "Pause";
    }
}

void Conference::setSpeed(int position) {
    if (position >= 0 && position < match::SpeedCount && position != speed_) {
        speed_ = position;
        for (const auto& row : rows_)
            row->match->setSpeed(position);
        ++version_;
    }
}

void Conference::pressPlay() {
    switch (phase_) {
    case RoundPhase::Ready:
        for (const auto& row : rows_) {
            if (row->error)
                continue;
            row->match->setSpeed(speed_);
            try {
                row->match->pressPlay();
            } catch (const std::exception&) {
                fail(*row);
            }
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
            try {
                row->match->pressPlay();
            } catch (const std::exception&) {
                fail(*row);
            }
        }
        minute_ = HalfTimeMinute;
        phase_ = RoundPhase::Running;
        untilStep_ = match::TickIntervals[speed_];
        settle();
        break;
    case RoundPhase::Shootouts:
    case RoundPhase::Over:
        return;
    }
    ++version_;
}

// One match presents its lines up to `minute`, by its own ticks; a half-time line or the
// end of play stops it on the way.
void Conference::playRowTo(RoundRow& row, int minute) {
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
        try {
            m.tick(*ticker);
        } catch (const std::exception&) {
            fail(row);
            return;
        }
    }
}

void Conference::stepPlay() {
    ++steps_;
    ++minute_;
    for (const auto& row : rows_)
        if (!row->playOver() && !row->atHalfTime())
            playRowTo(*row, minute_);
    settle();
}

void Conference::stepShootouts() {
    ++steps_;
    for (const auto& row : rows_) {
        if (row->error || row->match->phase() != match::Phase::Shootout)
            continue;
        try {
            row->match->tick(match::Ticker::Shootout);
        } catch (const std::exception&) {
            fail(*row);
        }
    }
    settle();
}

// Half time once every match has reached it; the shoot-outs once every match's play is over.
void Conference::settle() {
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
    if (phase_ == RoundPhase::Shootouts && all([](const RoundRow& r) { return r.over(); }))
        phase_ = RoundPhase::Over;
}

void Conference::step() {
    if (phase_ == RoundPhase::Running)
        stepPlay();
    else if (phase_ == RoundPhase::Shootouts)
        stepShootouts();
    else
        return;
    ++version_;
}

bool Conference::canSkip() const {
    return phase_ == RoundPhase::Running || phase_ == RoundPhase::Shootouts;
}

void Conference::skipToNextGoal() {
    if (phase_ == RoundPhase::Shootouts) {
        for (const auto& row : rows_) {
            if (row->error || row->match->phase() != match::Phase::Shootout)
                continue;
            try {
                row->match->skipToNextGoal();
            } catch (const std::exception&) {
                fail(*row);
            }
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

std::optional<int> Conference::msToNext() const {
    std::optional<int> next;
    const auto sooner = [&next](int ms) { next = next ? std::min(*next, ms) : ms; };
    if (phase_ == RoundPhase::Running || phase_ == RoundPhase::Shootouts)
        sooner(std::max(untilStep_, 0));
    for (const auto& row : rows_)
        if (!row->flash.empty())
            sooner(std::max(row->flash.front().ms - row->flashElapsed, 0));
    return next;
}

void Conference::elapse(int ms) {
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

void Conference::clearFlashes() {
    for (const auto& row : rows_) {
        if (!row->flash.empty())
            ++version_;
        row->flash.clear();
        row->flashElapsed = 0;
    }
}

void Conference::playToTheEnd() {
    while (phase_ != RoundPhase::Over) {
        if (canPlay() && phase_ != RoundPhase::Running)
            pressPlay();
        else
            step();
    }
    clearFlashes();
}

bool catchUp(match::Match& fresh, const match::Match& reached) {
    try {
        fresh.setSpeed(reached.speed());
        fresh.openReport(reached.reportPath());
        if (reached.phase() == match::Phase::Ready || reached.phase() == match::Phase::NoReport)
            return true;
        const auto there = [&] {
            return fresh.state().LineCursor == reached.state().LineCursor &&
                   fresh.state().ShootoutCursor == reached.state().ShootoutCursor &&
                   fresh.shootoutStarted() == reached.shootoutStarted() &&
                   fresh.phase() != match::Phase::Ready;
        };
        // Every tick moves a cursor on, so the report's length bounds the walk.
        for (long long left = 2 * fresh.reportLines().count() + 8; !there() && left > 0; --left) {
            if (const auto ticker = fresh.runningTicker())
                fresh.tick(*ticker);
            else if (fresh.controls().playEnabled)
                fresh.pressPlay();
            else
                return false;
        }
        if (!there())
            return false;
        if (fresh.phase() == match::Phase::Running)
            fresh.pressPlay(); // it stands, waiting for "Continue"
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace frontend
