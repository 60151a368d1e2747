// The main window's play button and play timers: pace, pauses and the end of play.
#include "replay/Pacing.h"

#include "match/MatchState.h"
#include "match/ReportFormat.h"
#include "platform/Text.h"
#include "replay/Classifier.h"
#include "replay/Presentation.h"
#include "ui/Unit1.h"

namespace {

void toggle(platform::Timer& timer) {
    if (timer.enabled()) {
        timer.setEnabled(false);
        Form1->SpeedButton2->setCaption("Continue");
    } else {
        timer.setEnabled(true);
        Form1->SpeedButton2->setCaption("Pause");
    }
}

void findShootoutStart() {
    const std::string& start = MatchState.PhraseLists[ShootoutStartPhrases][0];
    const platform::LineStore& lines = *Form1->ListBox1;
    for (long long i = 0; i < lines.count(); ++i) {
        if (platform::contains(lines.line(i), start)) {
            Form1->ShootoutStartLine = static_cast<int32_t>(i);
            return;
        }
    }
}

// One tick of the replay of play, common to both play timers. A tick that ends
// in an error switches its timer off, so that no timer runs whose every tick fails.
template <typename AtStop>
void playTick(platform::Timer& timer, long long stopLine, AtStop atStop) {
    try {
        ClassifyCurrentLine();
        UpdateTickInterval();
        ExtractPlayerToken();
        PresentCurrentLine();
        timer.setInterval(MatchState.TickInterval);
        // Reached or passed: a half-time line just before the stop line, or a
        // stop line before the first commentary line, steps over it.
        if (MatchState.LineCursor >= stopLine)
            atStop();
    } catch (...) {
        timer.setEnabled(false);
        Form1->SpeedButton2->setCaption("Continue");
        throw;
    }
}

// The line that holds a regular-end phrase when the match was decided in play;
// play stops on reaching it.
long long regularEndLine() {
    return match::formatInUse().regularEndLine.resolve(Form1->ListBox1->count());
}

void showEndOfPlay(const std::string& caption) {
    Form1->Label4->setCaption(caption);
    Form1->Label4->repaintNow();
    Form1->Label9->setCaption("90");
    Form1->Label9->repaintNow();
}

} // namespace

void UpdateTickInterval() {
    const int position = Form1->TrackBar1->position();
    if (position >= 0 && position <= 4)
        MatchState.TickInterval = TickIntervals[position];
}

void TForm1::SpeedButton2Click() {
    // The regular-end line is read before "Open File" is disabled, so that a
    // report too short to hold it leaves the user free to open another.
    const TPhraseList& regularEnd = MatchState.PhraseLists[RegularEndPhrases];
    if (!regularEnd[0].empty())
        UpdateFlagFromList(ListBox1->line(regularEndLine()), regularEnd, RegularEndFound);
    SpeedButton1->setEnabled(false);
    if (!RegularEndFound)
        ShootoutMatch = true;
    if (ShootoutMatch) {
        toggle(*Timer2);
        findShootoutStart();
    } else {
        toggle(*Timer1);
    }
}

void TForm1::Timer1Timer() {
    const long long stopLine = regularEndLine();
    playTick(*Timer1, stopLine, [this] {
        showEndOfPlay(MatchState.PhraseLists[FullTimePhrases][0]);
        SpeedButton3->setEnabled(true);
        Timer1->setEnabled(false);
        SpeedButton2->setEnabled(false);
    });
}

void TForm1::Timer2Timer() {
    const long long stopLine =
        static_cast<long long>(ShootoutStartLine) - match::formatInUse().shootoutStopBefore;
    playTick(*Timer2, stopLine, [this] {
        Timer2->setEnabled(false);
        showEndOfPlay(MatchState.PhraseLists[FullTimePhrases][0] +
                      "\n This one is going to penalties!");
        MatchState.ShootoutCursor = ShootoutStartLine + 1;
        Timer3->setEnabled(true);
        SpeedButton3->setEnabled(true);
        SpeedButton2->setEnabled(false);
    });
}

void TForm1::FormActivate() {
    ShootoutMatch = false;
}
