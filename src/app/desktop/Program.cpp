/*
 * Builds the two windows around one match, and swaps that match whenever another report, a start
 * afresh or a match chosen in the round window calls for it. form1_ owns the match and form2_ is
 * attached to the same one, so every swap attaches form1_ first, then form2_, then has desktop_
 * return to its start. The path in form1_'s OpenDialog1 counts as the current report, from which
 * neighbours and the round's folder are found. When a match ends in whole-round mode, nextMatch_
 * measures the pause and then kicks off the next report.
 */
#include "app/desktop/Program.h"

#include "frontend/Clock.h"
#include "frontend/Neighbours.h"
#include "frontend/ReportList.h"
#include "frontend/Round.h"
#include "match/Match.h"
#include "platform/FileDialog.h"
#include "platform/Timer.h"
#include "text/Bytes.h"
#include "ui/Aloud.h"
#include "ui/Desktop.h"
#include "ui/Hints.h"
#include "ui/RoundWindow.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTimer>
#include <stdexcept>

// Outside any namespace: the resource's start-up function is declared where this is called.
static void initResources() {
    Q_INIT_RESOURCE(skins);
}

namespace {

// Installed metric-compatible families stand in for the fonts the windows name.
void installFontSubstitutes() {
    QFont::insertSubstitution("Verdana", "DejaVu Sans");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
}

std::unique_ptr<frontend::Clock> makeClock(bool isVirtual) {
    if (isVirtual)
        return std::make_unique<frontend::VirtualClock>();
    return std::make_unique<frontend::RealClock>();
}

} // namespace

ProgramOptions ProgramOptions::headless() {
    ProgramOptions options;
    options.virtualClock = true;
    options.boxesAnsweredAtOnce = true;
    return options;
}

std::unique_ptr<QCoreApplication> startQt(int& argc, char** argv, bool headless) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that.
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no window is ever shown
    auto qtApp = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("Corvane");
    // Closing the last window does not end the event loop; it runs until the application is told
    // to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    initResources();
    return qtApp;
}

Program::Program(ProgramOptions options)
    : app_(makeClock(options.virtualClock)), report_(std::move(options.report)),
      roundFolder_(std::move(options.round)), roundTable_(std::move(options.table)) {
    // On the real clock virtualTime_ stays null, which is what virtualTime() tests before it
    // throws.
    if (auto* clock = dynamic_cast<frontend::VirtualClock*>(&app_.clock()))
        virtualTime_ = std::make_unique<frontend::VirtualTime>(*clock, app_.timers());
    app_.setTitle("Corvane");
    app_.setObserver(options.observer);
    app_.setBoxesAnsweredAtOnce(options.boxesAnsweredAtOnce);
    if (options.fileDialog)
        app_.setFileDialogSeam(std::move(options.fileDialog));
    // Filled before the first match is made from it, and kept: freshMatch and openRound build from
    // the same setup_.
    setup_.dictionary = std::move(options.dictionary);
    setup_.layout = std::move(options.layout);
    setup_.formats = std::move(options.formats);
    setup_.programFolder = app_.exeDir();
    aloud_ = std::make_unique<Aloud>(std::move(options.speaker));
    form1_ = std::make_unique<TForm1>();
    form2_ = std::make_unique<TForm2>();
    form1_->attach(std::make_unique<match::Match>(setup_));
    form2_->attach(form1_->match());
    desktop_ = std::make_unique<Desktop>(
        *form1_, *form2_,
        Desktop::Commands{[this] { startAfresh(); }, [this](int step) { openNeighbour(step); },
                          [this] { playRound(); }, [this](bool on) { setWholeRound(on); }},
        *aloud_);
    aloud_->follow(*form1_);
    nextMatch_ = std::make_unique<frontend::Timer>(app_.timers(), "NextMatchTimer", 5);
    nextMatch_->setInterval(NextMatchPauseMs);
    nextMatch_->setHandler("Program.NextMatch", [this] { kickOffNext(); });
    followMatch();
}

// The order matters: round_ and desktop_ were handed aloud_ and desktop_ the two windows as well,
// so both go before them, and form2_ goes before form1_, which owns the match it shows. Left to
// the members' own order, aloud_ would outlive form1_.
Program::~Program() {
    app_.setObserver(nullptr);
    round_.reset();
    nextMatch_.reset();
    desktop_.reset();
    form2_.reset();
    aloud_.reset(); // the main window's play stops waiting for it
    form1_.reset();
}

match::Match& Program::match() {
    return form1_->match();
}

frontend::VirtualTime& Program::virtualTime() {
    if (!virtualTime_)
        throw std::logic_error("the program runs on the real clock");
    return *virtualTime_;
}

// Both openings are queued, the report ahead of the round, and run once the event loop does. With
// form1_ as their context they are dropped if the window goes first.
void Program::showMainWindow() {
    form1_->showForm();
    openReportSoon();
    if (roundFolder_)
        QTimer::singleShot(0, form1_.get(), [this] { openRound(*roundFolder_, roundTable_); });
}

void Program::openReport(const std::string& path) {
    form1_->openReport(path);
}

// A new match, and both windows its views; the old match goes once nothing shows it.
void Program::freshMatch() {
    // attach hands back the old match, and holding it to the end of the function keeps it alive
    // while form2_ still refers to it.
    const std::unique_ptr<match::Match> left =
        form1_->attach(std::make_unique<match::Match>(setup_));
    form2_->attach(form1_->match());
    desktop_->returnToStart();
}

