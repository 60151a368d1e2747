// The play button and the paces of play: pauses and the end of play.
#include "match/Match.h"

namespace match {

void Match::toggle(Ticker ticker) {
    if (timer(ticker).enabled) {
        setTimer(ticker, false);
        controls_.playCaption = "Continue";
        waiting_ = true;
    } else {
        setTimer(ticker, true);
        controls_.playCaption = "Pause";
        waiting_ = false;
        atHalfTime_ = false;
    }
}

void Match::findShootoutStart() {
    const std::string& start = state_.PhraseLists[ShootoutStartPhrases][0];
    for (long long i = 0; i < report_.count(); ++i) {
        if (text::contains(report_.line(i), start)) {
            shootoutStartLine_ = static_cast<int32_t>(i);
            return;
        }
    }
}

// One tick of the replay of play, common to both paces of play. A tick that ends
// in an error switches its pace off, so that no pace runs whose every tick fails.
template <typename AtStop> void Match::playTick(Ticker ticker, long long stopLine, AtStop atStop) {
    try {
        ClassifyCurrentLine();
        UpdateTickInterval();
        ExtractPlayerToken();
        PresentCurrentLine();
        setInterval(ticker, state_.TickInterval, true);
        // Reached or passed: a half-time line just before the stop line, or a
        // stop line before the first commentary line, steps over it.
        if (state_.LineCursor >= stopLine)
            atStop();
    } catch (...) {
        setTimer(ticker, false);
        controls_.playCaption = "Continue";
        waiting_ = true;
        throw;
    }
}

// The line that holds a regular-end phrase when the match was decided in play;
// play stops on reaching it.
long long Match::regularEndLine() const {
    return format_.regularEndLine.resolve(report_.count());
}

void Match::showEndOfPlay(const std::string& caption, bool toPenalties) {
    board_.commentary = caption;
    board_.minute = "90";
    scoreOfPlay_.emplace(board_.homeGoals, board_.awayGoals);
    tell(PlayEnded{board_.commentary, board_.minute, board_.homeGoals, board_.awayGoals,
                   toPenalties});
}

void Match::UpdateTickInterval() {
    if (speed_ >= 0 && speed_ < SpeedCount)
        state_.TickInterval = TickIntervals[speed_];
}

void Match::playButtonPressed() {
    // The regular-end line is read before "Open File" is disabled, so that a
    // report too short to hold it leaves the user free to open another.
    const TPhraseList& regularEnd = state_.PhraseLists[RegularEndPhrases];
    if (!regularEnd[0].empty())
        UpdateFlagFromList(report_.line(regularEndLine()), regularEnd, regularEndFound_);
    controls_.openEnabled = false;
    if (!regularEndFound_)
        shootoutMatch_ = true;
    if (shootoutMatch_) {
        toggle(Ticker::PlayToPenalties);
        findShootoutStart();
    } else {
        toggle(Ticker::Play);
    }
}

void Match::tickPlay() {
    const long long stopLine = regularEndLine();
    playTick(Ticker::Play, stopLine, [this] {
        showEndOfPlay(state_.PhraseLists[FullTimePhrases][0], false);
        controls_.statsEnabled = true;
        setTimer(Ticker::Play, false);
        controls_.playEnabled = false;
    });
}

void Match::tickPlayToPenalties() {
    const long long stopLine =
        static_cast<long long>(shootoutStartLine_) - format_.shootoutStopBefore;
    playTick(Ticker::PlayToPenalties, stopLine, [this] {
        setTimer(Ticker::PlayToPenalties, false);
        showEndOfPlay(state_.PhraseLists[FullTimePhrases][0] + "\n This one is going to penalties!",
                      true);
        state_.ShootoutCursor = shootoutStartLine_ + 1;
        shootoutStarted_ = true;
        setTimer(Ticker::Shootout, true);
        controls_.statsEnabled = true;
        controls_.playEnabled = false;
    });
}

} // namespace match

namespace match {

bool Match::canSkip() const {
    const Phase p = phase();
    return p == Phase::Running || p == Phase::Shootout;
}

// Lines are presented by the tick's own work, so that entries, score, minute and what the
// views hear end exactly as if they had been played at speed.
void Match::skipToNextGoal() {
    if (!canSkip())
        return;
    const Ticker ticker = *runningTicker();
    quiet_ = true;
    try {
        reading([&] {
            while (timer(ticker).enabled) {
                if (ticker == Ticker::Shootout) {
                    const std::string_view line = report_.line(state_.ShootoutCursor);
                    if (!playerNamed(line).empty())
                        break; // the next kick
                } else {
                    ClassifyCurrentLine();
                    // A goal line that leaves the score as it was is played on over.
                    if (flags_.IsGoal && goalLineChangesScore())
                        break;
                }
                tickNow(ticker);
            }
        });
    } catch (...) {
        quiet_ = false;
        throw;
    }
    quiet_ = false;
}

} // namespace match
