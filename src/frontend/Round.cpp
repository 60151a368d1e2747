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

/// The side whose squad holds `name`; none when neither does, or both.
std::optional<match::Side> sideOf(const match::Match& m, const std::string& name) {
    if (name.empty())
        return std::nullopt;
    std::optional<match::Side> found;
    for (const match::Side side : {match::Side::Home, match::Side::Away}) {
        const text::LineStore& squad = m.squad(side);
        for (long long i = 0; i < squad.count(); ++i) {
            if (squad.line(i).find(name) == std::string_view::npos)
                continue;
            if (found && *found != side)
                return std::nullopt;
            found = side;
            break;
        }
    }
    return found;
}

/// The player a card line is about: the player token, where the card line or a line since
/// the last minute line names him ("Min. 61 :(bra) L_Prenduil goes in late" then "The ref
/// shows him a yellow card"), and a squad holds him; else nobody.
std::string bookedPlayer(const match::Match& m) {
    const std::string& token = m.state().PlayerToken;
    if (token.empty() || !sideOf(m, token))
        return {};
    const text::LineStore& lines = m.reportLines();
    const auto& minuteLines = m.state().PhraseLists[::MinutePhrases];
    const long long cursor = m.state().LineCursor;
    for (long long i = cursor; i >= 0 && i < lines.count() && cursor - i < MaxLinesPerStep; --i) {
        const std::string_view line = lines.line(i);
        if (match::namesAsWord(line, token))
            return token;
        bool minuteLine = false;
        match::UpdateFlagFromList(line, minuteLines, minuteLine);
        if (minuteLine)
            break;
    }
    return {};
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
    scorerDue_.resize(count, false);
    openKick_.resize(count);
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

void Round::operate(RoundRow& row, const std::function<void()>& operation) {
    if (row.operations)
        ++*row.operations;
    operation();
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
    const bool scorerDue = scorerDue_[index];
    scorerDue_[index] = false;
    if (const auto* flash = std::get_if<match::Flash>(&event)) {
        // A goal line's flash waits for its goal: a goal that changed no score flashes not.
        if (flash->kind == match::Flash::Goal)
            goalFlash_[index] = flash->steps;
        else
            showFlash(index, flash->steps);
    } else if (const auto* goal = std::get_if<match::Goal>(&event)) {
        std::vector<match::Flash::Step> steps = std::move(goalFlash_[index]);
        goalFlash_[index].clear();
        if (!goal->scoreChanged)
            return;
        showFlash(index, steps);
        std::optional<match::Side> side;
        if (goal->home != row.counted.first && goal->away == row.counted.second)
            side = match::Side::Home;
        else if (goal->away != row.counted.second && goal->home == row.counted.first)
            side = match::Side::Away;
        row.counted = {goal->home, goal->away};
        row.latest = {RoundMoment::Kind::Goal, shownMinute(m), "", side, goal->home, goal->away};
        scorerDue_[index] = true;
        goals_.push_back({index, shownMinute(m), goal->home, goal->away});
    } else if (const auto* card = std::get_if<match::Card>(&event)) {
        const std::string player = bookedPlayer(m);
        row.latest = {card->colour == match::Red ? RoundMoment::Kind::RedCard
                                                 : RoundMoment::Kind::YellowCard,
                      shownMinute(m),
                      player,
                      sideOf(m, player),
                      "",
                      ""};
    } else if (const auto* entry = std::get_if<match::EntryAdded>(&event)) {
        // The scorer of the goal just told: the first entry that credits it.
        if (scorerDue && entry->kind == match::EntryAdded::Scorer) {
            row.latest.player = entry->entry.substr(0, entry->entry.rfind(" ("));
            row.latest.side = entry->side;
        }
    } else if (const auto* kick = std::get_if<match::ShootoutKick>(&event)) {
        std::vector<match::Flash::Step> steps = std::move(goalFlash_[index]);
        goalFlash_[index].clear();
        if (kick->scored)
            showFlash(index, steps);
        shootoutLine(index, *kick);
    } else if (std::get_if<match::ShootoutEnded>(&event)) {
        missed(index);
    }
}

// The shoot-out comes a line a tick. A kick begins at a line that names its taker and is
// scored at a goal line; it was missed when the next kick begins, or the shoot-out ends,
// without one, or at once where the line after its taker's names the other side's keeper
// (the first of his squad: "But O_Hembrel gets a hand to it").
void Round::shootoutLine(size_t index, const match::ShootoutKick& kick) {
    RoundRow& row = *rows_[index];
    const match::Match& m = *row.match;
    std::optional<RoundMoment>& open = openKick_[index];
    const std::optional<match::Side> side = sideOf(m, kick.taker);
    if (kick.scored) {
        // A goal line that names another taker than the open kick's is the next kick.
        if (open && !kick.taker.empty() && kick.taker != open->player)
            missed(index);
        RoundMoment scored = open ? *open : RoundMoment{};
        if (!open)
            scored = {RoundMoment::Kind::None, "", kick.taker, side, "", ""};
        scored.kind = RoundMoment::Kind::KickScored;
        scored.home = kick.home;
        scored.away = kick.away;
        row.pens = {kick.home, kick.away};
        row.latest = scored;
        open.reset();
        return;
    }
    if (kick.taker.empty())
        return;
    if (open && side && open->side && *side != *open->side) {
        const text::LineStore& squad = m.squad(*side);
        if (squad.count() > 0 && squad.line(0).find(kick.taker) != std::string_view::npos) {
            missed(index); // the keeper's save
            return;
        }
    }
    missed(index);
    open = RoundMoment{RoundMoment::Kind::None, "", kick.taker, side, "", ""};
}

void Round::missed(size_t index) {
    std::optional<RoundMoment>& open = openKick_[index];
    if (!open)
        return;
    RoundRow& row = *rows_[index];
    row.latest = *open;
    row.latest.kind = RoundMoment::Kind::KickMissed;
    const auto pens = row.shootoutScore();
    row.latest.home = pens ? pens->first : "0";
    row.latest.away = pens ? pens->second : "0";
    open.reset();
    ++version_;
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
            try {
                operate(*row, [&row] { row->match->pressPlay(); });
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
                operate(*row, [&row] { row->match->pressPlay(); });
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
        try {
            operate(row, [&m, &ticker] { m.tick(*ticker); });
        } catch (const std::exception&) {
            fail(row);
            return;
        }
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
        try {
            operate(*row, [&row] { row->match->tick(match::Ticker::Shootout); });
        } catch (const std::exception&) {
            fail(*row);
        }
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
