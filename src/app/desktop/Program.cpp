#include "app/desktop/Program.h"

#include "frontend/Clock.h"
#include "frontend/Neighbours.h"
#include "match/Match.h"
#include "platform/Timer.h"
#include "ui/Desktop.h"
#include "ui/Hints.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QFile>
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
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no window is ever shown
    auto qtApp = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("Corvane");
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    initResources();
    return qtApp;
}

Program::Program(ProgramOptions options)
    : app_(makeClock(options.virtualClock)), report_(std::move(options.report)) {
    if (auto* clock = dynamic_cast<frontend::VirtualClock*>(&app_.clock()))
        virtualTime_ = std::make_unique<frontend::VirtualTime>(*clock, app_.timers());
    app_.setTitle("Corvane");
    app_.setObserver(options.observer);
    app_.setBoxesAnsweredAtOnce(options.boxesAnsweredAtOnce);
    if (options.fileDialog)
        app_.setFileDialogSeam(std::move(options.fileDialog));
    setup_.dictionary = std::move(options.dictionary);
    setup_.layout = std::move(options.layout);
    setup_.formats = std::move(options.formats);
    setup_.programFolder = app_.exeDir();
    match_ = std::make_unique<match::Match>(setup_);
    form1_ = std::make_unique<TForm1>();
    form2_ = std::make_unique<TForm2>();
    form1_->attach(*match_);
    form2_->attach(*match_);
    desktop_ = std::make_unique<Desktop>(
        *form1_, *form2_,
        Desktop::Commands{[this] { startAfresh(); }, [this](int step) { openNeighbour(step); }});
}

Program::~Program() {
    app_.setObserver(nullptr);
    desktop_.reset();
    form2_.reset();
    form1_.reset();
    match_.reset();
}

frontend::VirtualTime& Program::virtualTime() {
    if (!virtualTime_)
        throw std::logic_error("the program runs on the real clock");
    return *virtualTime_;
}

void Program::showMainWindow() {
    form1_->showForm();
    openReportSoon();
}

void Program::openReport(const std::string& path) {
    form1_->openReport(path);
}

// A new match, and both windows its views; the old match goes once nothing shows it.
void Program::freshMatch() {
    auto fresh = std::make_unique<match::Match>(setup_);
    form1_->attach(*fresh);
    form2_->attach(*fresh);
    match_ = std::move(fresh);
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
