/*
 * Drives the main window and the statistics window as a user would and compares what they show
 * with literal tables. Each test builds its own TestProgram from the fixture's dictionary file,
 * acts on the controls by clicks, slider moves or hand-made mouse events, then reads back widgets,
 * match state and prog.runs, the log of events in the order they ran with the message boxes each
 * one raised. The statistics tests also write report lines at fixed distances from the end of the
 * report, because the window finds its numbers by counting back from the last line.
 */
#include "TestSupport.h"

#include "match/MatchState.h"
#include "platform/Text.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include "match/Match.h"
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// GoogleTest constructs a new fixture for every test, so no test sees files left by another.
struct Windows : testing::Test {
    // Must stay above dictionary: members are initialised in declaration order, and the next
    // initialiser already writes into this directory.
    support::TempDir dir;
    std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
};

struct LabelRow {
    int number;
    QRect bounds; // size checked only for fixed-size labels
    bool fixedSize;
    const char* caption;
    const char* family;
    int pixelSize;
    bool bold;
    QColor color;
    Qt::Alignment alignment;
};

TEST_F(Windows, MainWindowStartsAsItsControlTableSays) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    EXPECT_EQ(f.size(), QSize(635, 350));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.windowTitle(), "Corvane");

    const QColor silver(192, 192, 192), black(0, 0, 0);
    // clang-format off
    const LabelRow rows[] = {
        {1,  {104, 80, 207, 41},   true,  "",         "MS Sans Serif", 16, true,  silver, Qt::AlignLeft | Qt::AlignVCenter},
        {2,  {384, 80, 207, 41},   true,  "",         "MS Sans Serif", 16, true,  silver, Qt::AlignLeft | Qt::AlignVCenter},
        {3,  {114, 314, 0, 0},     false, "",         "MS Sans Serif", 13, true,  black,  Qt::AlignLeft | Qt::AlignVCenter},
        {4,  {104, 248, 489, 60},  true,  "",         "MS Sans Serif", 16, true,  silver, Qt::AlignHCenter | Qt::AlignTop},
        {5,  {160, 136, 137, 105}, true,  "",         "MS Sans Serif", 9,  false, black,  Qt::AlignLeft | Qt::AlignTop},
        {6,  {400, 136, 137, 105}, true,  "",         "MS Sans Serif", 9,  false, black,  Qt::AlignLeft | Qt::AlignTop},
        {7,  {105, 140, 41, 41},   true,  "",         "MS Sans Serif", 24, false, silver, Qt::AlignHCenter | Qt::AlignVCenter},
        {8,  {552, 140, 41, 41},   true,  "",         "MS Sans Serif", 24, false, silver, Qt::AlignHCenter | Qt::AlignVCenter},
        {9,  {317, 140, 65, 41},   true,  "",         "MS Sans Serif", 24, false, silver, Qt::AlignHCenter | Qt::AlignVCenter},
        {10, {342, 333, 0, 0},     false, CreditLine, "Verdana",       9,  false, black,  Qt::AlignLeft | Qt::AlignVCenter},
        {11, {604, 45, 17, 17},    true,  "",         "Verdana",       11, false, black,  Qt::AlignLeft | Qt::AlignTop},
        {12, {240, 59, 138, 17},   true,  "",         "MS Sans Serif", 13, true,  black,  Qt::AlignLeft | Qt::AlignVCenter},
        {13, {384, 59, 214, 17},   true,  "",         "MS Sans Serif", 13, true,  black,  Qt::AlignLeft | Qt::AlignVCenter},
        {14, {549, 1, 0, 0},       false, "+",        "Arial",         37, true,  black,  Qt::AlignLeft | Qt::AlignVCenter},
    };
    // clang-format on
    for (const auto& r : rows) {
        // Looks the label up by object name and type, so a renamed control, or one of another
        // class, comes back as null.
        const auto* label = f.findChild<platform::Label*>("Label" + QString::number(r.number));
        // Stops the test before the null pointer is used. The number is streamed here because the
        // trace below is not yet in place.
        ASSERT_NE(label, nullptr) << r.number;
        SCOPED_TRACE("Label" + std::to_string(r.number));
        EXPECT_EQ(label->pos(), r.bounds.topLeft());
        // Labels that size themselves depend on the fonts of the machine, so only a width above
        // zero is required. That holds for Label3 too, although its caption is empty.
        if (r.fixedSize)
            EXPECT_EQ(label->size(), r.bounds.size());
        else
            EXPECT_GT(label->width(), 0);
        EXPECT_EQ(label->caption(), r.caption);
        // QFont reports the family that was asked for, not the substitute found, so this passes on
        // machines without the font.
        EXPECT_EQ(label->font().family(), r.family);
        // Also proves that the size was set in pixels: for a font sized in points, pixelSize()
        // gives -1.
        EXPECT_EQ(label->font().pixelSize(), r.pixelSize);
        EXPECT_EQ(label->font().bold(), r.bold);
        EXPECT_EQ(label->color(), r.color);
    }
    EXPECT_TRUE(f.Label10->font().italic());
    EXPECT_EQ(f.Label11->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f.Label11->toolTip(), "About...");

    // The last field is the enabled state at start. View Stats starts disabled, which is why the
    // statistics tests enable SpeedButton3 themselves before pressing it.
    const std::tuple<platform::SpeedButton*, QRect, const char*, bool> buttons[] = {
        {f.SpeedButton1, {8, 80, 65, 41}, "Open File", true},
        {f.SpeedButton2, {8, 120, 65, 41}, "Kick Off", false},
        {f.SpeedButton3, {8, 232, 65, 41}, "View Stats", false},
        {f.SpeedButton4, {8, 272, 65, 41}, "Exit", true},
    };
    for (const auto& [button, bounds, caption, enabled] : buttons) {
        EXPECT_EQ(button->geometry(), bounds) << caption;
        EXPECT_EQ(button->caption(), caption);
        EXPECT_EQ(button->isEnabled(), enabled) << caption;
        EXPECT_EQ(button->font().family(), "Verdana");
        EXPECT_EQ(button->font().pixelSize(), 11);
    }
    EXPECT_EQ(f.TrackBar1->geometry(), QRect(8, 176, 65, 33));
    // Position 2 is the middle of the range 0 to 4 and goes with the hint "Normal" checked below.
    EXPECT_EQ(f.TrackBar1->position(), 2);
    EXPECT_EQ(f.TrackBar1->minimum(), 0);
    EXPECT_EQ(f.TrackBar1->maximum(), 4);
    EXPECT_EQ(f.TrackBar1->pageStep(), 1);
    EXPECT_EQ(f.TrackBar1->tickPosition(), QSlider::TicksBelow);
    // TabFocus is one bit that the wider policies such as StrongFocus include, so this rules out
    // every policy that lets the Tab key stop on the slider.
    EXPECT_FALSE(f.TrackBar1->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(f.TrackBar1->hint(), "Normal");

    for (auto* timer : {f.Timer1, f.Timer2, f.Timer3}) {
        EXPECT_FALSE(timer->enabled());
        EXPECT_EQ(timer->interval(), 1000);
    }
    EXPECT_EQ(f.match().reportLines().line(0), "Match Commentry");
    EXPECT_EQ(f.match().teamNames().line(0), "Team Names");
    EXPECT_EQ(f.match().squad(match::Side::Home).line(0), "H Names");
    EXPECT_EQ(f.match().squad(match::Side::Away).line(0), "A Names");
    // The program was given a dictionary path, yet holds no dictionary lines at this point.
    EXPECT_EQ(f.match().dictionaryLines().count(), 0);
    // The filter is kept as description and pattern pairs split by bars, not in the form with
    // double semicolons that Qt's own dialogs take.
    EXPECT_EQ(f.OpenDialog1->filter(), "Text Files  (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_FALSE(f.match().shootoutMatch());
    EXPECT_EQ(f.match().shootoutStartLine(), 0);
}

// Qt keeps sibling widgets in children() from the bottom of the stack to the top, so a smaller
// index means further below. The comparisons link into one chain: skin, buttons, Label1 up to
// Label14, slider.
TEST_F(Windows, StackingPutsTheSkinBelowAndTheSliderOnTop) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    const QObjectList& children = f.children();
    // The controls compared have to be direct children of the form, since indexOf gives -1 for
    // anything else.
    auto index = [&](QObject* o) { return children.indexOf(o); };
    EXPECT_LT(index(f.BMShapedForm1), index(f.SpeedButton1));
    EXPECT_LT(index(f.SpeedButton4), index(f.Label1));
    // Compares neighbours, so n stops at 13, where the pair is Label13 and Label14.
    for (int n = 1; n < 14; ++n)
        EXPECT_LT(index(f.findChild<QWidget*>("Label" + QString::number(n))),
                  index(f.findChild<QWidget*>("Label" + QString::number(n + 1))));
    EXPECT_LT(index(f.Label14), index(f.TrackBar1));
    // The "?" hot spot is the topmost control under its picture.
    EXPECT_EQ(f.childAt(610, 52), f.Label11);
}

