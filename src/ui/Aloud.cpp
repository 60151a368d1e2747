#include "ui/Aloud.h"

#include "frontend/Radio.h"
#include "match/Match.h"
#include "platform/Application.h"
#include "platform/Speech.h"
#include "text/Bytes.h"
#include "ui/Unit1.h"

#include <vector>

// What the main window's match says: the commentator's words, decoded as the window shows
// the report's texts.
class Aloud::Words {
public:
    /// Hears the window's match from where it stands (a match taken from the round part-way).
    explicit Words(const TForm1& form)
        : form_(form), commentator_([this](std::string_view bytes) { return shown(bytes); }) {
        commentator_.join(form_.match());
    }
    std::vector<frontend::Utterance> heard(const match::Event& event) {
        return commentator_.heard(form_.match(), event);
    }
    std::vector<frontend::Utterance> done() { return commentator_.done(form_.match()); }

private:
    std::string shown(std::string_view bytes) const {
        return text::shownText(bytes, form_.match().reportLines().encoding());
    }
    const TForm1& form_;
    frontend::Commentator commentator_;
};

Aloud::Aloud(MakeSpeaker makeSpeaker) : makeSpeaker_(std::move(makeSpeaker)) {}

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
    words_ = std::make_unique<Words>(form);
    const auto sayAll = [this](const std::vector<frontend::Utterance>& said) {
        for (const frontend::Utterance& u : said)
            say(u.text, u.highlight, form_->match().speed());
    };
    // The commentator hears every event, so that what it words stays whole when it is turned on
    // in the middle of a match; only what comes while on is said.
    connect(&form, &TForm1::matchEvent, this,
            [this, sayAll](const match::Event& event) { sayAll(words_->heard(event)); });
    connect(&form, &TForm1::operationShown, this, [this, sayAll] { sayAll(words_->done()); });
    connect(&form, &TForm1::matchAttached, this,
            [this] { words_ = std::make_unique<Words>(*form_); });
}
