#pragma once

// The system's voice: Qt's text-to-speech behind the program's small Speaker interface
// (frontend/Speaker.h), so that nothing above this floor knows of Qt's speech.

#include "frontend/Speaker.h"

#include <QObject>
#include <memory>
#include <optional>
#include <string>

class QTextToSpeech;

namespace platform {

class Speech final : public QObject, public frontend::Speaker {
public:
    /// The system's default engine and voice; `engine` names another one (tests: "flite").
    /// Nothing is spoken, and problem() says why, where no engine is installed or the engine
    /// fails to start.
    explicit Speech(const std::string& engine = {});
    ~Speech() override;

    void say(const std::string& text) override;
    void stop() override;
    std::optional<std::string> problem() const override;

private:
    void stateChanged(int state);

    QTextToSpeech* speech_ = nullptr;
    std::optional<std::string> problem_;
    bool saying_ = false;
    bool stopping_ = false;
};

} // namespace platform
