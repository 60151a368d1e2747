// A report replayed to its end on virtual time, and what the windows showed on the way.
#include "app/Summary.h"

#include "app/PlainText.h"
#include "app/Program.h"
#include "match/MatchState.h"
#include "match/ReportFormat.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <iterator>
#include <ostream>

namespace {

// 86,400,000 ms, the allowance for the whole replay and not for each stretch between stops.
constexpr int64_t ReplayLimitMs = 24LL * 60 * 60 * 1000;

/// Watches the replay as a viewer would: the message boxes, and the score
/// boxes at the moment the full-time caption is painted, which is the last
/// commentary paint of the handler that ends play (the one that enables "View Stats").
class ReplayWatcher final : public platform::Observer {
public:
    // Called once the Program exists. The observer is installed while the windows are still being
    // built, so until then form_ is null and the handler and paint callbacks do nothing.
    void watch(TForm1& form) { form_ = &form; }
    const std::optional<std::string>& firstBox() const { return firstBox_; }
    const std::optional<std::pair<std::string, std::string>>& scoreWhenPlayEnded() const {
        return playEndScore_;
    }

    void handlerStarted(const std::string&) override {
        if (!form_)
            return;
        // Noted at the start so that handlerFinished can tell whether this very handler turned the
        // button on. The score is cleared too, or one from an earlier handler could be taken for
        // this one's.
        viewStatsWasOn_ = form_->SpeedButton3->isEnabled();
        scoreAtCommentary_.reset();
    }
    void handlerFinished() override {
        // With "View Stats" off at the start and on at the end, play ended in this handler. If it
        // never painted the commentary, no score is recorded.
        if (form_ && !viewStatsWasOn_ && form_->SpeedButton3->isEnabled() && scoreAtCommentary_)
            playEndScore_ = scoreAtCommentary_;
    }
    void painted(const std::string& control, const std::string&, const QColor&) override {
        // Each commentary paint overwrites the last, so the final one of the handler counts.
        // Copies are kept because the score boxes can change later, as they do for a shoot-out.
        if (form_ && control == form_->Label4->objectName().toStdString())
            scoreAtCommentary_.emplace(form_->Label7->caption(), form_->Label8->caption());
    }
    void slept(int) override {}
    void boxShown(const std::string&, const std::string& text, platform::BoxIcon) override {
        // Later boxes are ignored, so the error reported is the one that came first.
        if (!firstBox_)
            firstBox_ = text;
    }

private:
    TForm1* form_ = nullptr;
    bool viewStatsWasOn_ = false;
    std::optional<std::pair<std::string, std::string>> scoreAtCommentary_;
    std::optional<std::pair<std::string, std::string>> playEndScore_;
    std::optional<std::string> firstBox_;
};

/// Drives one program through the replay and notes in the summary what it reached.
class Replay {
public:
    Replay(Program& program, ReplayWatcher& watcher, MatchSummary& summary)
        : program_(program), f1_(program.form1()), watcher_(watcher), s_(summary) {}

    void run() {
        program_.showMainWindow();
        program_.openReport(s_.file);
        // Noted before the failure test, so a report that was refused still has a format name in
        // its summary.
        s_.format = match::formatInUse().name;
        if (failed())
            return;
        s_.opened = true;
        s_.encoding = f1_.ListBox1->encoding();
        takeTeams();
        const bool played = playToTheEnd();
        // Runs even when play did not end, so the scorers and substitutions reached so far are
        // kept beside the error.
        takeEntries();
        if (!played)
            return;
        takeScores();
        // The press can itself bring up a box; the statistics then stay unset.
        f1_.SpeedButton3->press();
        if (!failed())
            takeStatistics();
    }

private:
    // Any box shown counts as a failure, and its text becomes the error. Without a box, an error
    // set earlier stays as it is.
    bool failed() {
        if (watcher_.firstBox())
            s_.error = watcher_.firstBox();
        return s_.error.has_value();
    }

