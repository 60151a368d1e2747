#pragma once

#include "MatchSupport.h"
#include "app/desktop/Program.h"
#include "frontend/Clock.h"
#include "platform/Application.h"

#include <QColor>
#include <QJsonObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm1;
class TForm2;

namespace support {

/// One thing a handler showed at once: a repaint or a blocking wait.
struct Paint {
    std::string control; // empty for a wait
    std::string caption;
    QColor color;
    int sleep = 0;
};
/// A message box; an error box's text is split at its first blank line into
/// the message and the explanation.
struct Box {
    std::string caption;
    std::string text; // the message
    platform::BoxIcon icon;
    std::string explanation; // what follows the blank line, if anything
};
struct HandlerRun {
    std::string event;
    int64_t t = 0;
    std::vector<Paint> paints;
    std::vector<Box> boxes;
    int64_t sleptMs() const;
};

/// The program on the virtual clock, its message boxes answered at once and
/// every handler run recorded. The dictionary is the given file.
class TestProgram : public platform::Observer {
public:
    /// `adjust` changes the program's options before it starts (a stand-in voice, say).
    explicit TestProgram(const std::string& dictionaryPath, bool show = true,
                         const std::function<void(ProgramOptions&)>& adjust = {});
    ~TestProgram() override;

    TForm1& f1();
    TForm2& f2();
    /// The virtual clock's reading.
    int64_t now();
    platform::Application& application() { return program_->application(); }
    Program& program() { return *program_; }
    /// The match the windows show.
    match::Match& match() { return program_->match(); }

    /// "Open File" with the path chosen, or cancelled.
    void open(const std::string& path);
    void openCancel();
    void wait(int64_t ms);
    /// Waits 100 ms of the clock at a time until `done` holds; false after `limitMs`.
    bool waitFor(const std::function<bool()>& done, int64_t limitMs = 600000);
    bool run(int64_t limitMs = 24LL * 3600 * 1000);

    std::vector<HandlerRun> runs;
    /// Called at each blocking wait, before the clock moves: as if the user acted during a flash.
    std::function<void()> duringSleep;
    /// The runs of one handler, in order.
    std::vector<HandlerRun> runsOf(const std::string& event) const;
    /// All message boxes shown so far.
    std::vector<Box> boxes() const;

    void handlerStarted(const std::string& event) override;
    void handlerFinished() override {}
    void painted(const std::string& control, const std::string& caption,
                 const QColor& color) override;
    void slept(int ms) override;
    void boxShown(const std::string& caption, const std::string& text,
                  platform::BoxIcon icon) override;

private:
    std::unique_ptr<Program> program_;
    std::optional<std::string> choice_;
};

/// What a run of script mode wrote.
struct ScriptResult {
    int status = 0;
    std::vector<QJsonObject> lines;
    std::string out;
    std::string err;
};
/// Runs a script in script mode, in this process; the dictionary as --dictionary gives it.
ScriptResult runScriptText(const std::string& script, const std::string& dictionaryPath);
/// A value in a trace line by its dotted path, e.g. "state.Form1.Label4".
QJsonValue at(const QJsonObject& line, const std::string& dottedPath);
/// The first key at which two trace lines differ, or empty when they agree; skipped keys are
/// ignored.
std::string firstDifference(const QJsonValue& expected, const QJsonValue& actual,
                            const std::vector<std::string>& skipped = {},
                            const std::string& path = "");

/// The relative luminance of an sRGB colour, as contrast ratios are reckoned.
double luminance(QRgb colour);
/// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
double contrast(QRgb a, QRgb b);
/// A colour drawn over an opaque one, its alpha blending the two.
QRgb over(const QColor& colour, QRgb background);

} // namespace support
