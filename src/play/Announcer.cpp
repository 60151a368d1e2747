/*
 * Speaks queued lines one after another on a shared speaker. add() starts the chain when nothing
 * is being said, and each done() starts the next line until the queue runs empty and becameQuiet()
 * is called.
 */
#include "play/Announcer.h"

#include <algorithm>

namespace play {

Announcer::Announcer(frontend::Speaker& speaker) : speaker_(speaker) {
    speaker_.whenDone([this] { done(); });
}

Announcer::~Announcer() {
    speaker_.whenDone({});
    if (saying_)
        speaker_.stop();
}

void Announcer::add(const std::string& text, bool highlight, int speed) {
    if (text.empty())
        return;
    if (highlightsOnly_ || !everythingSaidAt(speed)) {
        if (!highlight)
            return;
        queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                    [](const Utterance& u) { return !u.highlight; }),
                     queue_.end());
    }
    queue_.push_back({text, highlight});
    if (!saying_)
        sayNext();
}

void Announcer::sayNext() {
    if (queue_.empty()) {
        becameQuiet();
        return;
    }
    saying_ = true;
    const std::string text = std::move(queue_.front().text);
    queue_.pop_front();
    speaker_.say(text);
}

void Announcer::done() {
    if (!saying_)
        return; // what was stopped
    saying_ = false;
    sayNext();
}

void Announcer::hush() {
    const bool wasSpeaking = speaking();
    queue_.clear();
    // While a line is still being spoken, quiet is reported later, by done() finding the queue
    // empty.
    if (wasSpeaking && !saying_)
        becameQuiet();
}

void Announcer::silence() {
    const bool wasSpeaking = speaking();
    queue_.clear();
    if (saying_) {
        // Cleared before stop(), so that a done() raised from inside it returns early and quiet
        // isn't reported twice.
        saying_ = false;
        speaker_.stop();
    }
    if (wasSpeaking)
        becameQuiet();
}

} // namespace play
