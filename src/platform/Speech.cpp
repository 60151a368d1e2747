#include "platform/Speech.h"

#include <QTextToSpeech>
#include <QTimer>

namespace platform {

namespace {
const char* const NoEngine = "Commentary cannot be spoken: no speech engine is installed.";
}

Speech::Speech(const std::string& engine) {
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty() ||
        (!engine.empty() && !engines.contains(QString::fromStdString(engine)))) {
        problem_ = NoEngine;
        return;
    }
    speech_ = engine.empty() ? new QTextToSpeech(this)
                             : new QTextToSpeech(QString::fromStdString(engine), this);
    // An engine that cannot reach the sound (no audio device) says so at once.
    if (speech_->state() == QTextToSpeech::Error ||
        speech_->errorReason() != QTextToSpeech::ErrorReason::NoError) {
        problem_ = "Commentary cannot be spoken: the speech engine failed (" +
                   speech_->errorString().toStdString() + ").";
        return;
    }
    connect(speech_, &QTextToSpeech::stateChanged, this,
            [this](QTextToSpeech::State state) { stateChanged(state); });
}

Speech::~Speech() {
    if (speech_ && saying_)
        speech_->stop();
}

void Speech::say(const std::string& text) {
    if (!speech_ || problem_) {
        // Nothing can be said: whoever waits for it is not kept waiting.
        QTimer::singleShot(0, this, [this] { finished(); });
        return;
    }
    // A stop that the engine has finished without telling it leaves nothing to pass over.
    if (speech_->state() != QTextToSpeech::Speaking)
        stopping_ = false;
    saying_ = true;
    speech_->say(QString::fromStdString(text));
}

void Speech::stop() {
    if (!speech_ || !saying_)
        return;
    saying_ = false;
    stopping_ = speech_->state() == QTextToSpeech::Speaking;
    speech_->stop();
}

std::optional<std::string> Speech::problem() const {
    return problem_;
}

// An utterance is over when the engine is ready again; one stopped tells nobody.
void Speech::stateChanged(int state) {
    switch (state) {
    case QTextToSpeech::Ready:
        if (stopping_) {
            stopping_ = false;
            return;
        }
        if (saying_) {
            saying_ = false;
            finished();
        }
        break;
    case QTextToSpeech::Error:
        problem_ = "Commentary cannot be spoken: the speech engine failed (" +
                   speech_->errorString().toStdString() + ").";
        if (saying_) {
            saying_ = false;
            finished(); // nothing waits for a voice that has gone
        }
        break;
    default:
        break;
    }
}

} // namespace platform