TEST_F(Windows, StartStateOfTheMatchAndTheActivation) {
    support::TestProgram prog(dictionary);
    EXPECT_EQ(prog.match().state().HomeTeam, "");
    EXPECT_EQ(prog.match().state().PlayerToken, "");
    EXPECT_EQ(prog.match().state().HomeGoals, "");
    EXPECT_EQ(prog.match().state().LineCursor, 0);
    EXPECT_EQ(prog.match().state().TickInterval, 0);
    EXPECT_EQ(prog.match().state().ShootoutCursor, 0);
    for (const auto& list : prog.match().state().PhraseLists)
        for (const auto& entry : list)
            EXPECT_TRUE(entry.empty());
    EXPECT_FALSE(prog.match().regularEndFound());
    // Building the program already shows the main window, and that one activation is the whole log
    // so far. The assertion also guards the access to runs[0].
    ASSERT_EQ(prog.runs.size(), 1u);
    EXPECT_EQ(prog.runs[0].event, "Form1.FormActivate");
    EXPECT_TRUE(prog.f1().isVisible());
    EXPECT_FALSE(prog.f2().isVisible());
}

TEST_F(Windows, TheSliderNamesEachSpeed) {
    support::TestProgram prog(dictionary);
    const char* hints[] = {"Very Slow", "Slow", "Normal", "Fast", "Very Fast"};
    // The slider starts at 2, so 2 comes last: every step is then a real move, and the count of
    // five change events below holds.
    for (int position : {0, 1, 3, 4, 2}) {
        prog.f1().TrackBar1->setPosition(position);
        EXPECT_EQ(prog.f1().TrackBar1->hint(), hints[position]);
        EXPECT_EQ(prog.f1().TrackBar1->toolTip().toStdString(), hints[position]);
    }
    EXPECT_EQ(prog.runsOf("Form1.TrackBar1Change").size(), 5u);
    EXPECT_EQ(prog.match().state().TickInterval, 0); // moving the slider sets no interval
}

