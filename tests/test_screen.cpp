// What a person sees on a real screen: the program runs on an X server of its own (Xvfb), is
// driven by real key presses (xdotool, through the X server's test extension) and is checked
// from screenshots of the root window. Painting, stacking, window shapes and placement are the
// X server's and the toolkit's, and none of them shows on the offscreen platform.
#include "TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int ScreenWidth = 1600;
constexpr int ScreenHeight = 1000;

// The main window's parts, in its own (logical) pixels.
const QRect HomeGoals(105, 140, 41, 41);
const QRect AwayGoals(552, 140, 41, 41);
const QRect Minute(317, 140, 65, 41);
const QRect Commentary(104, 248, 489, 60);
const QRect Board(104, 80, 489, 228); // team names down to the commentary

bool waitFor(const std::function<bool()>& done, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QThread::msleep(50);
    }
    return true;
}

/// An X server of the test's own, with a window manager where asked for.
class XServer {
public:
    explicit XServer(bool windowManager) {
        // The server writes its display number once it takes connections.
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                               QString("%1x%2x24").arg(ScreenWidth).arg(ScreenHeight), "-nolisten",
                               "tcp", "-noreset"});
        if (!server_.waitForStarted(5000)) {
            error_ = "cannot start the X server Xvfb (" + server_.errorString().toStdString() +
                     "): install Debian's xvfb";
            return;
        }
        waitFor(
            [&] {
                server_.waitForReadyRead(100);
                return server_.canReadLine() || server_.state() != QProcess::Running;
            },
            10000);
        const QString number = QString::fromLatin1(server_.readLine()).trimmed();
        if (number.isEmpty()) {
            error_ =
                "the X server Xvfb did not start: " + server_.readAllStandardError().toStdString();
            return;
        }
        display_ = ":" + number;
        if (windowManager) {
            wm_.setProcessEnvironment(environment());
            wm_.start("openbox", {"--sm-disable"});
            // Placement and activation are the window manager's once it has announced itself.
            if (!wm_.waitForStarted(5000) ||
                !waitFor(
                    [&] {
                        return tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"})
                            .contains("window id");
                    },
                    10000))
                error_ = "the window manager openbox did not start: install Debian's openbox";
        }
    }
    ~XServer() {
        for (QProcess* p : {&wm_, &server_}) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
        }
    }

    /// Empty once the server (and its window manager) run; else why not.
    const std::string& error() const { return error_; }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        env.remove("QT_QPA_PLATFORM"); // the tests' own is offscreen
        env.remove("WAYLAND_DISPLAY");
        return env;
    }

    /// Runs an X tool on this display and gives its standard output.
    QString tool(const QString& program, const QStringList& args, int ms = 10000) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
        if (!p.waitForFinished(ms)) {
            p.kill();
            p.waitForFinished();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    QImage screenshot() const {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start("import", {"-window", "root", "png:-"});
        p.waitForFinished(15000);
        QImage shot;
        shot.loadFromData(p.readAllStandardOutput(), "PNG");
        return shot.convertToFormat(QImage::Format_RGB32);
    }

private:
    QProcess server_, wm_;
    QString display_;
    std::string error_;
};

/// The program on the test's X server, at a scale.
class Corvane {
public:
    Corvane(const XServer& x, const QStringList& args, double scale = 1) : x_(x), scale_(scale) {
        QProcessEnvironment env = x.environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_SCALE_FACTOR", QString::number(scale));
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        program_.setProcessEnvironment(env);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(CORVANE_EXE, args);
        program_.waitForStarted(5000);
    }
    ~Corvane() {
        program_.kill();
        program_.waitForFinished(5000);
    }

    double scale() const { return scale_; }

    /// The visible windows whose title matches the pattern (an extended regular expression).
    std::vector<QString> windows(const QString& title) const {
        std::vector<QString> ids;
        const QString out = x_.tool("xdotool", {"search", "--onlyvisible", "--name", title});
        for (const QString& id : out.split('\n', Qt::SkipEmptyParts))
            ids.push_back(id.trimmed());
        return ids;
    }

