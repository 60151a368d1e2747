#pragma once

#include "frontend/Texts.h"
#include "match/Events.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "platform/Form.h"
#include "platform/ShapedSkin.h"
#include "platform/Timer.h"
#include "play/Play.h"

#include <memory>
#include <string>

/// The main window: the buttons, the speed slider, the labels over the skin, the file-open
/// dialog and the three timers that pace the replay.
///
/// The class, its controls and its handlers keep the names of the program's fixed design
/// (TForm1, Label7, SpeedButton2Click, ...). It is a view of a match played (play::Play, which
/// owns the match and the timers): its handlers call the play's operations, and it shows what
/// the play tells it, drawing at once what a viewer must see at once. Others who follow the match
/// through the window hear its events from matchEvent().
class TForm1 : public platform::Form, private play::View {
    Q_OBJECT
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
    platform::Timer* Timer1;        // replay of a match decided in play
    platform::TrackBar* TrackBar1;  // replay speed
    platform::Label* Label11;       // About hot spot
    platform::Timer* Timer2;        // replay of a match that goes to penalties
    platform::Timer* Timer3;        // penalty shoot-out replay
    platform::Label* Label12;       // first header field
    platform::Label* Label13;       // second header field
    platform::Label* Label14;       // the "+" after the banner's title
    platform::Label* PenaltiesNote; // the score of play, under the boxes

    void SpeedButton1Click(); // "Open File"
    void SpeedButton2Click(); // "Kick Off", "Pause", "Continue"
    void SpeedButton3Click(); // "View Stats"
    void SpeedButton4Click(); // "Exit"
    void TrackBar1Change();
    void Label11Click(); // About box
    void Timer1Timer();  // the pace of a match decided in play
    void Timer2Timer();  // the pace of a match that goes to penalties
    void Timer3Timer();  // the shoot-out's pace
    void FormActivate();
    void SkipToGoal(); // presents every line up to the next goal at once

    /// Skips to the next goal as a handler, under the event "Form1.SkipToGoal".
    void skipToGoal();
    /// Space and the menu in the shoot-out: pauses it, or lets it go on.
    void pauseShootout();

    /// Opens the report at `path`, as "Open File" does once its dialog has chosen it. Outside
    /// a handler it runs as one, under "Open File"'s event.
    void openReport(const std::string& path);

    /// Plays `match` from now on: every control shows it as it stands, the timers stand as
    /// its paces do (off at their first interval for a fresh match) and the slider stands at
    /// the match's speed. Returns the match played until now, for the other views to leave.
    std::unique_ptr<match::Match> attach(std::unique_ptr<match::Match> match);
    match::Match& match() const { return play_->match(); }
    /// Shows the match's board and controls as they stand.
    void showMatch();
    /// The timer that paces `ticker`.
    platform::Timer& timerOf(match::Ticker ticker) const;
    /// The voice the replay waits for (the play's rule); none: it never waits.
    void setVoice(play::Voice* voice) { play_->setVoice(voice); }

signals:
    /// Every event of the match, once the window has shown it.
    void matchEvent(const match::Event& event);
    /// The window became the view of another match.
    void matchAttached();
    /// An operation of the match (a press, a tick, a skip) has returned and been shown.
    void operationShown();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createButtons();
    void createLabels();
    void fitReportText();
    void openNow(const std::string& path);
    // What the window does for its play.
    void heard(const match::Event& event) override;
    void onEvent(const match::Event& event) override;
    void showFlashStep(match::Colour colour) override;
    void wait(frontend::Clock& clock, int ms) override;
    void shown() override;

    std::unique_ptr<play::Play> play_;
};

extern TForm1* Form1;