TEST_F(Windows, TheAboutBoxHasItsCaptionNoIconAndChangesNothing) {
    support::TestProgram prog(dictionary);
    prog.f1().Label11->click();
    const auto runs = prog.runsOf("Form1.Label11Click");
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].boxes.size(), 1u);
    const support::Box& box = runs[0].boxes[0];
    EXPECT_EQ(box.caption, "About...");
    EXPECT_EQ(box.icon, platform::BoxIcon::None);
    EXPECT_NE(box.text.find("Corvane"), std::string::npos);
    EXPECT_NE(box.text.find("1999"), std::string::npos);
    EXPECT_NE(box.text.find("February 2002"), std::string::npos);
    // The literals join at compile time, so CORVANE_VERSION must be a string literal. The blank
    // after it keeps a longer version that merely begins the same way from matching.
    EXPECT_NE(box.text.find("Corvane " CORVANE_VERSION " "), std::string::npos);
    EXPECT_NE(box.text.find("CHANGELOG.md"), std::string::npos); // where the changes are listed
    EXPECT_EQ(std::count(box.text.begin(), box.text.end(), '\n'), 17); // 18 lines
    // Accepts 530 to 650 characters, so small changes of wording pass while a lost or doubled
    // paragraph is likely to show.
    EXPECT_NEAR(static_cast<double>(box.text.size()), 590.0, 60.0);
    EXPECT_TRUE(prog.f1().SpeedButton1->isEnabled());
}

TEST_F(Windows, ExitClosesTheMainWindow) {
    support::TestProgram prog(dictionary);
    prog.f1().SpeedButton4->press();
    EXPECT_TRUE(prog.f1().isClosed());
    EXPECT_FALSE(prog.f1().isVisible());
}

// Sends one mouse event straight to w, without the hit test a real mouse goes through, so the
// caller chooses which control gets it. `button` is the one that caused the event, `buttons` those
// held afterwards: a move has NoButton for the first, a release leaves its own button out of the
// second.
void mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button,
           Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The global point is worked out from where w lies at this moment, so the same local point
    // gives another global one once the window has moved.
    QMouseEvent event(type, QPointF(local), w->mapToGlobal(QPointF(local)), button, buttons,
                      modifiers);
    // Delivery is finished when sendEvent returns and it takes no ownership, so the event can live
    // on the stack.
    QApplication::sendEvent(w, &event);
}

