#pragma once

// The voice of a played match: utterances said one after another on a speaker, by the rules
// of play/Voice.h. A highlight is never cut: highlights wait their turn, and lines that cannot
// be said in time are dropped.

#include "frontend/Speaker.h"
#include "play/Voice.h"

#include <deque>
#include <string>

namespace play {

class Announcer final : public Voice {
public:
    /// Says on `speaker`, which it hears "done" from while it lives.
    explicit Announcer(frontend::Speaker& speaker);
    ~Announcer() override;
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    /// An utterance of the match at `speed`: said at once when nothing is being said, else in
    /// its turn. Faster than Normal (or while highlightsOnly) a line that is no highlight is
    /// not said, and a highlight drops the lines still waiting before it.
    void add(const std::string& text, bool highlight, int speed);
    /// What waits its turn, oldest first (not what is being said).
    size_t waiting() const { return queue_.size(); }

    bool speaking() const override { return saying_ || !queue_.empty(); }
    void hush() override;
    void silence() override;
    void highlightsOnly(bool on) override { highlightsOnly_ = on; }

private:
    struct Utterance {
        std::string text;
        bool highlight;
    };
    void sayNext();
    void done();

    frontend::Speaker& speaker_;
    std::deque<Utterance> queue_;
    bool saying_ = false;
    bool highlightsOnly_ = false;
};

} // namespace play