    /// The first visible window so titled, waited for.
    QString window(const QString& title, int ms = 20000) const {
        QString found;
        waitFor(
            [&] {
                const auto ids = windows(title);
                if (!ids.empty())
                    found = ids.front();
                return !found.isEmpty();
            },
            ms);
        return found;
    }

    /// The window's inside, in screen pixels.
    QRect geometry(const QString& id) const {
        const QString out = x_.tool("xdotool", {"getwindowgeometry", "--shell", id});
        auto value = [&](const char* key) {
            const auto m = QRegularExpression(QString("%1=(-?\\d+)").arg(key)).match(out);
            return m.hasMatch() ? m.captured(1).toInt() : 0;
        };
        return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
    }

    /// The window with its frame, once the window manager has placed it and it stays put.
    QRect placed(const QString& id) const {
        QRect last = frame(id);
        waitFor(
            [&] {
                QThread::msleep(200);
                const QRect now = frame(id);
                const bool still = now == last;
                last = now;
                return still;
            },
            10000);
        return last;
    }

    /// The window with the frame its window manager gives it.
    QRect frame(const QString& id) const {
        const QString out = x_.tool("xprop", {"-id", id, "_NET_FRAME_EXTENTS"});
        const auto m = QRegularExpression("= (\\d+), (\\d+), (\\d+), (\\d+)").match(out);
        const QRect inside = geometry(id);
        if (!m.hasMatch())
            return inside;
        return inside.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(),
                               m.captured(2).toInt(), m.captured(4).toInt());
    }

    /// The main window, shown and active, so that keys reach it.
    QString main() const {
        const QString id = window("^Corvane$");
        x_.tool("xdotool", {"windowactivate", "--sync", id}, 5000);
        return id;
    }

    /// Presses keys as a person does, on the active window.
    void press(const QStringList& keys) const {
        for (const QString& key : keys) {
            x_.tool("xdotool", {"key", "--clearmodifiers", key});
            QThread::msleep(120);
        }
    }

    /// A part of the main window, given in its logical pixels, on the screen.
    QRect onScreen(const QString& main, const QRect& part) const {
        const QPoint at = geometry(main).topLeft();
        return QRect(at.x() + static_cast<int>(std::lround(part.x() * scale_)),
                     at.y() + static_cast<int>(std::lround(part.y() * scale_)),
                     static_cast<int>(std::lround(part.width() * scale_)),
                     static_cast<int>(std::lround(part.height() * scale_)));
    }

private:
    const XServer& x_;
    double scale_;
    QProcess program_;
};

/// How far two pictures of a part of the screen differ: the mean of every channel's difference.
double difference(const QImage& a, const QImage& b, const QRect& part) {
    double sum = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * part.width() * part.height());
}

/// A screenshot taken once the part has not changed for `stillMs`: the replay has stopped, a
/// window is painted. A null image when it does not settle within `ms`.
QImage settled(const XServer& x, const QRect& part, int stillMs = 2000, int ms = 30000) {
    const auto start = std::chrono::steady_clock::now();
    QImage last = x.screenshot();
    auto sameSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(ms)) {
        QThread::msleep(250);
        QImage shot = x.screenshot();
        if (shot.isNull() || last.isNull() || difference(last, shot, part) > 0)
            sameSince = std::chrono::steady_clock::now();
        else if (std::chrono::steady_clock::now() - sameSince >= std::chrono::milliseconds(stillMs))
            return shot;
        last = std::move(shot);
    }
    return QImage();
}

/// Waits until a part of the screen differs from a picture of it.
bool changes(const XServer& x, const QImage& before, const QRect& part, int ms = 30000) {
    return waitFor([&] { return difference(before, x.screenshot(), part) > 2.0; }, ms);
}

/// The share of a part's pixels that are black.
double blackShare(const QImage& shot, const QRect& part) {
    int black = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            black += (shot.pixel(x, y) & 0xFFFFFF) == 0;
    return double(black) / (part.width() * part.height());
}

