#pragma once

#include "app/cli/tty/WindowView.h"

#include <string>
#include <vector>

/// A live replay as a readable log: one line for each change the windows
/// show, each led by the match minute shown.
class ReplayLog {
public:
    /// The commentary repainted at once, in the middle of a handler: its text as shown.
    void paintCommentary(const std::string& shown, TextColour color);
    /// The lines for what the windows show now that they did not show before.
    std::vector<std::string> changes(const WindowView& view);
    /// The lines for a message box: its text as the program wrote it.
    std::vector<std::string> box(const std::string& text) const;

private:
    std::string prefix() const;
    void line(std::vector<std::string>& out, const std::string& text) const;
    void teams(std::vector<std::string>& out, const WindowView& v) const;
    void commentary(std::vector<std::string>& out, const WindowView& v);
    void entries(std::vector<std::string>& out, MainField label, MainField team,
                 const WindowView& v) const;
    void keys(std::vector<std::string>& out, const WindowView& v) const;
    void statistics(std::vector<std::string>& out, const WindowView& v) const;

    WindowView last_;
    bool started_ = false;
    TextColour rest_;                  // the commentary's colour outside a flash
    std::vector<std::string> painted_; // commentary captions painted since the last changes
    std::vector<TextColour> flash_;    // colours of the flash under way, in order
};
