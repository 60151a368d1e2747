// The main window: its controls, "View Stats", "Exit", the speed slider and the About box.
#include "ui/Unit1.h"

#include "platform/Application.h"
#include "ui/Colours.h"
#include "ui/Skins.h"
#include "ui/Unit2.h"

#include <QIcon>
#include <QImage>

using platform::app;
using platform::FontSpec;
using platform::Label;

TForm1* Form1 = nullptr;

const char* const CreditLine = "Corvane - written by its author - author@example.invalid";

#ifndef CORVANE_VERSION
#define CORVANE_VERSION "0.0.0"
#endif

const char* const AboutText = "Corvane " CORVANE_VERSION " replays a football match from\n"
                              "the text report that a match simulator writes. Its\n"
                              "author made it in 1999 and has updated it many\n"
                              "times since its first version; this version is\n"
                              "from February 2002.\n"
                              "\n"
                              "This version works with the newer system that\n"
                              "the latest version of the match simulator uses\n"
                              "for its reports. The list of changes is in\n"
                              "CHANGELOG.md, beside the read-me file.\n"
                              "\n"
                              "If you offer Corvane for download on a web site of\n"
                              "your own, please do not remove the read-me file that\n"
                              "comes in the program's archive. Thank you.\n"
                              "\n"
                              "Comments and suggestions are welcome; please send\n"
                              "them by e-mail to:\n"
                              "        author@example.invalid";

namespace {
const QColor WindowText(0, 0, 0);
const FontSpec WindowFont{"Verdana", 11};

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

TForm1::TForm1() : platform::Form("Form1", QSize(635, 350)) {
    setMainForm(true);
    setWindowIcon(programIcon());
    setFont(platform::makeFont(WindowFont));
    // Stacking order, bottom to top: the skin, the buttons, the labels, the slider.
    BMShapedForm1 = new platform::ShapedSkin(this, skinPicture(":/skins/main.bmp"),
                                             [] { return skinPicture(":/skins/main@2x.png"); });
    createButtons();
    createLabels();
    TrackBar1 = new platform::TrackBar(this, "TrackBar1", QRect(8, 176, 65, 33));
    TrackBar1->setPosition(2);
    TrackBar1->setHint("Normal");
    bind(TrackBar1, [this] { TrackBar1Change(); });
    createStores();
    fitReportText();
    OpenDialog1 =
        std::make_unique<platform::OpenDialog>("Text Files  (*.txt)|*.txt|All Files (*.*)|*.*");
    auto& hub = app().timers();
    Timer1 = std::make_unique<platform::Timer>(hub, "Timer1", 1);
    Timer2 = std::make_unique<platform::Timer>(hub, "Timer2", 2);
    Timer3 = std::make_unique<platform::Timer>(hub, "Timer3", 3);
    bind(*Timer1, [this] { Timer1Timer(); });
    bind(*Timer2, [this] { Timer2Timer(); });
    bind(*Timer3, [this] { Timer3Timer(); });
    onActivate = [this] { FormActivate(); };
    if (!Form1)
        Form1 = this;
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::createButtons() {
    using platform::SpeedButton;
    SpeedButton1 = new SpeedButton(this, "SpeedButton1", QRect(8, 80, 65, 41), "Open File");
    SpeedButton2 = new SpeedButton(this, "SpeedButton2", QRect(8, 120, 65, 41), "Kick Off");
    SpeedButton3 = new SpeedButton(this, "SpeedButton3", QRect(8, 232, 65, 41), "View Stats");
    SpeedButton4 = new SpeedButton(this, "SpeedButton4", QRect(8, 272, 65, 41), "Exit");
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
    const QRect second{384, 59, about.left() - FieldGap - 384, 17};
    const QRect first{240, 59, second.left() - FieldGap - 240, 17};
    Label12 = makeLabel(this, "Label12", first, true, field, Qt::black, L, M);
    Label13 = makeLabel(this, "Label13", second, true, field, Qt::black, L, M);
    Label14 =
        makeLabel(this, "Label14", {549, 1, 0, 0}, false, {"Arial", 37, true}, WindowText, L, M);
    Label14->setCaption("+");
}

void TForm1::createStores() {
    ListBox1 = std::make_unique<platform::LineStore>(
        std::initializer_list<std::string_view>{"Match Commentry"});
    ListBox2 = std::make_unique<platform::LineStore>(
        std::initializer_list<std::string_view>{"Team Names"});
    ListBox3 =
        std::make_unique<platform::LineStore>(std::initializer_list<std::string_view>{"H Names"});
    ListBox4 =
        std::make_unique<platform::LineStore>(std::initializer_list<std::string_view>{"A Names"});
    ListBox5 = std::make_unique<platform::LineStore>();
}

void TForm1::SpeedButton3Click() {
    Form1->hideForm();
    Form2->showForm();
}

// Captions taken from the report are shown as its text is encoded, and fit their boxes.
void TForm1::fitReportText() {
    for (Label* label :
         {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label12, Label13})
        label->setTextSource(ListBox1.get());
    for (Label* label : {Label1, Label2, Label12, Label13})
        label->setOverflow(platform::Overflow::Elide);
    Label4->setOverflow(platform::Overflow::ShrinkOrElide);
    Label5->setOverflow(platform::Overflow::FollowEnd);
    Label6->setOverflow(platform::Overflow::FollowEnd);
}

void TForm1::SpeedButton4Click() {
    closeForm();
}

void TForm1::TrackBar1Change() {
    static const char* const hints[] = {"Very Slow", "Slow", "Normal", "Fast", "Very Fast"};
    const int position = TrackBar1->position();
    if (position >= 0 && position <= 4)
        TrackBar1->setHint(hints[position]);
}

void TForm1::Label11Click() {
    app().messageBox(AboutText, "About...", platform::BoxIcon::None);
}
