#include "ui/Aloud.h"

#include "match/Match.h"
#include "platform/Application.h"
#include "platform/Speech.h"
#include "ui/Unit1.h"

#include <vector>

// What the main window's match says of each event: the Commentator's words.
class Aloud::Words {
public:
    struct Said {
        std::string text;
        bool highlight;
    };
    // A small stand-in until the Commentator is merged: the line as shown, and "Goal".
    std::vector<Said> heard(const match::Event& event, const match::Match&) {
        if (const auto* line = std::get_if<match::LineShown>(&event))
            return {{line->text, false}};
        if (const auto* goal = std::get_if<match::Goal>(&event); goal && goal->scoreChanged)
            return {{"Goal! " + goal->home + " " + goal->away, true}};
        return {};
    }
    void restart() {}
};

Aloud::Aloud(MakeSpeaker makeSpeaker)
    : makeSpeaker_(std::move(makeSpeaker)), words_(std::make_unique<Words>()) {}

Aloud::~Aloud() {
    if (form_)
        form_->setVoice(nullptr);
}

bool Aloud::canSpeak() {
    if (!speaker_) {
        speaker_ = makeSpeaker_ ? makeSpeaker_() : std::make_unique<platform::Speech>();
        announcer_ = std::make_unique<play::Announcer>(*speaker_);
    }
    if (const auto problem = speaker_->problem()) {
        platform::app().messageBox(*problem, platform::app().title(), platform::BoxIcon::None);
        return false;
    }
    return true;
}

void Aloud::setOn(bool on) {
    if (on == on_)
        return;
    if (on && !canSpeak()) {
        emit switched(false);
        return;
    }
    on_ = on;
    if (!on_)
        announcer_->silence();
    if (form_)
        form_->setVoice(announcer());
    emit switched(on_);
}

void Aloud::say(const std::string& text, bool highlight, int speed) {
    if (!on_)
        return;
    if (speaker_->problem()) { // the engine failed on the way
        setOn(false);
        platform::app().messageBox(*speaker_->problem(), platform::app().title(),
                                   platform::BoxIcon::None);
        return;
    }
    announcer_->add(text, highlight, speed);
}

void Aloud::hush() {
    if (announcer_)
        announcer_->hush();
}

void Aloud::follow(TForm1& form) {
    form_ = &form;
    connect(&form, &TForm1::matchEvent, this, [this](const match::Event& event) {
        if (!on_ || !form_)
            return;
        for (const Words::Said& said : words_->heard(event, form_->match()))
            say(said.text, said.highlight, form_->match().speed());
    });
    connect(&form, &TForm1::matchAttached, this, [this] { words_->restart(); });
}
