/*
 * Sets up Qt and builds one run of the program around an application object and its two windows.
 * The QApplication from startQt must exist before the windows are made. The clock chosen at
 * construction decides how time passes: with a virtual one the caller moves it through
 * virtualTime(), with the real one that call throws. Match state is shared by the whole process
 * and is reset for each new Program.
 */
#include "app/Program.h"

#include "match/MatchState.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "ui/Desktop.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QFile>
#include <QFont>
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

std::unique_ptr<platform::Clock> makeClock(bool isVirtual) {
    if (isVirtual)
        return std::make_unique<platform::VirtualClock>();
    return std::make_unique<platform::RealClock>();
}

} // namespace

ProgramOptions ProgramOptions::headless() {
    ProgramOptions options;
    options.virtualClock = true;
    options.boxesAnsweredAtOnce = true;
    return options;
}

std::unique_ptr<QApplication> startQt(int& argc, char** argv, bool headless) {
    // Qt picks its platform while QApplication is constructed, so a later setting would have no
    // effect.
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no window is ever shown
    auto qtApp = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("Corvane");
    // Closing the last window therefore does not end the event loop by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    initResources();
    return qtApp;
}

// The user's folder comes first, the one beside the executable last. HOME is used only when
// XDG_DATA_HOME is unset or empty; with neither, the executable's folder is the only one.
std::vector<std::string> formatFolders() {
    std::vector<std::string> folders;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray home = qgetenv("HOME");
    if (!dataHome.isEmpty())
        folders.push_back(dataHome.toStdString() + "/corvane/formats");
    else if (!home.isEmpty())
        folders.push_back(home.toStdString() + "/.local/share/corvane/formats");
    folders.push_back(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() +
                      "/formats");
    return folders;
}

Program::Program(ProgramOptions options) : app_(makeClock(options.virtualClock)) {
    // Stays null on the real clock, which is what virtualTime() tests.
    if (auto* clock = dynamic_cast<platform::VirtualClock*>(&app_.clock()))
        virtualTime_ = std::make_unique<platform::VirtualTime>(*clock, app_.timers());
    // Clears what an earlier Program in this process left behind, before the new windows can read
    // it.
    ResetMatchState();
    app_.setTitle("Corvane");
    app_.setObserver(options.observer);
    app_.setBoxesAnsweredAtOnce(options.boxesAnsweredAtOnce);
    if (options.fileDialog)
        app_.setFileDialogSeam(std::move(options.fileDialog));
    form1_ = std::make_unique<TForm1>();
    form1_->DictionaryPath = std::move(options.dictionary);
    form1_->LayoutFormat = std::move(options.layout);
    form1_->InstalledFormats = std::move(options.formats);
    form2_ = std::make_unique<TForm2>();
    installDesktopIntegration(*form1_, *form2_);
}

Program::~Program() {
    // An observer may hold a pointer to a window, as the summary's watcher does, so it is detached
    // before the windows go. Both windows are destroyed here while app_ still exists.
    app_.setObserver(nullptr);
    form2_.reset();
    form1_.reset();
}

platform::VirtualTime& Program::virtualTime() {
    if (!virtualTime_)
        throw std::logic_error("the program runs on the real clock");
    return *virtualTime_;
}

void Program::showMainWindow() {
    form1_->showForm();
}

void Program::openReport(const std::string& path) {
    form1_->openChosenFile(path);
}
