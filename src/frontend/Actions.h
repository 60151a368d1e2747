#pragma once

// What a user can do, once for every front end: the desktop's shortcuts and context menus,
// the terminal's keys and script mode's presses all come from this table.

#include <cstring>
#include <string>
#include <string_view>

namespace match {
class Match;
}

namespace actions {

enum class Action {
    OpenFile,
    Play, // "Kick Off", "Pause", "Continue"
    SkipToGoal,
    ViewStats,
    Exit,
    About,
    Slower,
    Faster,
    CommentaryLog,
    StartAfresh,
    NextReport,     // afresh, with the next report of the folder
    PreviousReport, // afresh, with the one before
    CloseStats,
    PlayRound,       // every report of the folder at once, in the round window
    PlayWholeRound,  // when a match ends, the next report of the folder follows
    OpenRoundMatch,  // the round's chosen match in the main window, where it stands
    CommentaryAloud, // the commentary spoken (the goals, in the round), on or off for the run
};

/// The window an action belongs to.
enum class Window { Main, Statistics, Round };

struct ActionInfo {
    Action id;
    Window window;
    const char* caption;      // in the context menu
    const char* shortcut;     // on the desktop, as Qt writes a key sequence
    const char* terminalKeys; // any of them, in the terminal replay; "": none there
    const char* scriptName;   // the control script mode presses; nullptr: none
};

inline constexpr ActionInfo Actions[] = {
    {Action::OpenFile, Window::Main, "Open File", "Ctrl+O", "", nullptr},
    {Action::Play, Window::Main, "Kick Off / Pause / Continue", "Space", " ", "SpeedButton2"},
    {Action::SkipToGoal, Window::Main, "Skip to the Next Goal", "G", "gG", "SkipToGoal"},
    {Action::ViewStats, Window::Main, "View Stats", "Ctrl+S", "sS", "SpeedButton3"},
    {Action::Exit, Window::Main, "Exit", "Ctrl+Q", "qQ\x03", "SpeedButton4"},
    {Action::About, Window::Main, "About...", "F1", "", "Label11"},
    // The terminal's arrow keys arrive as "L" and "R".
    {Action::Slower, Window::Main, "Slower", "Left", "L", nullptr},
    {Action::Faster, Window::Main, "Faster", "Right", "R", nullptr},
    {Action::CommentaryLog, Window::Main, "Commentary So Far", "Ctrl+L", "", nullptr},
    {Action::CommentaryAloud, Window::Main, "Commentary Aloud", "A", "", nullptr},
    {Action::StartAfresh, Window::Main, "Start Afresh", "Ctrl+N", "", nullptr},
    {Action::NextReport, Window::Main, "Next Report in the Folder", "PgDown", "nN", nullptr},
    {Action::PreviousReport, Window::Main, "Previous Report in the Folder", "PgUp", "pP", nullptr},
    {Action::PlayRound, Window::Main, "Play the Round at Once", "Ctrl+R", "", nullptr},
    {Action::PlayWholeRound, Window::Main, "Play the Whole Round", "", "", nullptr},
    {Action::CloseStats, Window::Statistics, "Close", "Escape", "sS\x1b", "Form2.SpeedButton1"},
    {Action::Exit, Window::Statistics, "", "", "qQ\x03", nullptr},
    {Action::StartAfresh, Window::Statistics, "Start Afresh", "Ctrl+N", "", nullptr},
    {Action::NextReport, Window::Statistics, "Next Report in the Folder", "PgDown", "nN", nullptr},
    {Action::PreviousReport, Window::Statistics, "Previous Report in the Folder", "PgUp", "pP",
     nullptr},
    {Action::Play, Window::Round, "Kick Off / Pause / Continue", "Space", " ", nullptr},
    {Action::SkipToGoal, Window::Round, "Skip to the Next Goal", "G", "gG", nullptr},
    {Action::Slower, Window::Round, "Slower", "Left", "L", nullptr},
    {Action::Faster, Window::Round, "Faster", "Right", "R", nullptr},
    {Action::OpenRoundMatch, Window::Round, "Open the Match in the Main Window", "Return", "",
     nullptr},
    {Action::CommentaryAloud, Window::Round, "Commentary Aloud", "A", "", nullptr},
    // The round window closes (Ctrl+W too); the terminal's round quits.
    {Action::Exit, Window::Round, "Close", "Escape", "qQ\x03", nullptr},
};

/// The terminal's line of keys, in its order: what each key does, for an action or for a pair
/// of actions whose keys go together (Slower and Faster: "Left/Right"). An empty `does` is
/// told by the view (the play button's caption).
struct KeyHint {
    Action action;
    Action paired; // the same action when alone
    const char* does;
};
inline constexpr KeyHint TerminalKeyHints[] = {
    {Action::Play, Action::Play, ""},
    {Action::SkipToGoal, Action::SkipToGoal, "next goal"},
    {Action::Slower, Action::Faster, "speed"},
    {Action::ViewStats, Action::ViewStats, "View Stats"},
    {Action::NextReport, Action::PreviousReport, "next/previous report"},
    {Action::Exit, Action::Exit, "quit"},
};

/// The keys of a hint as the terminal's line names them, made from the table's terminal keys
/// in the main window: "Space", "g", "Left/Right", "n/p".
std::string keyNames(const KeyHint& hint);

/// Whether the match lets the action be used now. Whether its window is on show is for the
/// front end to add: an action acts only when its window is shown and this holds.
bool allowedBy(const match::Match& match, Action action);

/// The entry of the table for a terminal key in a window; nullptr when the key does nothing there.
const ActionInfo* forTerminalKey(char key, Window window);

/// True when script mode can press the control of that name.
bool pressableInScripts(std::string_view control);

} // namespace actions
