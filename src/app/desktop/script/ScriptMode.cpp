/*
 * Plays a script against a live program and writes a JSON trace of what happens. The script is
 * parsed in full first; then each command goes to the runner, which works the real controls of the
 * windows or moves the virtual clock. The handlers this sets off report to the tracer, installed
 * as the program's observer, which writes one line when a handler finishes. An "open" also comes
 * back to the runner, since the file dialog asks it for the path. A command that cannot act at
 * that moment leaves an "ignored" line and the script goes on.
 */
#include "app/desktop/script/ScriptMode.h"

#include "app/desktop/Program.h"
#include "app/desktop/script/Script.h"
#include "app/desktop/script/StateJson.h"
#include "frontend/Clock.h"
#include "frontend/Json.h"
#include "match/Match.h"
#include "platform/Controls.h"
#include "platform/Timer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QColor>
#include <QFile>
#include <fstream>
#include <ostream>
#include <sstream>

namespace {

constexpr int64_t RunLimitMs = 24LL * 60 * 60 * 1000;

/// Writes one line per handler run: its start time, what was repainted at
/// once, every blocking wait and message box, and the state after it.
class Tracer final : public platform::Observer {
public:
    Tracer(Program& program, std::ostream& out)
        : program_(program), clock_(program.application().clock()), out_(out) {}

    // Starts a fresh record: both arrays are emptied and opened here, filled by painted, slept and
    // boxShown, and closed in handlerFinished. The start time is kept because the clock may have
    // moved by the time the line is written.
    void handlerStarted(const std::string& event) override {
        event_ = event;
        started_ = clock_.now();
        paints_.clear();
        boxes_.clear();
        paints_.beginArray();
        boxes_.beginArray();
    }
    // The two arrays are already JSON text, so they go in raw; as ordinary values they would be
    // quoted as strings. The state is read now, so "t" tells when the handler began and "state"
    // how it left things.
    void handlerFinished() override {
        paints_.endArray();
        boxes_.endArray();
        // One line's room serves every line: a trace holds a line per handler run.
        line_.clear();
        line_.beginObject().key("t").value(started_).key("event").value(event_);
        line_.key("paints").raw(paints_.text()).key("boxes").raw(boxes_.text()).key("state");
        writeState(line_, program_.form1(), program_.form2(), false);
        line_.endObject();
        out_ << line_.text() << '\n' << std::flush;
    }
    void painted(const std::string& control, const std::string& caption,
                 const QColor& color) override {
        paints_.beginObject().key("control").value(control).key("caption").value(caption);
        paints_.key("color").value(colorText(color)).endObject();
    }
    // A wait goes among the paints, so the trace keeps the order in which repaints and pauses
    // followed each other.
    void slept(int ms) override { paints_.beginObject().key("sleep").value(ms).endObject(); }
    void boxShown(const std::string& caption, const std::string& text,
                  platform::BoxIcon icon) override {
        boxes_.beginObject().key("caption").value(caption).key("text").value(text);
        boxes_.key("icon").value(icon == platform::BoxIcon::Error ? "error" : "none").endObject();
    }

    // Uses a writer of its own, which leaves the record of a handler untouched.
    void ignored(const std::string& command) {
        JsonWriter line;
        line.beginObject().key("t").value(clock_.now()).key("ignored").value(command).endObject();
        out_ << line.text() << '\n' << std::flush;
    }
    // Unlike a handler's line, a dump includes the phrase lists and line stores.
    void dump() {
        JsonWriter line;
        line.beginObject().key("t").value(clock_.now()).key("event").value("dump").key("state");
        writeState(line, program_.form1(), program_.form2(), true);
        line.endObject();
        out_ << line.text() << '\n' << std::flush;
    }

private:
    Program& program_;
    frontend::Clock& clock_;
    std::ostream& out_;
    std::string event_;
    int64_t started_ = 0;
    JsonWriter paints_;
    JsonWriter boxes_;
    JsonWriter line_;
};

// Carries out commands as a user could: a control is worked only while its form is visible and it
// is enabled. It also holds the answer for the next file dialog.
class ScriptRunner {
public:
    ScriptRunner(Program& program, Tracer& tracer, std::ostream& err)
        : program_(program), tracer_(tracer), err_(err) {}

    /// Runs one command; returns an exit status to stop with, or -1 to go on.
    int perform(const ScriptCommand& c) {
        TForm1& f1 = program_.form1();
        switch (c.kind) {
        case ScriptCommand::Open:
        case ScriptCommand::OpenCancel:
            if (!usable(f1, f1.SpeedButton1->isEnabled()))
                return ignore(c);
            // The choice must be in place before the press, because the dialog opened by the press
            // reads it through choose(). An empty optional stands for a cancelled dialog.
            choice_ = c.kind == ScriptCommand::Open ? std::optional<std::string>(c.argument)
                                                    : std::nullopt;
            f1.SpeedButton1->press();
            break;
        case ScriptCommand::Press:
            return press(c);
        case ScriptCommand::Slider:
            // Setting the slider to the position it already has counts as ignored, so the trace
            // still shows a line for the command.
            if (!usable(f1, f1.TrackBar1->isEnabled()) || f1.TrackBar1->position() == c.number)
                return ignore(c);
            f1.TrackBar1->setPosition(static_cast<int>(c.number));
            break;
        case ScriptCommand::Wait:
            program_.virtualTime().wait(c.number);
            break;
        case ScriptCommand::Run:
            // False means the program was still busy when the limit was reached; the script stops
            // there with status 3.
            if (!program_.virtualTime().runUntilIdle(RunLimitMs)) {
                err_ << "corvane: script line " << c.lineNumber
                     << ": the replay did not end within 24 hours of virtual time\n";
                return 3;
            }
            break;
        case ScriptCommand::Dump:
            tracer_.dump();
            break;
        case ScriptCommand::Screenshot:
            screenshot(c);
            break;
        }
        // Once the main window is closed, the rest of the script is dropped and the run counts as
        // done.
        return f1.isClosed() ? 0 : -1;
    }

