/*
 * Drives the program inside the test process and records what it does. TestProgram hands itself to
 * the program as observer: a handler's start opens a new record, and the repaints, waits and
 * message boxes that follow go into the newest one. Time is the program's virtual clock, moved by
 * the wait and run methods. The other helpers run script mode and parse its output, look up and
 * compare JSON values, and reckon colours and contrast.
 */
#include "TestSupport.h"

#include "app/desktop/script/ScriptMode.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace support {

double luminance(QRgb colour) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        // The sRGB curve is straight near black: a channel of 10 (0.0392) takes the division, 11
        // (0.0431) the power.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Mixes channel by channel, rounding to the nearest: black at alpha 128 over white gives 127 in
// each. The result is opaque.
QRgb over(const QColor& colour, QRgb background) {
    const double a = colour.alphaF();
    auto mix = [a](int front, int back) {
        return static_cast<int>(std::lround(a * front + (1 - a) * back));
    };
    return qRgb(mix(colour.red(), qRed(background)), mix(colour.green(), qGreen(background)),
                mix(colour.blue(), qBlue(background)));
}

int64_t HandlerRun::sleptMs() const {
    int64_t total = 0;
    // Repaints carry a sleep of 0, so they add nothing to the sum.
    for (const Paint& p : paints)
        total += p.sleep;
    return total;
}

TestProgram::TestProgram(const std::string& dictionaryPath, bool show,
                         const std::function<void(ProgramOptions&)>& adjust) {
    ProgramOptions options = ProgramOptions::headless();
    options.dictionary = dictionaryPath;
    options.observer = this;
    // The dialog reads choice_ when it is asked, not now, so a test sets the choice just before it
    // presses the button.
    options.fileDialog = [this](const std::string&) { return choice_; };
    // Runs after the defaults above are in place, so it can replace any of them, the observer and
    // the file dialog included.
    if (adjust)
        adjust(options);
    program_ = std::make_unique<Program>(std::move(options));
    // Recording a handler reads the clock through program_, which is set by the time the window is
    // shown.
    if (show)
        program_->showMainWindow();
}

TestProgram::~TestProgram() = default;

int64_t TestProgram::now() {
    return application().clock().now();
}

TForm1& TestProgram::f1() {
    return program_->form1();
}
TForm2& TestProgram::f2() {
    return program_->form2();
}

void TestProgram::open(const std::string& path) {
    choice_ = path;
    f1().SpeedButton1->press();
}

void TestProgram::openCancel() {
    // An empty choice is what the file dialog returns for a cancel.
    choice_.reset();
    f1().SpeedButton1->press();
}

void TestProgram::wait(int64_t ms) {
    program_->virtualTime().wait(ms);
}
bool TestProgram::waitFor(const std::function<bool()>& done, int64_t limitMs) {
    // Checks before each step and once more at the end. The steps are whole, so a limit of 250 can
    // move the clock by 300 ms.
    for (int64_t t = 0; t < limitMs && !done(); t += 100)
        wait(100);
    return done();
}
bool TestProgram::run(int64_t limitMs) {
    return program_->virtualTime().runUntilIdle(limitMs);
}

std::vector<HandlerRun> TestProgram::runsOf(const std::string& event) const {
    std::vector<HandlerRun> found;
    for (const HandlerRun& r : runs)
        if (r.event == event)
            found.push_back(r);
    return found;
}

std::vector<Box> TestProgram::boxes() const {
    std::vector<Box> all;
    for (const HandlerRun& r : runs)
        all.insert(all.end(), r.boxes.begin(), r.boxes.end());
    return all;
}

void TestProgram::handlerStarted(const std::string& event) {
    // Must come before any repaint, wait or box, since those are added to runs.back(). The time is
    // the clock's reading at the start.
    runs.push_back(HandlerRun{event, now(), {}, {}});
}

void TestProgram::painted(const std::string& control, const std::string& caption,
                          const QColor& color) {
    runs.back().paints.push_back(Paint{control, caption, color, 0});
}

void TestProgram::slept(int ms) {
    // The wait is recorded before the callback runs, so it stays with this handler even if the
    // callback starts another.
    runs.back().paints.push_back(Paint{{}, {}, {}, ms});
    if (duringSleep)
        duringSleep();
}

