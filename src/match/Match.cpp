// The match itself: its subscribers, its paces and what it tells them. The rules are in
// OpenReport.cpp, Classifier.cpp, Pacing.cpp, Presentation.cpp and Shootout.cpp.
#include "match/Match.h"

#include "match/Explain.h"
#include "text/Bytes.h"
#include "text/Exceptions.h"

#include <algorithm>
#include <iterator>

namespace match {

Match::Match(Setup setup) : setup_(std::move(setup)), format_(classicFormat()) {}

// The bare pointer is kept and not owned, so a subscriber must unsubscribe before it is destroyed.
// One added twice hears each event twice, and a single unsubscribe removes both entries.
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
    // Membership is checked again just before each call, so a subscriber removed by an earlier one
    // is not called through a stale pointer. One added during the event is not in the copy and
    // first hears the next event.
    for (Subscriber* s : now)
        if (std::find(subscribers_.begin(), subscribers_.end(), s) != subscribers_.end())
            s->onEvent(event);
}

void Match::setTimer(Ticker ticker, bool enabled) {
    TimerState& t = timers_[static_cast<size_t>(ticker)];
    if (t.enabled == enabled)
        return;
    t.enabled = enabled;
    tell(TimerChanged{ticker, t.enabled, t.interval,
                      intervalFromSpeed_[static_cast<size_t>(ticker)]});
}

void Match::setInterval(Ticker ticker, int interval, bool fromSpeed) {
    TimerState& t = timers_[static_cast<size_t>(ticker)];
    // Recorded even when the interval stays the same. That case sends no event, so subscribers
    // learn of the new origin with the pace's next TimerChanged.
    intervalFromSpeed_[static_cast<size_t>(ticker)] = fromSpeed;
    if (t.interval == interval)
        return;
    t.interval = interval;
    tell(TimerChanged{ticker, t.enabled, t.interval, fromSpeed});
}

std::optional<Ticker> Match::runningTicker() const {
    for (int i = 0; i < TickerCount; ++i)
        if (timers_[static_cast<size_t>(i)].enabled)
            return static_cast<Ticker>(i);
    return std::nullopt;
}

// The order of the tests decides. During a shoot-out the score of play is already held, so both
// shoot-out tests must come before the one on scoreOfPlay_, or a running or paused shoot-out would
// read as Over. The waiting test comes after the running one, so a pace that runs outranks a wait.
Phase Match::phase() const {
    if (timer(Ticker::Shootout).enabled)
        return Phase::Shootout;
    if (shootoutPaused_)
        return Phase::Paused;
    if (scoreOfPlay_)
        return Phase::Over;
    if (runningTicker())
        return Phase::Running;
    if (waiting_)
        return atHalfTime_ ? Phase::HalfTime : Phase::Paused;
    return controls_.playEnabled ? Phase::Ready : Phase::NoReport;
}

void Match::setSpeed(int position) {
    // A position out of range is ignored, which keeps speed_ a valid index into the tables of
    // SpeedCount entries.
    if (position >= 0 && position < SpeedCount)
        speed_ = position;
}

// Wraps the operations that read the report, so that a text::Exception is both told to subscribers
// and rethrown to the caller. An explanation given nearer the failure is kept; the cut-short one
// is added only to a list error that has none, and only while a report is loaded. Other exceptions
// pass through without an event.
void Match::reading(const std::function<void()>& operation) {
    try {
        operation();
    } catch (text::Exception& e) {
        // A line the replay looks for lies beyond the report's end: the report is cut short.
        if (dynamic_cast<text::EListError*>(&e) && e.explanation().empty() && !reportPath_.empty())
            e.explain(explainShortReport(reportPath_, report_.count(), format_, true,
                                         !state_.PhraseLists[FooterPhrases][0].empty()));
        tell(ErrorRaised{e.what(), e.explanation()});
        throw;
    }
}

void Match::pressPlay() {
    reading([this] { playButtonPressed(); });
}

