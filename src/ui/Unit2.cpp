#include "ui/Unit2.h"

#include "match/Match.h"
#include "platform/Application.h"
#include "platform/Text.h"
#include "ui/Colours.h"
#include "ui/Skins.h"
#include "ui/Unit1.h"

#include <QIcon>
#include <QImage>

using platform::app;
using platform::FontSpec;

TForm2* Form2 = nullptr;

namespace {

struct LabelPlace {
    int number;
    QRect bounds;
};

// Home statistics at the panel's left edge, away ones at its right, row by row.
constexpr LabelPlace StatisticsPlaces[] = {
    {5, {24, 59, 33, 25}},    {6, {232, 59, 33, 25}},   {7, {24, 80, 33, 25}},
    {8, {232, 80, 33, 25}},   {13, {24, 102, 33, 25}},  {14, {232, 102, 33, 25}},
    {15, {24, 123, 33, 25}},  {16, {232, 123, 33, 25}}, {9, {24, 145, 33, 25}},
    {10, {232, 145, 33, 25}}, {11, {24, 169, 33, 25}},  {12, {232, 169, 33, 25}},
};
} // namespace

TForm2::TForm2() : platform::Form("Form2", QSize(289, 231)) {
    setWindowIcon(programIcon());
    // The skin is drawn only once the window is first shown; until then nothing needs it.
    onPrepare = [this] {
        BMShapedForm1 = new platform::ShapedSkin(this, skinPicture(":/skins/stats.bmp"), [] {
            return skinPicture(":/skins/stats@2x.png");
        });
        BMShapedForm1->lower();
        BMShapedForm1->show();
    };
    SpeedButton1 =
        new platform::SpeedButton(this, "SpeedButton1", QRect(108, 202, 73, 20), "close");
    SpeedButton1->setFont(platform::makeFont({"Verdana", 12}));
    bind(SpeedButton1, [this] { SpeedButton1Click(); });
    auto make = [this](int number, QRect bounds, const FontSpec& font, const QColor& color,
                       Qt::Alignment h, Qt::Alignment v, const char* caption) {
        const std::string name = "Label" + std::to_string(number);
        auto* label = new platform::Label(this, name.c_str(), bounds, true);
        label->setFontSpec(font);
        label->setColor(color);
        label->setTextAlignment(h, v);
        label->setCaption(caption);
        labels[static_cast<size_t>(number)] = label;
    };
    const FontSpec teamFont{"Verdana", 11};
    const FontSpec goalFont{"Verdana", 16};
    // Each team name reaches as far as its neighbour on the right, less a small gap: the home
    // name to the home goals, the away name to the end of its bar in the skin.
    constexpr int NameGap = 4;
    constexpr int AwayBarEnd = 279;
    const QRect homeGoals{105, 23, 25, 25};
    make(1, {16, 26, homeGoals.left() - NameGap - 16, 17}, teamFont, clSilver, Qt::AlignLeft,
         Qt::AlignTop, "Label1");
    make(2, {192, 26, AwayBarEnd - NameGap - 192, 17}, teamFont, clSilver, Qt::AlignLeft,
         Qt::AlignTop, "Label2");
    make(3, homeGoals, goalFont, clSilver, Qt::AlignHCenter, Qt::AlignVCenter, "0");
    make(4, {158, 23, 25, 25}, goalFont, clSilver, Qt::AlignHCenter, Qt::AlignVCenter, "0");
    // The team names come from the report; long ones take a smaller size, then end in "…".
    for (int n : {1, 2})
        labels[static_cast<size_t>(n)]->setOverflow(platform::Overflow::ShrinkThenElide);
    // Created in number order, so that they stack as the labels are numbered.
    std::array<QRect, 17> places{};
    for (const auto& p : StatisticsPlaces)
        places[static_cast<size_t>(p.number)] = p.bounds;
    for (int n = 5; n <= 16; ++n)
        make(n, places[static_cast<size_t>(n)], {"Verdana", 15, true}, Qt::black, Qt::AlignHCenter,
             Qt::AlignVCenter, "0");
    // Once the score holds the shoot-out's, what play ended, on the frame just above it.
    PenaltiesNote = new platform::Label(this, "PenaltiesNote", QRect(64, 5, 161, 16), true);
    PenaltiesNote->setFontSpec({"Verdana", 8, true});
    PenaltiesNote->setColor(Qt::black);
    PenaltiesNote->setTextAlignment(Qt::AlignHCenter, Qt::AlignVCenter);
    PenaltiesNote->setAccessibleName("Score of play");
    onActivate = [this] { FormActivate(); };
    // A close asked for by the window system brings the main window back, as "close" does.
    onCloseRequest = [this] { SpeedButton1->press(); };
    if (!Form2)
        Form2 = this;
}

TForm2::~TForm2() {
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::SpeedButton1Click() {
    closeForm();
    Form1->showForm();
}

void TForm2::attach(match::Match& match) {
    match_ = &match;
    for (int n : {1, 2}) {
        label(n)->setTextSource(&match.reportLines());
        label(n)->setCaption("Label" + std::to_string(n));
    }
    for (int n = 3; n <= 16; ++n)
        label(n)->setCaption("0");
    PenaltiesNote->setCaption("");
}

void TForm2::FormActivate() {
    const match::Board& board = match_->board();
    label(1)->setCaption(board.homeName);
    label(2)->setCaption(board.awayName);
    label(3)->setCaption(board.homeGoals);
    label(4)->setCaption(board.awayGoals);
    PenaltiesNote->setCaption(match_->penaltiesNote());
    for (const auto& row : StatisticsLabels) {
        label(row.home)->setCaption(match_->statistic(match::Side::Home, row.statistic));
        label(row.away)->setCaption(match_->statistic(match::Side::Away, row.statistic));
    }
}
