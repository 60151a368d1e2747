// The main window's shoot-out timer: the penalty shoot-out replayed kick by kick.
#include "match/MatchState.h"
#include "match/ReportFormat.h"
#include "platform/Text.h"
#include "replay/Classifier.h"
#include "replay/Pacing.h"
#include "replay/Presentation.h"
#include "ui/Unit1.h"

using platform::columns;

void TForm1::Timer3Timer() {
    const match::ReportFormat& format = match::formatInUse();
    const long long n = ListBox1->count();
    // The shoot-out ends at the report's last line, end phrase or not.
    if (MatchState.ShootoutCursor >= n) {
        Timer3->setEnabled(false);
        return;
    }
    try {
        // Unlike the play timers, the shoot-out sets its pace at the start of the
        // tick, so the tick's own work counts toward the wait before the next.
        UpdateTickInterval();
        Timer3->setInterval(MatchState.TickInterval);
        const std::string_view line = ListBox1->line(MatchState.ShootoutCursor);
        UpdateFlagFromList(line, MatchState.PhraseLists[GoalPhrases], LineFlags.IsGoal);
        Label4->setCaption(match::fieldText(line, format.commentaryText));
        Label4->repaintNow();
        const bool lastLine = MatchState.ShootoutCursor == n - 1;
        if (LineFlags.IsGoal) {
            FlashGoal();
            if (!lastLine) {
                const std::string_view score = ListBox1->line(MatchState.ShootoutCursor + 1LL);
                MatchState.HomeGoals =
                    std::string(columns(score, format.shootoutHomeScoreColumn, 1));
                Label7->setCaption(MatchState.HomeGoals);
                MatchState.AwayGoals =
                    std::string(columns(score, format.shootoutAwayScoreColumn, 1));
                Label8->setCaption(MatchState.AwayGoals);
            }
        }
        if (platform::contains(line, MatchState.PhraseLists[ShootoutEndPhrases][0]) || lastLine)
            Timer3->setEnabled(false);
        ++MatchState.ShootoutCursor;
    } catch (...) {
        Timer3->setEnabled(false);
        throw;
    }
}
