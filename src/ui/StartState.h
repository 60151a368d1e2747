#pragma once

#include <QColor>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TForm1;
class TForm2;
namespace platform {
class Label;
class SpeedButton;
} // namespace platform

/// What both windows hold right after start-up, taken once from the fresh
/// windows, so that the program can return to it: every label's caption and
/// colour, every button, the slider, the timers, the line stores and the main
/// window's own fields.
class StartState {
public:
    StartState(TForm1& main, TForm2& statistics);

    /// Puts all of it back and the match records to their start values; the
    /// statistics window is hidden and the main window shown and activated,
    /// as at start-up. The slider's handler does not run: nothing moved it.
    void restore();

private:
    struct LabelState {
        platform::Label* label;
        std::string caption;
        QColor color;
    };
    struct ButtonState {
        platform::SpeedButton* button;
        std::string caption;
        bool enabled;
    };
    struct TimerState {
        bool enabled;
        int interval;
    };

    TForm1& main_;
    TForm2& statistics_;
    std::vector<LabelState> labels_;
    std::vector<ButtonState> buttons_;
    int sliderPosition_;
    std::string sliderHint_;
    bool sliderEnabled_;
    std::array<TimerState, 3> timers_;
    std::array<std::vector<std::string>, 5> stores_;
    bool shootoutMatch_;
    int32_t shootoutStartLine_;
};
