#pragma once

#include "match/ReportFormat.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "platform/Form.h"
#include "platform/LineStore.h"
#include "platform/ShapedSkin.h"
#include "platform/Timer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The main window: the buttons, the speed slider, the labels over the skin,
/// the hidden line stores, the file-open dialog and the three replay timers.
///
/// The class, its controls and its handlers keep the names of the program's
/// fixed design (TForm1, Label7, SpeedButton2Click, ...), and the replay is
/// written as handlers of this window, so its methods live where the part of
/// the program they belong to lives:
///   ui/Unit1.cpp              construction, SpeedButton3Click, SpeedButton4Click,
///                             TrackBar1Change, Label11Click
///   ui/Desktop.cpp            openChosenFile, dragEnterEvent, dropEvent
///   input/OpenReport.cpp      SpeedButton1Click
///   replay/Pacing.cpp         SpeedButton2Click, Timer1Timer, Timer2Timer, FormActivate
///   replay/Shootout.cpp       Timer3Timer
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
    /// The phrase dictionary every opening reads instead of its format's own.
    std::optional<std::string> DictionaryPath;
    /// The report format every opening uses, detection off.
    std::optional<match::ReportFormat> LayoutFormat;
    /// The formats an opening tries, in order, before falling back to the classic one.
    std::vector<match::ReportFormat> InstalledFormats;

    void SpeedButton1Click(); // opening a report            input/OpenReport.cpp
    void SpeedButton2Click(); // play, pause, continue       replay/Pacing.cpp
    void SpeedButton3Click(); // "View Stats"                ui/Unit1.cpp
    void SpeedButton4Click(); // "Exit"                      ui/Unit1.cpp
    void TrackBar1Change();   //                             ui/Unit1.cpp
    void Label11Click();      // About box                   ui/Unit1.cpp
    void Timer1Timer();       // play, decided in play       replay/Pacing.cpp
    void Timer2Timer();       // play, going to penalties    replay/Pacing.cpp
    void Timer3Timer();       // the shoot-out               replay/Shootout.cpp
    void FormActivate();      //                             replay/Pacing.cpp

    /// Presses "Open File" with the dialog answering `path` at once (ui/Desktop.cpp).
    void openChosenFile(const std::string& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createButtons();
    void createLabels();
    void createStores();
};

extern TForm1* Form1;

/// The text of the About box.
extern const char* const AboutText;
/// The credit line under the panel.
extern const char* const CreditLine;