void Match::tick(Ticker ticker) {
    reading([this, ticker] { tickNow(ticker); });
}

void Match::tickNow(Ticker ticker) {
    switch (ticker) {
    case Ticker::Play:
        tickPlay();
        break;
    case Ticker::PlayToPenalties:
        tickPlayToPenalties();
        break;
    case Ticker::Shootout:
        tickShootout();
        break;
    }
}

namespace {
bool holdsPhrase(std::string_view line, const TPhraseList& list) {
    // Must start false: UpdateFlagFromList leaves the flag untouched when the list's first entry
    // is empty, so such a list matches no line.
    bool holds = false;
    UpdateFlagFromList(line, list, holds);
    return holds;
}
} // namespace

// The card lines of the commentary, from its first line up to the line holding the sides'
// codes, each counted for the side whose code the last minute line before it names.
int Match::cardsShown(Side side, Statistic statistic) const {
    const TPhraseList& cards =
        state_.PhraseLists[statistic == RedCards ? RedCardPhrases : YellowCardPhrases];
    const std::string& code = side == Side::Home ? state_.HomeTeam : state_.AwayTeam;
    const long long end = format_.homeCode.line.resolve(report_.count());
    std::string sideOfMinute; // the code of the last minute line, none before the first
    int count = 0;
    for (long long i = format_.firstCommentaryLine; i < end; ++i) {
        const std::string_view line = report_.line(i);
        // Tested before sideOfMinute is updated, so a line that is both a card line and a minute
        // line counts for the side of the minute line before it. After a minute line with an empty
        // code, cards count for neither side until another names one.
        if (holdsPhrase(line, cards) && !sideOfMinute.empty() && sideOfMinute == code)
            ++count;
        if (holdsPhrase(line, state_.PhraseLists[MinutePhrases]))
            sideOfMinute = fieldText(line, format_.sideCode);
    }
    return count;
}

std::string Match::statistic(Side side, Statistic statistic) {
    std::string text;
    reading([&] {
        if (format_.cards == ReportFormat::Cards::Commentary &&
            (statistic == YellowCards || statistic == RedCards)) {
            text = std::to_string(cardsShown(side, statistic));
            // Leaves only the lambda; the count is still returned below.
            return;
        }
        const auto& cells = side == Side::Home ? format_.homeStatistics : format_.awayStatistics;
        const Cell& cell = cells[static_cast<size_t>(statistic)];
        // A statistic the report's format does not hold is shown as "-".
        text = cell.line.isNone() ? std::string("-") : cellText(report_, cell);
        if (format_.trimStatistics)
            text = std::string(text::trimSpaces(text));
    });
    return text;
}

Statistics Match::statistics() {
    Statistics s{board_.homeName, board_.awayName, board_.homeGoals, board_.awayGoals, {}, {}};
    for (int i = 0; i < StatisticCount; ++i) {
        // Each read goes through reading() separately, so the first one that fails is told once
        // and ends the whole call with its exception.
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
    // Phase::Over alone is not enough: a match going to penalties also reads as Over between the
    // end of play and the start of the shoot-out's pace.
    if (!scoreOfPlay_ || phase() != Phase::Over || (shootoutMatch_ && !shootoutOver_))
        return std::nullopt;
    FinalScore score{board_.homeName, board_.awayName, *scoreOfPlay_, std::nullopt};
    // By now the score boxes hold the shoot-out's goals, which is why the score of play above
    // comes from scoreOfPlay_ and not from the board.
    if (shootoutMatch_)
        score.shootout = {board_.homeGoals, board_.awayGoals};
    return score;
}

const char* statisticName(int statistic) {
    static const char* const names[] = {"shots on target", "shots off target", "corners",
                                        "fouls",           "yellow cards",     "red cards"};
    // Catches a missing or extra name but not a wrong order, which must follow the Statistic
    // values. The index itself is unchecked and must lie in 0 .. StatisticCount - 1.
    static_assert(std::size(names) == StatisticCount);
    return names[statistic];
}

} // namespace match
