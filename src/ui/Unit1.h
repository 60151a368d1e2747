#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/LineStore.h"
#include "platform/ShapedSkin.h"
#include "platform/Timer.h"

#include <cstdint>
#include <memory>

/// The main window: the buttons, the speed slider, the labels over the skin,
/// the hidden line stores, the file-open dialog and the three replay timers.
class TForm1 : public platform::Form {
public:
    TForm1();
    ~TForm1() override;

    platform::SpeedButton* SpeedButton1; // "Open File"
    platform::SpeedButton* SpeedButton2; // "Kick Off" / "Pause" / "Continue"
    platform::SpeedButton* SpeedButton3; // "View Stats"
    platform::SpeedButton* SpeedButton4; // "Exit"
    platform::Label* Label1;             // home team name
    platform::Label* Label2;             // away team name
    platform::Label* Label3;             // footer line
    platform::Label* Label4;             // commentary
    platform::Label* Label5;             // home event list
    platform::Label* Label6;             // away event list
    platform::Label* Label7;             // home goals
    platform::Label* Label8;             // away goals
    platform::Label* Label9;             // match minute
    platform::Label* Label10;            // credit line
    platform::ShapedSkin* BMShapedForm1;
    std::unique_ptr<platform::OpenDialog> OpenDialog1;
    std::unique_ptr<platform::LineStore> ListBox1; // report lines
    std::unique_ptr<platform::LineStore> ListBox2; // not used
    std::unique_ptr<platform::Timer> Timer1;       // replay of a match decided in play
    platform::TrackBar* TrackBar1;                 // replay speed
    std::unique_ptr<platform::LineStore> ListBox3; // home squad
    std::unique_ptr<platform::LineStore> ListBox4; // away squad
    platform::Label* Label11;                      // About hot spot
    std::unique_ptr<platform::LineStore> ListBox5; // phrase dictionary lines
    std::unique_ptr<platform::Timer> Timer2;       // replay of a match that goes to penalties
    std::unique_ptr<platform::Timer> Timer3;       // penalty shoot-out replay
    platform::Label* Label12;                      // first header field
    platform::Label* Label13;                      // second header field
    platform::Label* Label14;                      // the "+" after the banner's title
    bool ShootoutMatch = false;
    int32_t ShootoutStartLine = 0;

    void SpeedButton1Click(); // opening a report
    void SpeedButton2Click(); // play, pause, continue
    void SpeedButton3Click(); // "View Stats"
    void SpeedButton4Click(); // "Exit"
    void TrackBar1Change();
    void Label11Click(); // About box
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void FormActivate();

    /// Presses "Open File" with the dialog answering `path` at once.
    void openChosenFile(const std::string& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createButtons();
    void createLabels();
    void createStores();
    void fitReportText();
};

extern TForm1* Form1;

/// The text of the About box.
extern const char* const AboutText;
/// The credit line under the panel.
extern const char* const CreditLine;
