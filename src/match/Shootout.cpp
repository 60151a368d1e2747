// The shoot-out's pace: the penalty shoot-out replayed kick by kick.
#include "match/Match.h"

using text::columns;

namespace match {

bool Match::canPauseShootout() const {
    return shootoutPaused_ || timer(Ticker::Shootout).enabled;
}

void Match::pauseShootout() {
    if (!canPauseShootout())
        return;
    shootoutPaused_ = !shootoutPaused_;
    setTimer(Ticker::Shootout, !shootoutPaused_);
}

void Match::endShootout() {
    setTimer(Ticker::Shootout, false);
    if (!shootoutOver_) {
        shootoutOver_ = true;
        tell(ShootoutEnded{board_.homeGoals, board_.awayGoals});
    }
}

// The score on the line after a scored kick: at the format's two columns, or around the
// line's first "-" (a line without one leaves the score as it was).
void Match::takeShootoutScore(std::string_view line) {
    if (format_.shootoutScore == ReportFormat::ShootoutScore::AroundDash) {
        if (const auto score = scoreAround(line))
            setScore(score->first, score->second);
        return;
    }
    setScore(std::string(columns(line, format_.shootoutHomeScoreColumn, 1)),
             std::string(columns(line, format_.shootoutAwayScoreColumn, 1)));
}

void Match::tickShootout() {
    const long long n = report_.count();
    // The shoot-out ends at the report's last line, end phrase or not.
    if (state_.ShootoutCursor >= n) {
        endShootout();
        return;
    }
    try {
        // Unlike the paces of play, the shoot-out sets its pace at the start of the
        // tick, so the tick's own work counts toward the wait before the next.
        UpdateTickInterval();
        setInterval(Ticker::Shootout, state_.TickInterval, true);
        const std::string_view line = report_.line(state_.ShootoutCursor);
        UpdateFlagFromList(line, state_.PhraseLists[GoalPhrases], flags_.IsGoal);
        board_.commentary = commentaryOf(line);
        tell(LineShown{board_.commentary, board_.minute});
        const bool lastLine = state_.ShootoutCursor == n - 1;
        if (flags_.IsGoal) {
            FlashGoal();
            if (!lastLine)
                takeShootoutScore(report_.line(state_.ShootoutCursor + 1LL));
        }
        tell(ShootoutKick{board_.commentary, playerNamed(line), flags_.IsGoal, board_.homeGoals,
                          board_.awayGoals});
        if (text::contains(line, state_.PhraseLists[ShootoutEndPhrases][0]) || lastLine)
            endShootout();
        ++state_.ShootoutCursor;
    } catch (...) {
        setTimer(Ticker::Shootout, false);
        throw;
    }
}

} // namespace match
