#pragma once

// Something that says a text aloud: the system's voice (platform::Speech) or a stand-in. Standard
// C++ only, so that the rules of what is said when (play::Announcer) need no window.

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace frontend {

class Speaker {
public:
    virtual ~Speaker() = default;

    /// Starts saying `text` (UTF-8). Called only once what was said before is done or stopped.
    virtual void say(const std::string& text) = 0;
    /// Falls silent at once; no "done" follows for what was cut off.
    virtual void stop() = 0;
    /// Why this speaker cannot speak (no speech engine, or the engine failed), in a sentence
    /// for the user; none while it can.
    virtual std::optional<std::string> problem() const { return std::nullopt; }

    /// Called once an utterance has been said out, later than `say` (from the event loop).
    void whenDone(std::function<void()> done) { done_ = std::move(done); }

protected:
    /// The utterance being said is over.
    void finished() {
        if (done_)
            done_();
    }

private:
    std::function<void()> done_;
};

} // namespace frontend