void Program::startAfresh() {
    if (app_.handlerRunning())
        return;
    freshMatch();
    openReportSoon();
}

void Program::openNeighbour(int step) {
    if (app_.handlerRunning())
        return;
    // Looked up before freshMatch, so that a step past either end returns with the present match
    // untouched.
    const frontend::Neighbour next = frontend::neighbour(form1_->OpenDialog1->fileName(), step);
    if (!next.report) {
        desktop_->speedFeedback().showName(QString::fromStdString(next.note));
        return;
    }
    freshMatch();
    openReport(*next.report);
}

// Once the window is on screen, as at start-up.
void Program::openReportSoon() {
    if (report_)
        QTimer::singleShot(0, form1_.get(), [this] { openReport(*report_); });
}

// "Play the Whole Round": the end of each match the main window shows starts the pause before
// the next report of its folder.
void Program::followMatch() {
    // Connected to the window's signal and not to a match, so one connection made at construction
    // serves every match attached later.
    QObject::connect(form1_.get(), &TForm1::matchEvent, form1_.get(),
                     [this](const match::Event& event) {
                         // Play that leads to penalties is not yet the end: PlayEnded with
                         // toPenalties set gives false, and the ShootoutEnded after it gives true,
                         // so the pause starts once the shoot-out is over.
                         const bool ended = (std::holds_alternative<match::PlayEnded>(event) &&
                                             !std::get<match::PlayEnded>(event).toPenalties) ||
                                            std::holds_alternative<match::ShootoutEnded>(event);
                         if (ended && wholeRound_)
                             nextMatch_->setEnabled(true);
                     });
}

// The next report of the folder kicks off at the speed the last one was played at; one that
// cannot be opened is passed over (its error box shown), until the folder's last.
void Program::kickOffNext() {
    // Switched off first, so that the timer fires once per match end and not again every
    // NextMatchPauseMs. The mode is then tested anew, as it may have been turned off during the
    // pause.
    nextMatch_->setEnabled(false);
    if (!wholeRound_)
        return;
    // Read before freshMatch replaces the match that holds it.
    const int speed = match().speed();
    std::string current = form1_->OpenDialog1->fileName();
    // If a.txt has ended, b.txt cannot be opened and c.txt can, the first pass leaves play
    // disabled and moves current to b.txt, and the second opens c.txt and presses play. With no
    // current report the loop does not start.
    while (!current.empty()) {
        const std::optional<std::string> next = frontend::neighbourReport(current, +1);
        if (!next) {
            desktop_->speedFeedback().showName("The last report of its folder");
            return;
        }
        freshMatch();
        form1_->TrackBar1->setPosition(speed);
        openReport(*next);
        if (match().controls().playEnabled) {
            form1_->SpeedButton2->press();
            return;
        }
        current = *next;
    }
}

void Program::playRound() {
    if (app_.handlerRunning())
        return;
    const std::string current = form1_->OpenDialog1->fileName();
    if (!current.empty()) {
        // The path is held as bytes in the file system's encoding, so it is decoded for QFileInfo
        // and encoded again afterwards. A current report /cup/r1/a.txt gives the folder /cup/r1.
        openRound(QFile::encodeName(QFileInfo(QFile::decodeName(current.c_str())).absolutePath())
                      .toStdString());
        return;
    }
    if (const auto folder = app_.askForFolder(form1_->OpenDialog1->initialDir()))
        openRound(*folder);
}

void Program::openRound(const std::string& folder, const std::optional<std::string>& tableFile) {
    // Settled before the reports are listed, because reportsBeside needs the table's path to leave
    // that file out.
    const std::optional<std::string> table = tableFile ? tableFile : frontend::tableFileIn(folder);
    const std::vector<std::string> reports = frontend::reportsBeside(folder, table);
    if (reports.empty()) {
        app_.messageBox("The folder " + text::isolatedPart(folder) +
                            " holds no reports (files ending in .txt).",
                        app_.title(), platform::BoxIcon::None);
        return;
    }
    // Reached only when there are reports, so an empty folder leaves an open round window in
    // place. The new window is built before the assignment destroys the old one.
    round_ = std::make_unique<RoundWindow>(folder, reports, setup_, table, aloud_.get());
    round_->whenMatchChosen([this](const match::Match& reached) { takeMatch(reached); });
    round_->show();
    round_->raise();
    round_->activateWindow();
}

void Program::takeMatch(const match::Match& reached) {
    if (app_.handlerRunning())
        return;
    // A separate match is made, and the round keeps its own. Null means it could not be brought
    // that far, and the main window's match is then left alone.
    std::unique_ptr<match::Match> fresh = frontend::catchUp(reached);
    if (!fresh) {
        app_.messageBox("The match of " + reached.reportPath() +
                            " could not be brought to where the round stands.",
                        app_.title(), platform::BoxIcon::None);
        return;
    }
    // The shoot-out cannot stand: it goes on in the main window as it went on in the round,
    // its timer running as its pace does.
    const std::unique_ptr<match::Match> left = form1_->attach(std::move(fresh));
    form2_->attach(form1_->match());
    desktop_->returnToStart();
    // openNeighbour, kickOffNext and playRound read the current report from this dialog, so they
    // go on from the match taken over.
    form1_->OpenDialog1->choose(reached.reportPath());
}