struct RealScreen : testing::Test {
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    // A short match: a goal in each half, so that it plays to its end in a few seconds.
    std::string report = dir.write("match.txt", [] {
        support::TestReport layout;
        layout.commentary = {
            support::minuteLine(1, "HAW", "Kick off."),
            support::minuteLine(2, "HAW", "GOAL! A_Home01 scores."),
            support::plainLine("1-0"),
            support::minuteLine(3, "GRN", "A long ball."),
            support::plainLine("Half time"),
            support::plainLine("(passed over)"),
            support::minuteLine(46, "GRN", "Under way again."),
            support::minuteLine(47, "GRN", "GOAL! a_Away01 scores."),
            support::plainLine("1-1"),
            support::minuteLine(48, "HAW", "A shot."),
        };
        return support::buildReport(layout);
    }());

    QStringList args(const std::string& path) const {
        return {"--dictionary", QString::fromStdString(dictionary), QString::fromStdString(path)};
    }
};

#define START_X(x, wm)                                                                             \
    XServer x(wm);                                                                                 \
    ASSERT_EQ(x.error(), "") << "the real-screen tests need an X server"

// The log of the commentary so far once made the main window's controls windows of their own,
// which froze the board and later painted its boxes black.
TEST_F(RealScreen, TheBoardRepaintsWhileTheLogIsOpenAndStaysWholeAfterTheStatistics) {
    START_X(x, true);
    Corvane corvane(x, args(report));
    QString main = corvane.main();
    ASSERT_FALSE(main.isEmpty()) << "the main window never showed";
    corvane.press({"ctrl+l"});
    ASSERT_FALSE(corvane.window("^Commentary so far$").isEmpty()) << "no log window";
    main = corvane.main();
    ASSERT_TRUE(waitFor([&] { return corvane.geometry(main).width() > 0; }, 5000));
    const QRect board = corvane.onScreen(main, Board);
    const QImage atStart = settled(x, board, 500);
    ASSERT_FALSE(atStart.isNull());

    // Very Fast, then kick off: the first goal, then the half-time stop.
    corvane.press({"Right", "Right", "space"});
    EXPECT_TRUE(changes(x, atStart, corvane.onScreen(main, HomeGoals)))
        << "the score did not change while the log was open";
    const QImage atHalfTime = settled(x, board);
    ASSERT_FALSE(atHalfTime.isNull()) << "the board never stopped at half time";
    for (const QRect& part : {HomeGoals, Minute, Commentary})
        EXPECT_GT(difference(atStart, atHalfTime, corvane.onScreen(main, part)), 2.0)
            << "a box of the board did not change while the log was open";

    corvane.press({"space"}); // the second half, to the end
    EXPECT_TRUE(changes(x, atHalfTime, corvane.onScreen(main, AwayGoals)))
        << "the away goal did not show";
    const QImage atTheEnd = settled(x, board);
    ASSERT_FALSE(atTheEnd.isNull());

    // The statistics come and go; the board is as it was, no box painted black.
    corvane.press({"ctrl+s"});
    auto mainShown = [&] {
        const auto ids = corvane.windows("^Corvane$");
        return std::find(ids.begin(), ids.end(), main) != ids.end();
    };
    ASSERT_TRUE(waitFor([&] { return !mainShown(); }, 10000)) << "the statistics did not show";
    QThread::msleep(500);
    corvane.press({"Escape"});
    ASSERT_TRUE(waitFor(mainShown, 10000)) << "the main window did not come back";
    const QImage back = settled(x, board, 1000);
    ASSERT_FALSE(back.isNull());
    EXPECT_LT(difference(atTheEnd, back, board), 1.0) << "the board changed after the statistics";
    for (const QRect& part : {HomeGoals, AwayGoals, Minute, Commentary})
        EXPECT_LT(blackShare(back, corvane.onScreen(main, part)), 0.5) << "a box went black";
}

