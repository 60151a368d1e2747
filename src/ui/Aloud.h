#pragma once

// "Commentary Aloud": the run's one voice, which the main window and the round window share.
// Off at start and never saved; turned on, the main window's replay says its commentary and
// waits for it by the play floor's rules (play/Voice.h), and the round window says each goal
// from any match, as a radio conference does.

#include "frontend/Speaker.h"
#include "play/Announcer.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>

class TForm1;
namespace match {
class Match;
struct Setup;
} // namespace match

class Aloud : public QObject {
    Q_OBJECT
public:
    /// Makes the speaker at the first turning on; empty: the system's voice (platform::Speech).
    using MakeSpeaker = std::function<std::unique_ptr<frontend::Speaker>()>;
    explicit Aloud(MakeSpeaker makeSpeaker = {});
    ~Aloud() override;

    bool on() const { return on_; }
    /// Turns the commentary aloud on or off. Where nothing can speak, a box says why and it
    /// stays off.
    void setOn(bool on);
    /// Says `text` (UTF-8) while on, by the play floor's rules at `speed`.
    void say(const std::string& text, bool highlight, int speed);
    /// What is being said is finished and the rest left unsaid.
    void hush();
    /// The main window's replay is spoken while on: its play waits for the voice.
    void follow(TForm1& form);

    /// The voice, while on.
    play::Announcer* announcer() { return on_ ? announcer_.get() : nullptr; }

signals:
    /// Turned on or off.
    void switched(bool on);

private:
    bool canSpeak();

    MakeSpeaker makeSpeaker_;
    std::unique_ptr<frontend::Speaker> speaker_;
    std::unique_ptr<play::Announcer> announcer_;
    TForm1* form_ = nullptr;
    bool on_ = false;
    class Words;
    std::unique_ptr<Words> words_;
};