TEST_F(Windows, DraggingThePictureWithTheLeftButtonAloneMovesTheWindow) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    QWidget* skin = f.BMShapedForm1;
    struct Drag {
        const char* name;
        QWidget* target;
        QPoint at;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool moves;
    };
    // Only the first row may move the window. The others change the button, the modifier or the
    // target.
    const Drag drags[] = {
        {"left button on the frame", skin, {40, 20}, Qt::LeftButton, Qt::NoModifier, true},
        {"right button", skin, {40, 20}, Qt::RightButton, Qt::NoModifier, false},
        {"left button with Shift", skin, {40, 20}, Qt::LeftButton, Qt::ShiftModifier, false},
        {"left button on a label", f.Label4, {5, 5}, Qt::LeftButton, Qt::NoModifier, false},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.name);
        // Read again for each row, because the first drag leaves the window displaced.
        const QPoint before = f.pos();
        mouse(d.target, QEvent::MouseButtonPress, d.at, d.button, d.button, d.modifiers);
        mouse(d.target, QEvent::MouseMove, d.at + QPoint(30, 12), Qt::NoButton, d.button,
              d.modifiers);
        // After a successful drag the window has already moved by (30, 12), so this release maps
        // to a global point (60, 24) away from the press. The window must still have moved by (30,
        // 12) only: a release must not drag.
        mouse(d.target, QEvent::MouseButtonRelease, d.at + QPoint(30, 12), d.button, Qt::NoButton,
              d.modifiers);
        EXPECT_EQ(f.pos() - before, d.moves ? QPoint(30, 12) : QPoint(0, 0));
        // A move after the release drags nothing.
        mouse(skin, QEvent::MouseMove, QPoint(90, 90), Qt::NoButton, Qt::LeftButton);
        // The late move claims that the left button is held, so the window can stay put only if
        // the release ended the drag.
        EXPECT_EQ(f.pos() - before, d.moves ? QPoint(30, 12) : QPoint(0, 0));
    }
}

/// A report whose statistics lines hold distinct values at both columns.
std::string statisticsReport(support::TempDir& dir) {
    std::string text = support::buildReport({});
    text::LineStore lines;
    lines.loadFromText(text);
    std::vector<std::string> all;
    for (long long i = 0; i < lines.count(); ++i)
        all.emplace_back(lines.line(i));
    const long long n = lines.count();
    // Puts the home value at column 32 and the away value at column 50, counted from 0. The filler
    // is dots, not blanks, so a read one column too far right gives "1." instead of " 1" and
    // fails.
    auto row = [](const std::string& home, const std::string& away) {
        std::string line(32, '.');
        line += home;
        line.resize(50, '.');
        return line + away;
    };
    // Needs a report of at least 55 lines, or the index is negative. Each away value is the home
    // value plus 10, so swapped columns or rows show up in the captions.
    all[n - 55] = row(" 1", "11");
    all[n - 54] = row(" 2", "12");
    all[n - 52] = row(" 3", "13");
    all[n - 51] = row(" 4", "14");
    all[n - 50] = row(" 5", "15");
    all[n - 48] = row(" 6", "16");
    all[n - 53] = row("XX", "XX"); // never read
    all[n - 49] = row("YY", "YY");
    std::string out;
    for (const auto& l : all)
        out += l + "\n";
    return dir.write("stats.txt", out);
}

TEST_F(Windows, StatisticsWindowFillsItsRowsFromTheReport) {
    support::TestProgram prog(dictionary);
    prog.open(statisticsReport(dir));
    TForm1& f = prog.f1();
    // Goals come from the board, not from the report's lines, and are shown as they stand: the
    // blank in " 1" must survive into the caption.
    match::MatchProbe::board(prog.match()).homeGoals = "3";
    match::MatchProbe::board(prog.match()).awayGoals = " 1";
    f.SpeedButton3->setEnabled(true);
    f.SpeedButton3->press();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(prog.f2().isVisible());
    // Without two entries the unsigned size() - 2 below would wrap round. The click is logged
    // before the activation it leads to.
    ASSERT_GE(prog.runs.size(), 2u);
    EXPECT_EQ(prog.runs[prog.runs.size() - 2].event, "Form1.SpeedButton3Click");
    EXPECT_EQ(prog.runs.back().event, "Form2.FormActivate");
    // Label numbers do not follow the order of the report: Labels 5 and 6 show line n - 54, while
    // Labels 7 and 8 show line n - 55 above it.
    const std::pair<int, const char*> expected[] = {{1, "HAW"}, {2, "GRN"}, {3, "3"},   {4, " 1"},
                                                    {5, " 2"},  {6, "12"},  {7, " 1"},  {8, "11"},
                                                    {13, " 3"}, {14, "13"}, {15, " 6"}, {16, "16"},
                                                    {9, " 5"},  {10, "15"}, {11, " 4"}, {12, "14"}};
    for (const auto& [number, caption] : expected)
        EXPECT_EQ(prog.f2().label(number)->caption(), caption) << "Label" << number;

    prog.f2().SpeedButton1->press();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(prog.f2().isVisible());
    EXPECT_EQ(prog.runs.back().event, "Form1.FormActivate");
    // Shown again after the score moved on, it shows the new score.
    match::MatchProbe::board(prog.match()).homeGoals = "4";
    // The labels are filled on every activation, not just the first, so the changed goals must
    // appear.
    f.SpeedButton3->press();
    EXPECT_EQ(prog.f2().label(3)->caption(), "4");
}

