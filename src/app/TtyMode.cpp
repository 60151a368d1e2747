// A live replay in a terminal: keys in, the windows drawn as text out.
#include "app/TtyMode.h"

#include "app/PlainText.h"
#include "app/Program.h"
#include "app/Terminal.h"
#include "app/TtyLog.h"
#include "app/TtyView.h"
#include "platform/Timer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace {

// The nearest of the terminal's eight colours, bright; none for the window's
// usual white, silver and black.
std::string colourOn(const QColor& c) {
    if (!c.isValid())
        return {};
    const int index =
        (c.red() > 127 ? 1 : 0) + (c.green() > 127 ? 2 : 0) + (c.blue() > 127 ? 4 : 0);
    if (index == 0 || index == 7)
        return {};
    return "\x1b[1;3" + std::to_string(index) + "m";
}

bool coloursWanted(const Terminal& terminal) {
    const char* noColor = std::getenv("NO_COLOR");
    return terminal.outputIsTerminal() && !(noColor && *noColor);
}

/// Sees every handler of the program and shows its effect at once: repaints
/// as they happen, everything else when the handler returns, as the window does.
class LiveReplay final : public platform::Observer {
public:
    explicit LiveReplay(Terminal& terminal)
        : terminal_(terminal), onScreen_(terminal.outputIsTerminal()),
          colours_(coloursWanted(terminal)) {}

    void attach(Program& program) { program_ = &program; }
    bool errorShown() const { return errorShown_; }

    void handlerStarted(const std::string&) override {}
    // The windows are shown once their activation handlers have run too, as
    // nothing is painted in between.
    void handlerFinished() override {
        if (opened_ && !program_->application().activationPending())
            show();
    }
    void painted(const std::string& control, const std::string&, const QColor& color) override {
        // Only the main window's labels are repainted at once.
        const auto* label =
            program_->form1().findChild<platform::Label*>(QString::fromStdString(control));
        if (!label)
            return;
        view_.paint(*label);
        if (onScreen_)
            draw();
        else
            log_.paint(control, forTerminal(label->displayText()), color);
    }
    void slept(int) override {}
    void boxShown(const std::string&, const std::string& text, platform::BoxIcon icon) override {
        errorShown_ = errorShown_ || icon == platform::BoxIcon::Error;
        view_.box = printable(text);
        if (onScreen_)
            draw();
        else
            print(log_.box(text));
    }

    /// From now on the windows are shown: the report is about to be opened.
    void start() { opened_ = true; }
    /// Takes in everything the windows show now.
    void show() {
        view_.take(program_->form1(), program_->form2());
        if (onScreen_)
            draw();
        else
            print(log_.changes(view_));
        if (inputEnded_ && !program_->application().timers().anyEnabled())
            finish();
    }
    /// Runs until the user quits.
    void run() {
        if (!finished_)
            loop_.exec();
    }
    // Not the application's quit: that asks every window to close first, and
    // the statistics window answers a close by bringing the main window back.
    void finish() {
        finished_ = true;
        loop_.quit();
    }
    void redrawAll() {
        if (!onScreen_)
            return;
        shown_.clear();
        write("\x1b[2J");
        draw();
    }
    /// No more keys can come: once the replay stands still, there is nothing more to see.
    void endOfInput() {
        inputEnded_ = true;
        show();
    }
    void keys(const std::string& bytes);

private:
    void draw() {
        const auto lines = renderScreen(view_, terminal_.columns(), terminal_.rows());
        std::string out;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i < shown_.size() && shown_[i] == lines[i])
                continue;
            const std::string on = colours_ ? colourOn(lines[i].color) : std::string();
            out += "\x1b[" + std::to_string(i + 1) + ";1H" + on + lines[i].text +
                   (on.empty() ? "" : "\x1b[0m") + "\x1b[K";
        }
        if (lines.size() < shown_.size())
            out += "\x1b[" + std::to_string(lines.size() + 1) + ";1H\x1b[J";
        shown_ = lines;
        write(out);
    }
    void print(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines)
            out += l + "\n";
        write(out);
    }
    void write(const std::string& text) {
        if (!text.empty() && !terminal_.write(text))
            finish(); // nobody reads us any more
    }
    void key(char k);

    Terminal& terminal_;
    Program* program_ = nullptr;
    const bool onScreen_;
    const bool colours_;
    WindowView view_;
    ReplayLog log_;
    std::vector<ScreenLine> shown_;
    QEventLoop loop_;
    bool finished_ = false;
    bool opened_ = false;
    bool inputEnded_ = false;
    bool errorShown_ = false;
};

// Keys act only where the window would let a click act.
void LiveReplay::key(char k) {
    TForm1& f1 = program_->form1();
    TForm2& f2 = program_->form2();
    switch (k) {
    case ' ':
        if (f1.isVisible() && f1.SpeedButton2->isEnabled())
            f1.SpeedButton2->press();
        break;
    case 'L':
    case 'R': {
        const int position = f1.TrackBar1->position() + (k == 'R' ? 1 : -1);
        if (f1.isVisible() && f1.TrackBar1->isEnabled() && position >= 0 && position <= 4)
            f1.TrackBar1->setPosition(position);
        break;
    }
    case 's':
    case 'S':
    case '\x1b':
        if (f2.isVisible())
            f2.SpeedButton1->press();
        else if (k != '\x1b' && f1.isVisible() && f1.SpeedButton3->isEnabled())
            f1.SpeedButton3->press();
        break;
    case 'q':
    case 'Q':
    case '\x03':
        finish();
        break;
    case '\x0c': // Ctrl+L
        redrawAll();
        break;
    default:
        break;
    }
}

void LiveReplay::keys(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        char k = bytes[i];
        // Arrows come as ESC [ C or ESC O C; other sequences are passed over whole.
        if (k == '\x1b' && i + 2 < bytes.size() && (bytes[i + 1] == '[' || bytes[i + 1] == 'O')) {
            size_t end = i + 2;
            while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e))
                ++end;
            const char final = end < bytes.size() ? bytes[end] : '\0';
            k = final == 'C' ? 'R' : final == 'D' ? 'L' : '\0';
            i = end;
        }
        if (k == '\0')
            continue;
        if (!view_.box.empty()) {
            view_.box.clear();
            show();
        }
        key(k);
    }
}

} // namespace

int runTty(const std::string& report, ProgramOptions options) {
    Terminal terminal;
    LiveReplay live(terminal);
    options.virtualClock = false;
    options.boxesAnsweredAtOnce = true; // shown as text, answered at once
    options.observer = &live;
    Program program(std::move(options));
    live.attach(program);
    program.showMainWindow();
    live.start();
    live.redrawAll();
    program.openReport(report);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
            live.keys(std::string(buffer, static_cast<size_t>(n)));
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            input.setEnabled(false);
            live.endOfInput();
        }
    });
    QSocketNotifier signalNotifier(terminal.signalFd(), QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, [&] {
        char what[16];
        for (ssize_t n; (n = read(terminal.signalFd(), what, sizeof what)) > 0;)
            for (ssize_t i = 0; i < n; ++i) {
                if (what[i] == Terminal::Quit)
                    live.finish();
                else
                    live.redrawAll();
            }
    });
    live.run();
    return live.errorShown() ? 1 : 0;
}