    // "Kick Off", then "Continue" at every stop, until play and the shoot-out are over.
    bool playToTheEnd() {
        platform::VirtualTime& time = program_.virtualTime();
        const int64_t start = program_.application().clock().now();
        // Each pass presses the button and lets the timers run until none is left. A button that
        // is off afterwards means there is nothing more to continue.
        while (f1_.SpeedButton2->isEnabled()) {
            f1_.SpeedButton2->press();
            if (failed())
                return false;
            const int64_t used = program_.application().clock().now() - start;
            // Only the rest of the allowance is given: after 3,600,000 ms used, 82,800,000 remain.
            // Otherwise a report with many stops could run for a day at each.
            if (!time.runUntilIdle(ReplayLimitMs - used)) {
                s_.error = "the replay did not end within 24 hours of virtual time";
                return false;
            }
            if (failed())
                return false;
        }
        // The button can go off without "View Stats" ever coming on; there is then no final score
        // to report.
        if (!watcher_.scoreWhenPlayEnded()) {
            s_.error = "the replay stopped before the end of play";
            return false;
        }
        return true;
    }

    void takeTeams() {
        s_.home.name = f1_.Label1->caption();
        s_.away.name = f1_.Label2->caption();
        s_.home.code = MatchState.HomeTeam;
        s_.away.code = MatchState.AwayTeam;
    }

    void takeEntries() {
        s_.home.entries = captionLines(f1_.Label5->caption());
        s_.away.entries = captionLines(f1_.Label6->caption());
    }

    void takeScores() {
        // The score is present here, since playToTheEnd returns true only after checking for it.
        s_.home.score = watcher_.scoreWhenPlayEnded()->first;
        s_.away.score = watcher_.scoreWhenPlayEnded()->second;
        // The shoot-out has ended once no timer runs; its score is in the score boxes.
        if (f1_.ShootoutMatch) {
            s_.home.shootout = f1_.Label7->caption();
            s_.away.shootout = f1_.Label8->caption();
        }
    }

    void takeStatistics() {
        const TForm2& f2 = program_.form2();
        // Filled only when the statistics were reached, so an unset list differs from an empty
        // one.
        s_.home.statistics.emplace();
        s_.away.statistics.emplace();
        for (const StatisticLabels& row : StatisticsLabels) {
            s_.home.statistics->push_back(f2.label(row.home)->caption());
            s_.away.statistics->push_back(f2.label(row.away)->caption());
        }
    }

    Program& program_;
    TForm1& f1_;
    ReplayWatcher& watcher_;
    MatchSummary& s_;
};

} // namespace

const char* statisticName(int statistic) {
    static const char* const names[] = {"shots on target", "shots off target", "corners",
                                        "fouls",           "yellow cards",     "red cards"};
    // Stops the build when a statistic is added without a name.
    static_assert(std::size(names) == match::StatisticCount);
    // The index is not checked: it must be 0 to 5, where 0 is "shots on target" and 5 "red cards".
    return names[statistic];
}

MatchSummary summariseReport(const std::string& path, const ProgramOptions& options) {
    MatchSummary summary;
    summary.file = path;
    // Declared before the Program so that it is destroyed after it; the Program holds a pointer to
    // it.
    ReplayWatcher watcher;
    // Works on a copy, so the caller's options serve the next report unchanged, and these three
    // settings hold whatever the caller chose.
    ProgramOptions headless = options;
    headless.virtualClock = true;
    headless.boxesAnsweredAtOnce = true;
    headless.observer = &watcher;
    Program program(std::move(headless));
    watcher.watch(program.form1());
    Replay(program, watcher, summary).run();
    return summary;
}

// One failed report makes the status 1, but the ones after it are still replayed and printed.
int runSummary(const std::vector<std::string>& reports, const ProgramOptions& options, bool json,
               std::ostream& out) {
    int status = 0;
    bool first = true;
    for (const std::string& report : reports) {
        const MatchSummary summary = summariseReport(report, options);
        if (summary.error)
            status = 1;
        if (json)
            out << summaryJson(summary) << '\n';
        else
            out << (first ? "" : "\n") << summaryText(summary);
        // Each result is passed on before the next replay begins.
        out.flush();
        first = false;
    }
    return status;
}
