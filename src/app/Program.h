#pragma once

#include "platform/Application.h"

#include <memory>

class TForm1;
class TForm2;
namespace platform {
class Clock;
}

/// One run of the program: the application object, its title and both
/// windows, with the match state at its start values.
class Program {
public:
    explicit Program(std::unique_ptr<platform::Clock> clock);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Shows the main window, centred; its activation handler runs.
    void showMainWindow();
    /// Opens a report as if the user had chosen it in the file-open dialog.
    void openReport(const std::string& path);

    platform::Application& application() { return app_; }
    TForm1& form1() { return *form1_; }
    TForm2& form2() { return *form2_; }

private:
    platform::Application app_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
};

/// Substitutes installed metric-compatible families for the fonts the windows name.
void installFontSubstitutes();