// Where the screen is small for the scale, the log and the boxes still lie on it.
TEST_F(RealScreen, TheLogAndEveryMessageBoxLieOnTheScreenAtEveryScale) {
    START_X(x, true);
    const QRect screen(0, 0, ScreenWidth, ScreenHeight);
    for (double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        {
            Corvane corvane(x, args(report), scale);
            ASSERT_FALSE(corvane.main().isEmpty());
            corvane.press({"ctrl+l"});
            const QString log = corvane.window("^Commentary so far$");
            ASSERT_FALSE(log.isEmpty());
            const QRect placed = corvane.placed(log);
            EXPECT_TRUE(screen.contains(placed))
                << "the log lies at " << placed.x() << "," << placed.y() << " " << placed.width()
                << "x" << placed.height();
            corvane.main();
            corvane.press({"F1"});
            const QString about = corvane.window("^About\\.\\.\\.$");
            ASSERT_FALSE(about.isEmpty()) << "no About box";
            const QRect box = corvane.placed(about);
            EXPECT_TRUE(screen.contains(box))
                << "the About box lies at " << box.x() << "," << box.y() << " " << box.width()
                << "x" << box.height();
        }
        {
            // The round window, as --round opens it: the whole of it on the screen.
            Corvane corvane(x, {"--round", CORVANE_SAMPLES}, scale);
            const QString round = corvane.window("the round at once");
            ASSERT_FALSE(round.isEmpty()) << "no round window";
            const QRect placed = corvane.placed(round);
            EXPECT_TRUE(screen.contains(placed))
                << "the round window lies at " << placed.x() << "," << placed.y() << " "
                << placed.width() << "x" << placed.height();
        }
        {
            // A report that cannot be opened: the error box, over the main window.
            Corvane corvane(x, args(dir.path("missing.txt")), scale);
            QString box;
            ASSERT_TRUE(waitFor(
                [&] {
                    for (const QString& id : corvane.windows("^Corvane$"))
                        if (corvane.geometry(id).width() != std::lround(635 * scale))
                            box = id;
                    return !box.isEmpty();
                },
                20000))
                << "no error box";
            const QRect placed = corvane.placed(box);
            EXPECT_TRUE(screen.contains(placed))
                << "the error box lies at " << placed.x() << "," << placed.y() << " "
                << placed.width() << "x" << placed.height();
        }
    }
}

