#pragma once

#include "match/Match.h"
#include "platform/Application.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Aloud;
class Desktop;
class QCoreApplication;
class RoundWindow;
class TForm1;
class TForm2;
namespace frontend {
class Speaker;
class Timer;
class VirtualTime;
} // namespace frontend

/// How a program is set up: its clock, where its phrase dictionary comes
/// from, and, for a program without a user, its answers to boxes and dialogs.
struct ProgramOptions {
    /// A virtual clock moves only when told to (see Program::virtualTime).
    bool virtualClock = false;
    /// Every opening reads this dictionary instead of its report format's own.
    std::optional<std::string> dictionary;
    /// Every opening reads its report by this format, detection off.
    std::optional<match::ReportFormat> layout;
    /// The formats an opening tries on its report, in order; classic when none fits.
    std::vector<match::ReportFormat> formats;
    /// Opened as soon as the main window is shown, as if chosen with "Open File",
    /// and again after each start afresh.
    std::optional<std::string> report;
    /// The folder whose reports the round window plays at once, opened with the main window.
    std::optional<std::string> round;
    /// The league table file of that round (--table), instead of the table.txt of its folder.
    std::optional<std::string> table;
    /// Message boxes are answered with OK the moment they open.
    bool boxesAnsweredAtOnce = false;
    /// Answers the file-open dialog; empty: the real dialog.
    platform::FileDialogSeam fileDialog;
    /// Sees every handler run; none in the ordinary program.
    platform::Observer* observer = nullptr;
    /// Makes the voice of "Commentary Aloud" when it is first turned on; empty: the system's.
    std::function<std::unique_ptr<frontend::Speaker>()> speaker;

    /// A program nobody sits in front of: virtual clock, boxes answered at once.
    static ProgramOptions headless();
};

/// One run of the program: the application object, its title and both
/// windows, with the match state at its start values.
class Program {
public:
    explicit Program(ProgramOptions options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Shows the main window, centred; its activation handler runs. The
    /// report of the options follows once the event loop runs.
    void showMainWindow();
    /// Opens a report as if the user had chosen it in the file-open dialog.
    void openReport(const std::string& path);
    /// Returns the program to its start-up state, as if it had just been
    /// started, the report of the options included. Refused while a handler
    /// runs (a flash blocks the program; a modal box shown by a handler does not).
    void startAfresh();
    /// Starts afresh with the report `step` places after the current one in its folder
    /// (-1: the one before), as "Open File" opens it; past either end it says so beside the
    /// slider and leaves the match as it is.
    void openNeighbour(int step);

    /// Ctrl+R: the round window for the current report's folder, else for a folder chosen in
    /// a dialog.
    void playRound();
    /// The round window for every report of `folder`, in its natural order; a window already
    /// open gives way. Its live table is the league table file `tableFile`, else the folder's
    /// table.txt where it has one (never one of the round's reports).
    void openRound(const std::string& folder,
                   const std::optional<std::string>& tableFile = std::nullopt);
    /// The round window, while one is open.
    RoundWindow* roundWindow() { return round_.get(); }
    /// The main window takes a fresh match brought to the moment `reached` stands at: the
    /// round's chosen match goes on there, standing until "Continue".
    void takeMatch(const match::Match& reached);
    /// "Play the Whole Round": when a match ends, the next report of its folder kicks off
    /// after a short pause, at the same speed, until the last.
    void setWholeRound(bool on) { wholeRound_ = on; }
    bool wholeRound() const { return wholeRound_; }
    /// The pause between a match's end and the next report's kick-off, in ms.
    static constexpr int NextMatchPauseMs = 3000;

    platform::Application& application() { return app_; }
    TForm1& form1() { return *form1_; }
    TForm2& form2() { return *form2_; }
    Desktop& desktop() { return *desktop_; }
    /// "Commentary Aloud", for the run.
    Aloud& aloud() { return *aloud_; }
    /// The match the windows show; another one after each start afresh.
    match::Match& match();
    /// The program's time when its clock is virtual; only such a program has it.
    frontend::VirtualTime& virtualTime();

private:
    void openReportSoon();
    void freshMatch();
    void followMatch();
    void kickOffNext();

    platform::Application app_;
    std::unique_ptr<frontend::VirtualTime> virtualTime_;
    match::Setup setup_;
    std::unique_ptr<Aloud> aloud_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<Desktop> desktop_;
    std::unique_ptr<RoundWindow> round_;
    std::unique_ptr<frontend::Timer> nextMatch_; // the pause before the next of the round
    bool wholeRound_ = false;
    std::optional<std::string> report_;
    std::optional<std::string> roundFolder_;
    std::optional<std::string> roundTable_;
};

/// Starts Qt for the program, a test or a tool: offscreen when headless, the
/// program's name, its fonts and its resources. One per process.
std::unique_ptr<QCoreApplication> startQt(int& argc, char** argv, bool headless);