TEST_F(Windows, StatisticsFromShortLinesAndTooShortAReport) {
    support::TestProgram prog(dictionary);
    TForm1& f = prog.f1();
    // Lines shorter than the columns give shorter or empty values.
    std::string shortRows;
    for (int i = 0; i < 60; ++i)
        shortRows += (i == 60 - 54 ? std::string(32, ' ') + "7" : std::string("short")) + "\n";
    match::MatchProbe::report(f.match()).loadFromText(shortRows);
    f.SpeedButton3->setEnabled(true);
    f.SpeedButton3->press();
    EXPECT_EQ(prog.f2().label(5)->caption(), "7");
    EXPECT_EQ(prog.f2().label(6)->caption(), "");
    EXPECT_EQ(prog.f2().label(7)->caption(), "");
    prog.f2().SpeedButton1->press();

    // Fewer than 55 lines: the rows before the missing line are filled, the rest keep their values.
    std::string rows;
    for (int i = 0; i < 54; ++i)
        rows += std::string(32, ' ') + " 8                " + " 9\n";
    match::MatchProbe::report(f.match()).loadFromText(rows);
    f.SpeedButton3->press();
    EXPECT_EQ(prog.f2().label(5)->caption(), " 8");
    EXPECT_EQ(prog.f2().label(6)->caption(), " 9");
    EXPECT_EQ(prog.f2().label(7)->caption(), ""); // kept from the last showing
    const auto activations = prog.runsOf("Form2.FormActivate");
    // Only the last activation is looked at: the failed read must raise exactly one message box,
    // with the index 54 - 55 in its text.
    ASSERT_EQ(activations.back().boxes.size(), 1u);
    EXPECT_EQ(activations.back().boxes[0].text, "List index out of bounds (-1)");
}

TEST_F(Windows, StatisticsWindowStartsAsItsControlTableSays) {
    support::TestProgram prog(dictionary);
    TForm2& f = prog.f2();
    EXPECT_EQ(f.size(), QSize(289, 231));
    EXPECT_EQ(f.SpeedButton1->geometry(), QRect(108, 202, 73, 20));
    EXPECT_EQ(f.SpeedButton1->caption(), "close");
    // Until the first activation fills them, the labels keep their design captions: their own
    // names here, "0" in the number rows below.
    EXPECT_EQ(f.label(1)->caption(), "Label1");
    EXPECT_EQ(f.label(2)->caption(), "Label2");
    EXPECT_EQ(f.label(1)->geometry(), QRect(16, 26, 85, 17));
    EXPECT_EQ(f.label(2)->geometry(), QRect(192, 26, 83, 17));
    EXPECT_EQ(f.label(4)->geometry(), QRect(158, 23, 25, 25));
    EXPECT_EQ(f.label(4)->font().pixelSize(), 16);
    // A sample of the number labels: the home column lies at x 24, the away column at x 232.
    const std::pair<int, QRect> rows[] = {{5, {24, 59, 33, 25}},   {6, {232, 59, 33, 25}},
                                          {13, {24, 102, 33, 25}}, {16, {232, 123, 33, 25}},
                                          {11, {24, 169, 33, 25}}, {12, {232, 169, 33, 25}}};
    for (const auto& [n, bounds] : rows) {
        EXPECT_EQ(f.label(n)->geometry(), bounds) << n;
        EXPECT_EQ(f.label(n)->caption(), "0");
        EXPECT_TRUE(f.label(n)->font().bold());
        EXPECT_EQ(f.label(n)->font().pixelSize(), 15);
    }
}

} // namespace