// The window's outline follows its picture at every scale: the root window shows through the
// cut-away corners only, never through a hole inside the outline.
TEST_F(RealScreen, TheWindowsShapeHasNoHoleAtAnyScale) {
    START_X(x, false);
    // A colour that nothing in the window is drawn in.
    constexpr QRgb RootColour = 0xFF00FF;
    x.tool("xsetroot", {"-solid", "#ff00ff"});
    for (double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        Corvane corvane(x, args(report), scale);
        const QString main = corvane.window("^Corvane$");
        ASSERT_FALSE(main.isEmpty());
        const QRect window = corvane.geometry(main);
        const QImage shot = settled(x, window, 1000);
        ASSERT_FALSE(shot.isNull());
        ASSERT_TRUE(QRect(0, 0, shot.width(), shot.height()).contains(window));
        // The root's colour reached from outside the window, through that colour alone.
        const QRect around = window.adjusted(-1, -1, 1, 1);
        std::vector<char> reached(static_cast<size_t>(around.width() * around.height()), 0);
        auto index = [&](int x, int y) {
            return static_cast<size_t>((y - around.top()) * around.width() + x - around.left());
        };
        auto isRoot = [&](int x, int y) { return (shot.pixel(x, y) & 0xFFFFFF) == RootColour; };
        std::vector<QPoint> todo;
        for (int x = around.left(); x <= around.right(); ++x)
            todo.insert(todo.end(), {QPoint(x, around.top()), QPoint(x, around.bottom())});
        for (int y = around.top(); y <= around.bottom(); ++y)
            todo.insert(todo.end(), {QPoint(around.left(), y), QPoint(around.right(), y)});
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            if (!around.contains(p) || reached[index(p.x(), p.y())] || !isRoot(p.x(), p.y()))
                continue;
            reached[index(p.x(), p.y())] = 1;
            todo.insert(todo.end(),
                        {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
        }
        int holes = 0;
        QPoint first;
        for (int y = window.top(); y <= window.bottom(); ++y)
            for (int x = window.left(); x <= window.right(); ++x)
                if (isRoot(x, y) && !reached[index(x, y)] && holes++ == 0)
                    first = QPoint(x - window.left(), y - window.top());
        EXPECT_EQ(holes, 0) << "the first at " << first.x() << "," << first.y();
        // The corners are cut away: the outline is the picture's, not the window's rectangle.
        EXPECT_TRUE(isRoot(window.left(), window.top()));
        EXPECT_TRUE(isRoot(window.right(), window.bottom()));
    }
}

// The round window with a league table: the table stands beside the match rows, level with
// them, and whole in the window (each of its columns drawn, none cut off at its edge).
TEST_F(RealScreen, TheRoundWindowsTableSitsBesideTheRowsWhole) {
    START_X(x, true);
    std::filesystem::create_directories(dir.path("round"));
    const auto match = [](const std::string& home, const std::string& away) {
        support::TestReport layout;
        layout.homeTeam = home;
        layout.awayTeam = away;
        layout.commentary = {support::minuteLine(1, "XXX", "Kick off."),
                             support::minuteLine(2, "XXX", "A long ball.")};
        return support::buildReport(layout);
    };
    dir.write("round/1.txt", match("Newton", "Westmoor"));
    dir.write("round/2.txt", match("Oakfield", "Harbour"));
    // Newton, new to the table, go top: the others move down, their marks drawn in red.
    // Given on the command line, from beside the folder.
    const std::string table = dir.write(
        "league.txt", "Pl   Team                    P    W   D   L    GF   GA   GD   Pts\n"
                      "-----------------------------------------------------------------\n"
                      "1    Oakfield                1    0   0   1     0    1   -1     0\n"
                      "2    Harbour                 1    0   0   1     0    2   -2     0\n"
                      "3    Westmoor                1    0   0   1     0    3   -3     0\n");
    Corvane corvane(x, {"--dictionary", QString::fromStdString(dictionary), "--round",
                        QString::fromStdString(dir.path("round")), "--table",
                        QString::fromStdString(table)});
    const QString round = corvane.window("the round at once");
    ASSERT_FALSE(round.isEmpty()) << "no round window";
    const QRect placed = corvane.placed(round);
    EXPECT_TRUE(QRect(0, 0, ScreenWidth, ScreenHeight).contains(placed))
        << "the round window lies at " << placed.x() << "," << placed.y() << " " << placed.width()
        << "x" << placed.height();
    const QRect window = corvane.geometry(round);
    // Kick Off: the matches play to their end, 0-0, each team's score in the table's last
    // column.
    x.tool("xdotool", {"windowactivate", "--sync", round}, 5000);
    // The clock as it stands before the key ("0'"): the round, a few ticks long, may be over
    // before a slow machine has taken a second picture after the key.
    const QRect clock(window.topLeft(), QSize(120, 50));
    const QImage ready = settled(x, clock, 500);
    corvane.press({"space"});
    ASSERT_TRUE(changes(x, ready, clock, 10000)) << "Space played nothing";
    const QImage shot = settled(x, window, 2500);
    ASSERT_FALSE(shot.isNull());
    const auto markRed = [&](int px, int py) {
        const QRgb c = shot.pixel(px, py);
        return qRed(c) > 140 && qRed(c) < 200 && qGreen(c) < 40 && qBlue(c) < 40;
    };
    const auto dark = [&](int px, int py) {
        const QRgb c = shot.pixel(px, py);
        return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110;
    };
    // The first mark down: Oakfield's, in the table's second line.
    QRect mark;
    for (int py = window.top(); py <= window.bottom() && mark.isNull(); ++py)
        for (int px = window.left(); px <= window.right(); ++px)
            if (markRed(px, py)) {
                mark = QRect(px, py, 1, 1);
                break;
            }
    ASSERT_FALSE(mark.isNull()) << "no mark of the table on the screen";
    while (mark.bottom() < window.bottom() && markRed(mark.left() + 1, mark.bottom() + 1))
        mark.setBottom(mark.bottom() + 1);
    // The runs of text along the mark's line: left of it the match's row, right of it the
    // table's team, played, goal difference, points and the match's score.
    std::vector<std::pair<int, int>> runs;
    int gap = 1000;
    // Inside the window manager's border.
    const QRect inside = window.adjusted(3, 0, -3, 0);
    for (int px = inside.left(); px <= inside.right(); ++px) {
        bool ink = false;
        for (int py = mark.top(); py <= mark.bottom() && !ink; ++py)
            ink = dark(px, py);
        if (ink && gap >= 8)
            runs.push_back({px, px});
        if (ink) {
            runs.back().second = px;
            gap = 0;
        } else {
            ++gap;
        }
    }
    const auto left = std::count_if(runs.begin(), runs.end(),
                                    [&](const auto& r) { return r.second < mark.left(); });
    const auto right = std::count_if(runs.begin(), runs.end(),
                                     [&](const auto& r) { return r.first > mark.right(); });
    EXPECT_GE(left, 3) << "the match's row beside the table: its home team, score and away team";
    EXPECT_GE(mark.left() - window.left(), window.width() / 2)
        << "the table is not beside the rows";
    EXPECT_GE(right, 5) << "a column of the table is cut off: team, P, GD, Pts and the score";
    ASSERT_FALSE(runs.empty());
    EXPECT_LT(runs.back().second, inside.right() - 4) << "the table runs to the window's edge";
}

/// Pixels of the focus frame's light line in a band three pixels wide along a part's edges.
int framePixels(const QImage& shot, const QRect& part) {
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const bool edge = x < part.left() + 3 || y < part.top() + 3 || x > part.right() - 3 ||
                              y > part.bottom() - 3;
            const QRgb c = shot.pixel(x, y);
            count += edge && qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 60;
        }
    return count;
}

