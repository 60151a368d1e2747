// The match itself: its subscribers, its paces and what it tells them. The rules are in
// OpenReport.cpp, Classifier.cpp, Pacing.cpp, Presentation.cpp and Shootout.cpp.
#include "match/Match.h"

#include "match/Explain.h"
#include "platform/Bytes.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <iterator>

namespace match {

Match::Match(Setup setup) : setup_(std::move(setup)), format_(classicFormat()) {}

void Match::subscribe(Subscriber* subscriber) {
    subscribers_.push_back(subscriber);
}

void Match::unsubscribe(Subscriber* subscriber) {
    subscribers_.erase(std::remove(subscribers_.begin(), subscribers_.end(), subscriber),
                       subscribers_.end());
}

void Match::tell(const Event& event) {
    // A subscriber may leave while it hears an event; the others still hear it.
    const std::vector<Subscriber*> now = subscribers_;
    for (Subscriber* s : now)
        if (std::find(subscribers_.begin(), subscribers_.end(), s) != subscribers_.end())
            s->onEvent(event);
}

void Match::setTimer(Ticker ticker, bool enabled) {
    TimerState& t = timers_[static_cast<size_t>(ticker)];
    if (t.enabled == enabled)
        return;
    t.enabled = enabled;
    tell(TimerChanged{ticker, t.enabled, t.interval});
}

void Match::setInterval(Ticker ticker, int interval) {
    TimerState& t = timers_[static_cast<size_t>(ticker)];
    if (t.interval == interval)
        return;
    t.interval = interval;
    tell(TimerChanged{ticker, t.enabled, t.interval});
}

std::optional<Ticker> Match::runningTicker() const {
    for (int i = 0; i < TickerCount; ++i)
        if (timers_[static_cast<size_t>(i)].enabled)
            return static_cast<Ticker>(i);
    return std::nullopt;
}

Phase Match::phase() const {
    if (timer(Ticker::Shootout).enabled)
        return Phase::Shootout;
    if (scoreOfPlay_)
        return Phase::Over;
    if (runningTicker())
        return Phase::Running;
    if (controls_.playCaption == "Continue")
        return atHalfTime_ ? Phase::HalfTime : Phase::Paused;
    return controls_.playEnabled ? Phase::Ready : Phase::NoReport;
}

void Match::setSpeed(int position) {
    if (position >= 0 && position < SpeedCount)
        speed_ = position;
}

void Match::reading(const std::function<void()>& operation) {
    try {
        operation();
    } catch (platform::Exception& e) {
        // A line the replay looks for lies beyond the report's end: the report is cut short.
        if (dynamic_cast<platform::EListError*>(&e) && e.explanation().empty() &&
            !reportPath_.empty())
            e.explain(explainShortReport(reportPath_, report_.count(), format_, true,
                                         !state_.PhraseLists[FooterPhrases][0].empty()));
        tell(ErrorRaised{e.what(), e.explanation()});
        throw;
    }
}

void Match::pressPlay() {
    reading([this] { SpeedButton2Click(); });
}

void Match::tick(Ticker ticker) {
    reading([this, ticker] { tickNow(ticker); });
}

void Match::tickNow(Ticker ticker) {
    switch (ticker) {
    case Ticker::Play:
        Timer1Timer();
        break;
    case Ticker::PlayToPenalties:
        Timer2Timer();
        break;
    case Ticker::Shootout:
        Timer3Timer();
        break;
    }
}

std::string Match::statistic(Side side, Statistic statistic) {
    std::string text;
    reading([&] {
        const auto& cells = side == Side::Home ? format_.homeStatistics : format_.awayStatistics;
        const Cell& cell = cells[static_cast<size_t>(statistic)];
        // A statistic the report's format does not hold is shown as "-".
        text = cell.line.isNone() ? std::string("-") : cellText(report_, cell);
        if (format_.trimStatistics)
            text = std::string(platform::trimSpaces(text));
    });
    return text;
}

Statistics Match::statistics() {
    Statistics s{board_.homeName, board_.awayName, board_.homeGoals, board_.awayGoals, {}, {}};
    for (int i = 0; i < StatisticCount; ++i) {
        s.home[static_cast<size_t>(i)] = statistic(Side::Home, static_cast<Statistic>(i));
        s.away[static_cast<size_t>(i)] = statistic(Side::Away, static_cast<Statistic>(i));
    }
    return s;
}

std::string Match::penaltiesNote() const {
    if (!shootoutStarted_ || !scoreOfPlay_)
        return std::string();
    return "pens \xB7 " + scoreOfPlay_->first + "-" + scoreOfPlay_->second + " after play";
}

std::optional<FinalScore> Match::finalScore() const {
    if (!scoreOfPlay_ || phase() != Phase::Over || (shootoutMatch_ && !shootoutOver_))
        return std::nullopt;
    FinalScore score{board_.homeName, board_.awayName, *scoreOfPlay_, std::nullopt};
    if (shootoutMatch_)
        score.shootout = {board_.homeGoals, board_.awayGoals};
    return score;
}

const char* statisticName(int statistic) {
    static const char* const names[] = {"shots on target", "shots off target", "corners",
                                        "fouls",           "yellow cards",     "red cards"};
    static_assert(std::size(names) == StatisticCount);
    return names[statistic];
}

} // namespace match