    std::optional<std::string> choose() const { return choice_; }

private:
    static bool usable(const platform::Form& form, bool enabled) {
        return form.isVisible() && enabled;
    }

    int ignore(const ScriptCommand& c) {
        tracer_.ignored(c.text);
        return -1;
    }

    // "Form2.SpeedButton1" names a control of the statistics window; a bare
    // name one of the main window.
    int press(const ScriptCommand& c) {
        // For "Form2.SpeedButton1" the dot is at 5, which gives the owner Form2 and the name
        // "SpeedButton1". Any other prefix is cut off as well, but the name is then looked up in
        // the main window.
        const size_t dot = c.argument.find('.');
        platform::Form& owner = dot != std::string::npos && c.argument.substr(0, dot) == "Form2"
                                    ? static_cast<platform::Form&>(program_.form2())
                                    : program_.form1();
        // SkipToGoal is an action of the form and not a control to be found by name, so it is
        // handled before the lookup, with canSkip() in the place of a button's enabled state.
        if (c.argument == "SkipToGoal") {
            TForm1& f1 = program_.form1();
            if (!usable(f1, f1.match().canSkip()))
                return ignore(c);
            f1.skipToGoal();
            return f1.isClosed() ? 0 : -1;
        }
        const QString name = QString::fromStdString(
            dot == std::string::npos ? c.argument : c.argument.substr(dot + 1));
        // The name is tried as a button first, then as a label; a name that fits neither is
        // ignored like a disabled control.
        if (auto* button = owner.findChild<platform::SpeedButton*>(name)) {
            if (!usable(owner, button->isEnabled()))
                return ignore(c);
            button->press();
        } else if (auto* label = owner.findChild<platform::Label*>(name)) {
            if (!usable(owner, label->isEnabled()))
                return ignore(c);
            label->click();
        } else {
            return ignore(c);
        }
        return program_.form1().isClosed() ? 0 : -1;
    }

    void screenshot(const ScriptCommand& c) {
        platform::Form& form = c.argument == "Form1"
                                   ? static_cast<platform::Form&>(program_.form1())
                                   : program_.form2();
        // A picture that cannot be written is reported, but neither stops the script nor changes
        // its exit status.
        if (!form.snapshot().save(QFile::decodeName(c.path.c_str()), "PNG"))
            err_ << "corvane: script line " << c.lineNumber << ": cannot write " << c.path << "\n";
    }

    Program& program_;
    Tracer& tracer_;
    std::ostream& err_;
    std::optional<std::string> choice_;
};

// Reads in binary so that line breaks reach the parser unchanged. An empty file succeeds with an
// empty text, which makes a script without commands.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

} // namespace

int runScript(const std::string& scriptPath, ProgramOptions options, std::ostream& out,
              std::ostream& err) {
    std::string text;
    if (!readFile(scriptPath, text)) {
        err << "corvane: cannot read script " << scriptPath << "\n";
        return 2;
    }
    // Parsing comes before the program is built, so a mistake in the last line is found before the
    // first command has any effect or any trace is written.
    auto parsed = parseScript(text);
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        err << "corvane: " << scriptPath << ":" << error->lineNumber << ": " << error->message
            << "\n";
        return 2;
    }
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);

    // The tracer and the runner need the program's clock and the program needs
    // them: they are wired once the program exists.
    ScriptRunner* runner = nullptr;
    const ProgramOptions headless = ProgramOptions::headless();
    // Just these two settings are taken from the headless set; the caller's dictionary, layout and
    // formats stay as given.
    options.virtualClock = headless.virtualClock;
    options.boxesAnsweredAtOnce = headless.boxesAnsweredAtOnce;
    // Captures the pointer by reference, as the runner does not exist yet. It is filled in below,
    // before the window is shown, and no dialog may open earlier.
    options.fileDialog = [&runner](const std::string&) { return runner->choose(); };
    Program program(std::move(options));
    Tracer tracer(program, out);
    ScriptRunner scriptRunner(program, tracer, err);
    runner = &scriptRunner;
    // Set before the window is shown, so that the main window's activation handler is traced too.
    program.application().setObserver(&tracer);

    program.showMainWindow();
    int status = -1;
    for (const ScriptCommand& command : commands) {
        status = runner->perform(command);
        if (status >= 0)
            break;
    }
    // A status still at -1 means that the commands ran out with the window open, which is success.
    return status >= 0 ? status : 0;
}
