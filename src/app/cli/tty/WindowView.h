#pragma once

#include "frontend/Actions.h"
#include "match/Events.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace match {
class Match;
}

/// The colour a text is drawn in; none: the terminal's own.
using TextColour = std::optional<match::Colour>;

/// The main window's fields, each at the number of the label that shows it (Label1 ..
/// Label14).
enum MainField : size_t {
    HomeName = 1,
    AwayName,
    Footer,
    Commentary,
    HomeEntries,
    AwayEntries,
    HomeGoals,
    AwayGoals,
    Minute,
    Credit,
    About,
    HeaderHome,
    HeaderAway,
    Plus,
    MainFieldCount
};

/// What the two windows show at one moment, as a terminal replay draws it.
/// Every text is as the window shows it, ready for a terminal (see forTerminal).
struct WindowView {
    struct Text {
        std::string caption;
        TextColour color;
        bool operator==(const Text&) const = default;
    };
    bool mainShown = false;
    std::array<Text, MainFieldCount> main{}; // the main window's fields (MainField)
    std::string play;                        // "Kick Off", "Pause" or "Continue"
    bool playEnabled = false;
    bool statsEnabled = false;
    bool skipEnabled = false; // play or the shoot-out runs: there is a next goal to skip to
    std::string speed;        // the slider's hint
    bool statsShown = false;
    std::array<std::string, 17> stats{}; // the statistics window's Label1 .. Label16
    std::string box;                     // the last message box, until the next key
    /// Once the score boxes hold the shoot-out's score, what play ended (both windows show it).
    std::string penaltiesNote;
    /// Once play and its shoot-out are over, how the match ended (see match::finalLine).
    std::string finalLine;

    /// Whether the terminal's line of keys lists the action's keys now: as the window
    /// enables its control.
    bool listed(actions::Action action) const {
        switch (action) {
        case actions::Action::Play:
            return playEnabled;
        case actions::Action::SkipToGoal:
            return skipEnabled;
        case actions::Action::ViewStats:
            return statsEnabled;
        default:
            return true;
        }
    }

    /// Everything the main window shows of the match now; the commentary in `commentary`.
    void take(const match::Match& match, TextColour commentary);
    /// The main window's field as it shows `caption` now, in `color`.
    void paint(const match::Match& match, MainField field, const std::string& caption,
               TextColour color);
};

/// One line of the screen: its text and the colour it is drawn in.
struct ScreenLine {
    std::string text; // UTF-8
    TextColour color;
    bool operator==(const ScreenLine&) const = default;
};

/// The window that is shown, as lines for a terminal `columns` wide and `rows`
/// high: the commentary and the keys wrap, the other fields are cut to fit.
std::vector<ScreenLine> renderScreen(const WindowView& view, int columns, int rows);

/// The statistics window's rows, in the order a summary lists them: name, home, away.
std::vector<std::array<std::string, 3>> statisticsRows(const WindowView& view);

/// Words of `text` in lines of at most `width` columns; a longer word is cut.
std::vector<std::string> wrap(const std::string& utf8, int width);
