// The main window: its controls, "View Stats", "Exit", the speed slider and the About box.
#include "ui/Unit1.h"

#include "frontend/Texts.h"
#include "match/Match.h"
#include "platform/Application.h"
#include "platform/Timer.h"
#include "ui/Colours.h"
#include "ui/Skins.h"
#include "ui/Unit2.h"

#include <QIcon>
#include <QImage>
#include <QSignalBlocker>

using platform::app;
using platform::FontSpec;
using platform::Label;

// Points at the first TForm1 constructed and goes back to null when that same window is destroyed;
// a further instance leaves it alone. SpeedButton3Click() hides the window through this pointer.
TForm1* Form1 = nullptr;

namespace {
const QColor WindowText(0, 0, 0);
const FontSpec WindowFont{"Verdana", 11};

// The labels that createLabels() gives a 0 by 0 rectangle pass fixedSize as false; those with a
// real box pass true.
Label* makeLabel(QWidget* parent, const char* name, QRect bounds, bool fixedSize,
                 const FontSpec& font, const QColor& color, Qt::Alignment h, Qt::Alignment v,
                 bool wordWrap = false) {
    auto* label = new Label(parent, name, bounds, fixedSize);
    label->setFontSpec(font);
    label->setColor(color);
    label->setTextAlignment(h, v, wordWrap);
    return label;
}
} // namespace

// The order of the steps matters. Children are made from the bottom of the stack up,
// fitReportText() needs the labels to exist, and the timer pointers can be taken only once play_
// has been made. Until then match() has nothing to dereference, so nothing before that point may
// call it.
TForm1::TForm1() : platform::Form("Form1", QSize(635, 350)) {
    setMainForm(true);
    setWindowIcon(programIcon());
    setFont(platform::makeFont(WindowFont));
    // Stacking order, bottom to top: the skin, the buttons, the labels, the slider.
    BMShapedForm1 = new platform::ShapedSkin(this, skinPicture(":/skins/main.bmp"),
                                             [] { return skinPicture(":/skins/main@2x.png"); });
    createButtons();
    createLabels();
    TrackBar1 = new platform::TrackBar(this, "TrackBar1", QRect(8, 176, 65, 33), match::SpeedCount);
    // Position and hint are set before the handler is bound: TrackBar1Change() goes through
    // match(), and play_ is still null here.
    TrackBar1->setPosition(match::NormalSpeed);
    TrackBar1->setHint(match::SpeedNames[match::NormalSpeed]);
    bind(TrackBar1, [this] { TrackBar1Change(); });
    fitReportText();
    OpenDialog1 =
        std::make_unique<platform::OpenDialog>("Text Files  (*.txt)|*.txt|All Files (*.*)|*.*");
    // An error goes on to the application's dispatch, which shows it in a box.
    play_ = std::make_unique<play::Play>(app().timers(), static_cast<play::View&>(*this),
                                         match::Setup{}, play::Errors::PassedOn);
    // The three timers belong to play_; these are borrowed pointers, kept so that the handlers can
    // be bound to them. play_ is set once and attach() changes only the match inside it.
    Timer1 = &play_->timer(match::Ticker::Play);
    Timer2 = &play_->timer(match::Ticker::PlayToPenalties);
    Timer3 = &play_->timer(match::Ticker::Shootout);
    bind(*Timer1, [this] { Timer1Timer(); });
    bind(*Timer2, [this] { Timer2Timer(); });
    bind(*Timer3, [this] { Timer3Timer(); });
    // Bound after play_ exists, because FormActivate() calls into the match.
    onActivate = [this] { FormActivate(); };
    if (!Form1)
        Form1 = this;
}

