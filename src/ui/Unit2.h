#pragma once

#include "frontend/StatisticsLabels.h"
#include "match/ReportFormat.h"

namespace match {
class Match;
}
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/ShapedSkin.h"

#include <array>

/// The statistics window: team names, score and six match statistics per team.
class TForm2 : public platform::Form {
public:
    TForm2();
    ~TForm2() override;

    platform::ShapedSkin* BMShapedForm1 = nullptr; // made when the window is first shown
    platform::SpeedButton* SpeedButton1;           // "close"
    std::array<platform::Label*, 17> labels{};     // Label1 .. Label16 at their numbers
    platform::Label* PenaltiesNote;                // the score of play, under the score

    platform::Label* label(int number) const { return labels.at(static_cast<size_t>(number)); }

    void SpeedButton1Click();
    void FormActivate();

    /// Makes the window a view of `match`: its captions back to their start.
    void attach(match::Match& match);

private:
    match::Match* match_ = nullptr;
};

extern TForm2* Form2;