// Tab shows on the screen which control has the focus, one at a time; Escape closes the round
// window from the keyboard.
TEST_F(RealScreen, TabFramesTheFocusedControlAndEscapeClosesTheRoundWindow) {
    START_X(x, true);
    Corvane corvane(x, args(report));
    const QString main = corvane.main();
    ASSERT_FALSE(main.isEmpty()) << "the main window never showed";
    // The buttons, less the row that each shares with the next.
    const QRect openFile(8, 80, 65, 40), kickOff(8, 120, 65, 40), exit(8, 272, 65, 40);
    const QRect controls = corvane.onScreen(main, QRect(8, 80, 65, 233));
    const QImage before = settled(x, controls, 500);
    ASSERT_FALSE(before.isNull());
    auto framed = [&](const QImage& shot, const QRect& part) {
        const QRect r = corvane.onScreen(main, part);
        return framePixels(shot, r) - framePixels(before, r);
    };
    corvane.press({"Tab"});
    ASSERT_TRUE(changes(x, before, controls, 10000)) << "Tab showed nothing";
    const QImage onKickOff = settled(x, controls, 500);
    ASSERT_FALSE(onKickOff.isNull());
    EXPECT_GT(framed(onKickOff, kickOff), 2 * (kickOff.width() + kickOff.height()))
        << "no frame around Kick Off";
    EXPECT_LE(framed(onKickOff, openFile), 0) << "a frame around Open File too";
    corvane.press({"Tab"}); // past "View Stats", disabled, and the slider
    ASSERT_TRUE(changes(x, onKickOff, controls, 10000)) << "the second Tab showed nothing";
    const QImage onExit = settled(x, controls, 500);
    ASSERT_FALSE(onExit.isNull());
    EXPECT_GT(framed(onExit, exit), 2 * (exit.width() + exit.height())) << "no frame around Exit";
    EXPECT_LE(framed(onExit, kickOff), 0) << "Kick Off is still framed";

    corvane.press({"ctrl+r"});
    const QString round = corvane.window("the round at once");
    ASSERT_FALSE(round.isEmpty()) << "no round window";
    x.tool("xdotool", {"windowactivate", "--sync", round}, 5000);
    corvane.press({"Escape"});
    EXPECT_TRUE(waitFor([&] { return corvane.windows("the round at once").empty(); }, 10000))
        << "Escape left the round window open";
    EXPECT_FALSE(corvane.windows("^Corvane$").empty()) << "the main window went too";
}

} // namespace