TForm1::~TForm1() {
    // Only the window that Form1 points at clears it, so destroying a second instance does not
    // lose the first.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::createButtons() {
    using platform::SpeedButton;
    SpeedButton1 = new SpeedButton(this, "SpeedButton1", QRect(8, 80, 65, 41), "Open File");
    SpeedButton2 = new SpeedButton(this, "SpeedButton2", QRect(8, 120, 65, 41), "Kick Off");
    SpeedButton3 = new SpeedButton(this, "SpeedButton3", QRect(8, 232, 65, 41), "View Stats");
    SpeedButton4 = new SpeedButton(this, "SpeedButton4", QRect(8, 272, 65, 41), "Exit");
    for (SpeedButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        // Only the Disabled colour group changes, for three text roles, so the buttons look as
        // before while they are enabled.
        QPalette palette = button->palette();
        for (auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            palette.setColor(QPalette::Disabled, role, clGreyedCaption);
        button->setPalette(palette);
    }
    // Nothing can be played or counted before a report is open. From the first showMatch() on, the
    // match's controls decide both states.
    SpeedButton2->setEnabled(false);
    SpeedButton3->setEnabled(false);
    bind(SpeedButton1, [this] { SpeedButton1Click(); });
    bind(SpeedButton2, [this] { SpeedButton2Click(); });
    bind(SpeedButton3, [this] { SpeedButton3Click(); });
    bind(SpeedButton4, [this] { SpeedButton4Click(); });
}

void TForm1::createLabels() {
    const FontSpec name{"MS Sans Serif", 16, true};
    const FontSpec field{"MS Sans Serif", 13, true};
    const FontSpec events{"MS Sans Serif", 9};
    const FontSpec score{"MS Sans Serif", 24};
    const auto L = Qt::AlignLeft, C = Qt::AlignHCenter, T = Qt::AlignTop, M = Qt::AlignVCenter;
    Label1 = makeLabel(this, "Label1", {104, 80, 207, 41}, true, name, clSilver, L, M);
    Label2 = makeLabel(this, "Label2", {384, 80, 207, 41}, true, name, clSilver, L, M);
    Label3 = makeLabel(this, "Label3", {114, 314, 0, 0}, false, field, WindowText, L, M);
    Label4 = makeLabel(this, "Label4", {104, 248, 489, 60}, true, name, clSilver, C, T, true);
    Label5 = makeLabel(this, "Label5", {160, 136, 137, 105}, true, events, Qt::black, L, T);
    Label6 = makeLabel(this, "Label6", {400, 136, 137, 105}, true, events, Qt::black, L, T);
    Label7 = makeLabel(this, "Label7", {105, 140, 41, 41}, true, score, clSilver, C, M);
    Label8 = makeLabel(this, "Label8", {552, 140, 41, 41}, true, score, clSilver, C, M);
    Label9 = makeLabel(this, "Label9", {317, 140, 65, 41}, true, score, clSilver, C, M);
    Label10 = makeLabel(this, "Label10", {342, 333, 0, 0}, false, {"Verdana", 9, false, true},
                        WindowText, L, M);
    Label10->setCaption(CreditLine);
    const QRect about{604, 45, 17, 17};
    Label11 = makeLabel(this, "Label11", about, true, WindowFont, WindowText, L, T);
    Label11->setCursor(Qt::PointingHandCursor);
    Label11->setToolTip("About...");
    bind(Label11, [this] { Label11Click(); });
    // Each header field reaches as far as its neighbour on the right, less a small gap: the
    // first to the second, the second to the "?" hot spot.
    constexpr int FieldGap = 6;
    // Worked from right to left, since each width depends on the left edge of the next box. The
    // second field gets 604 - 6 - 384 = 214 pixels, and the first gets 384 - 6 - 240 = 138. Moving
    // the hot spot therefore resizes the second field without further edits.
    const QRect second{384, 59, about.left() - FieldGap - 384, 17};
    const QRect first{240, 59, second.left() - FieldGap - 240, 17};
    Label12 = makeLabel(this, "Label12", first, true, field, Qt::black, L, M);
    Label13 = makeLabel(this, "Label13", second, true, field, Qt::black, L, M);
    Label14 =
        makeLabel(this, "Label14", {549, 1, 0, 0}, false, {"Arial", 37, true}, WindowText, L, M);
    Label14->setCaption("+");
    // Once the score boxes hold the shoot-out's score, what play ended, between them.
    PenaltiesNote = makeLabel(this, "PenaltiesNote", {300, 190, 99, 40}, true,
                              {"MS Sans Serif", 8, true}, Qt::black, C, T, true);
    PenaltiesNote->setAccessibleName("Score of play");
}

// Works on the two global windows and not on this, so both pointers must be set when the button is
// pressed.
void TForm1::SpeedButton3Click() {
    Form1->hideForm();
    Form2->showForm();
}

// Captions taken from the report fit their boxes.
void TForm1::fitReportText() {
    for (Label* label : {Label1, Label2, Label12, Label13})
        label->setOverflow(platform::Overflow::Elide);
    Label4->setOverflow(platform::Overflow::ShrinkOrElide);
    Label5->setOverflow(platform::Overflow::FollowEnd);
    Label6->setOverflow(platform::Overflow::FollowEnd);
}

void TForm1::SpeedButton4Click() {
    closeForm();
}

// Runs when the slider moves, but not when attach() sets it, as its signals are blocked there. The
// range check covers the lookup in SpeedNames; the match is given the position as it is.
void TForm1::TrackBar1Change() {
    const int position = TrackBar1->position();
    if (position >= 0 && position < match::SpeedCount)
        TrackBar1->setHint(match::SpeedNames[position]);
    match().setSpeed(position);
}

void TForm1::Label11Click() {
    app().messageBox(AboutText, "About...", platform::BoxIcon::None);
}

// The window as a view of its match.

std::unique_ptr<match::Match> TForm1::attach(std::unique_ptr<match::Match> taken) {
    // From here match() is the new match, and the old one is held in left until the caller
    // receives it.
    std::unique_ptr<match::Match> left = play_->take(std::move(taken));
    const match::Match& match = play_->match();
    // Captions taken from the report are shown as its text is encoded.
    for (Label* label :
         {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label12, Label13})
        label->setTextSource(&match.reportLines());
    // A flash in the match played before may have left the commentary in its resting colour, so a
    // newly attached match starts again from silver.
    Label4->setColor(clSilver);
    {
        // Without the blocker, moving the slider would run TrackBar1Change() and set the speed on
        // a match that already has it. The hint, which that handler would have updated, is set by
        // hand below.
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setPosition(match.speed());
    }
    TrackBar1->setHint(match::SpeedNames[match.speed()]);
    showMatch();
    // Sent last, when the labels, slider and buttons already show the new match, and while the old
    // one is still alive in left.
    emit matchAttached();
    return left;
}

platform::Timer& TForm1::timerOf(match::Ticker ticker) const {
    return play_->timer(ticker);
}

namespace {
// showMatch() runs on every event heard, and most captions are the same as before; a label is
// touched only when its text differs.
void showCaption(Label* label, const std::string& text) {
    if (label->caption() != text)
        label->setCaption(text);
}
} // namespace

// Copies the match's board and controls to the window and keeps no state of its own, so it can be
// called at any time after play_ exists and any number of times. The credit line, the "+" and the
// About hot spot are not part of a match and stay as createLabels() left them.
void TForm1::showMatch() {
    const match::Board& b = match().board();
    showCaption(Label1, b.homeName);
    showCaption(Label2, b.awayName);
    showCaption(Label3, b.footer);
    showCaption(Label4, b.commentary);
    showCaption(Label5, b.homeEntries);
    showCaption(Label6, b.awayEntries);
    showCaption(Label7, b.homeGoals);
    showCaption(Label8, b.awayGoals);
    showCaption(Label9, b.minute);
    showCaption(Label12, b.headerHome);
    showCaption(Label13, b.headerAway);
    showCaption(PenaltiesNote, match().penaltiesNote());
    const match::Controls& c = match().controls();
    SpeedButton1->setEnabled(c.openEnabled);
    SpeedButton2->setCaption(c.playCaption);
    SpeedButton2->setEnabled(c.playEnabled);
    SpeedButton3->setEnabled(c.statsEnabled);
}

// Joins several lambdas into one visitor for std::visit. An exact parameter type wins over the
// generic const auto& lambda, which takes the events that need nothing drawn.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The event's content is not needed, since the board is read afresh.
void TForm1::heard(const match::Event&) {
    showMatch();
}

// Sets no captions: it repaints the labels whose change must be seen at once, then passes the
// event on. A flash leaves the commentary in its rest colour; the steps before that come through
// showFlashStep().
void TForm1::onEvent(const match::Event& event) {
    std::visit(Overloaded{
                   [this](const match::LineShown&) { Label4->repaintNow(); },
                   [this](const match::MinuteShown&) { Label9->repaintNow(); },
                   [this](const match::HalfTime&) {
                       Label4->repaintNow();
                       Label9->repaintNow();
                   },
                   [this](const match::PlayEnded&) {
                       Label4->repaintNow();
                       Label9->repaintNow();
                   },
                   [this](const match::Flash& flash) { Label4->setColor(qColour(flash.rest)); },
                   [](const auto&) {},
               },
               event);
    emit matchEvent(event);
}

// The window takes no input while the commentary flashes.
void TForm1::showFlashStep(match::Colour colour) {
    Label4->setColor(qColour(colour));
    // Painted at once and not left to the event loop, so the step is visible even when a sleep in
    // wait() follows it.
    Label4->repaintNow();
}

// The clock is not used: the window really sleeps for the given milliseconds.
void TForm1::wait(frontend::Clock&, int ms) {
    platform::Sleep(ms);
}

void TForm1::shown() {
    showMatch();
    emit operationShown();
}

// A cancelled dialog changes nothing. openNow() is called directly because this already runs as
// the button's handler.
void TForm1::SpeedButton1Click() {
    if (OpenDialog1->execute())
        openNow(OpenDialog1->fileName());
}

// A call from inside a running handler opens the report as part of that handler, so no second
// dispatch is nested in it. Otherwise the work is dispatched under the button's event; the lambda
// holds its own copy of the path and does not depend on the caller's string.
void TForm1::openReport(const std::string& path) {
    OpenDialog1->choose(path);
    if (app().handlerRunning())
        openNow(path);
    else
        app().dispatch(SpeedButton1->onClick.event(), [this, path] { openNow(path); });
}

void TForm1::openNow(const std::string& path) {
    play_->open(path);
}

// One press serves all three captions: the play decides what it means, and the caption follows
// from the match's controls.
void TForm1::SpeedButton2Click() {
    play_->pressPlay();
}

// Each of the three timer handlers only names its ticker; what a tick does is up to the play.
void TForm1::Timer1Timer() {
    play_->tick(match::Ticker::Play);
}

void TForm1::Timer2Timer() {
    play_->tick(match::Ticker::PlayToPenalties);
}

void TForm1::Timer3Timer() {
    play_->tick(match::Ticker::Shootout);
}

void TForm1::SkipToGoal() {
    play_->skipToNextGoal();
}

// Differs from SkipToGoal() only in the case of its first letter: this one wraps the other in a
// dispatch. Code that is not already in a handler should call this one.
void TForm1::skipToGoal() {
    app().dispatch(formName() + ".SkipToGoal", [this] { SkipToGoal(); });
}

void TForm1::pauseShootout() {
    app().dispatch(formName() + ".PauseShootout", [this] { play_->pauseShootout(); });
}

// Runs at each activation of the window, not just the first, and leaves it to the match what that
// means.
void TForm1::FormActivate() {
    match().activated();
}