void TestProgram::boxShown(const std::string& caption, const std::string& text,
                           platform::BoxIcon icon) {
    // Only an error box is split: "A\n\nB" gives the text "A" and the explanation "B". Without a
    // gap, substr(0, npos) keeps the whole text.
    const size_t gap = icon == platform::BoxIcon::Error ? text.find("\n\n") : std::string::npos;
    runs.back().boxes.push_back(
        Box{caption, text.substr(0, gap), icon,
            gap == std::string::npos ? std::string() : text.substr(gap + 2)});
}

ScriptResult runScriptText(const std::string& script, const std::string& dictionaryPath) {
    // The directory must outlive runScript, which is given the path of the script in it.
    TempDir dir;
    const std::string path = dir.write("script.txt", script);
    std::ostringstream out, err;
    ScriptResult result;
    ProgramOptions options;
    options.dictionary = dictionaryPath;
    result.status = runScript(path, std::move(options), out, err);
    result.out = out.str();
    result.err = err.str();
    // Script mode writes one JSON object to a line; a line that is not one becomes an empty
    // object, so the count of lines still holds.
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);)
        result.lines.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return result;
}

QJsonValue at(const QJsonObject& line, const std::string& dottedPath) {
    QJsonValue v = line;
    std::istringstream parts(dottedPath);
    for (std::string part; std::getline(parts, part, '.');) {
        // "Label4.color" is one key: join a part that the object lacks with the next.
        if (v.isObject() && !v.toObject().contains(QString::fromStdString(part))) {
            // For "Form1.Label4.color" where Form1 has no "Label4", the next part is taken too and
            // "Label4.color" is looked up. A path that leads nowhere gives an undefined value.
            std::string next;
            if (std::getline(parts, next, '.'))
                part += "." + next;
        }
        v = v.toObject().value(QString::fromStdString(part));
    }
    return v;
}

// Walks both values together, depth first, building a path such as "a.b[2].c", and stops at the
// first difference. A skipped path ends the walk there, so everything below it is ignored too.
std::string firstDifference(const QJsonValue& expected, const QJsonValue& actual,
                            const std::vector<std::string>& skipped, const std::string& path) {
    for (const std::string& s : skipped)
        if (s == path)
            return {};
    if (expected.isObject() && actual.isObject()) {
        QJsonObject e = expected.toObject(), a = actual.toObject();
        // An error box's text is its message and, after a blank line, an
        // explanation for the user; traces agree when their messages do.
        if (e.value("icon") == "error" && a.value("icon") == "error") {
            // e and a are local copies, so cutting the text leaves the caller's values as they
            // were.
            for (QJsonObject* box : {&e, &a})
                (*box)["text"] =
                    box->value("text").toString().section(QStringLiteral("\n\n"), 0, 0);
        }
        // Takes the keys of both sides, so a key found only in the actual value counts as a
        // difference as well.
        QStringList keys = e.keys();
        for (const QString& k : a.keys())
            if (!keys.contains(k))
                keys << k;
        for (const QString& k : keys) {
            const std::string sub = path.empty() ? k.toStdString() : path + "." + k.toStdString();
            // A key that one side lacks is never passed on to the recursive call, so the skipped
            // paths are checked here too.
            if (!e.contains(k) || !a.contains(k))
                return std::find(skipped.begin(), skipped.end(), sub) != skipped.end()
                           ? std::string()
                           : sub;
            std::string d = firstDifference(e.value(k), a.value(k), skipped, sub);
            if (!d.empty())
                return d;
        }
        return {};
    }
    if (expected.isArray() && actual.isArray()) {
        const QJsonArray e = expected.toArray(), a = actual.toArray();
        // Arrays of unequal length differ as a whole, and their elements are not compared.
        if (e.size() != a.size())
            return path + " (length " + std::to_string(e.size()) + " vs " +
                   std::to_string(a.size()) + ")";
        for (qsizetype i = 0; i < e.size(); ++i) {
            std::string d =
                firstDifference(e[i], a[i], skipped, path + "[" + std::to_string(i) + "]");
            if (!d.empty())
                return d;
        }
        return {};
    }
    if (expected != actual) {
        const auto show = [](const QJsonValue& v) {
            // QJsonDocument holds only an array or an object, so a plain value is wrapped and
            // shows in brackets, as in "expected [1], got [2]".
            return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
        };
        return path + ": expected " + show(expected) + ", got " + show(actual);
    }
    return {};
}

} // namespace support
