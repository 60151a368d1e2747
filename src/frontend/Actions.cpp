/*
 * Looks things up in the Actions table and asks the match whether an action may run now. Nothing
 * here keeps state. Each lookup takes the first row that fits, so the order of the table's rows
 * matters.
 */
#include "frontend/Actions.h"

#include "match/Match.h"

namespace actions {

bool allowedBy(const match::Match& match, Action action) {
    const match::Controls& c = match.controls();
    switch (action) {
    case Action::OpenFile:
        return c.openEnabled;
    case Action::Play:
        return c.playEnabled;
    case Action::ViewStats:
        return c.statsEnabled;
    case Action::SkipToGoal:
        return match.canSkip();
    case Action::Slower:
        // Speeds run from 0 to SpeedCount - 1, so Slower stops at the first and Faster at the
        // last.
        return match.speed() > 0;
    case Action::Faster:
        return match.speed() < match::SpeedCount - 1;
    case Action::Exit:
    case Action::About:
    case Action::CommentaryLog:
    case Action::StartAfresh:
    case Action::NextReport:
    case Action::PreviousReport:
    case Action::CloseStats:
    case Action::PlayRound:
    case Action::PlayWholeRound:
    case Action::OpenRoundMatch:
    case Action::CommentaryAloud:
        break;
    }
    return true;
}

const ActionInfo* forTerminalKey(char key, Window window) {
    // std::strchr also finds the terminating '\0', so without its own test a zero key would match
    // the window's first row. The same key can differ by window: 's' is ViewStats in Main and
    // CloseStats in Statistics.
    for (const ActionInfo& a : Actions)
        if (a.window == window && key != '\0' && std::strchr(a.terminalKeys, key))
            return &a;
    return nullptr;
}

namespace {

const ActionInfo& mainWindowEntry(Action action) {
    for (const ActionInfo& a : Actions)
        if (a.id == action && a.window == Window::Main)
            return a;
    return Actions[0];
}

// A terminal key as a person names it; the arrows arrive as "L" and "R".
std::string keyName(Action action) {
    // Only the first key is named, so "gG" gives "g"; a hinted action needs at least one.
    switch (const char key = mainWindowEntry(action).terminalKeys[0]) {
    case ' ':
        return "Space";
    case 'L':
        return "Left";
    case 'R':
        return "Right";
    default:
        return std::string(1, key);
    }
}

} // namespace

std::string keyNames(const KeyHint& hint) {
    return hint.paired == hint.action ? keyName(hint.action)
                                      : keyName(hint.action) + "/" + keyName(hint.paired);
}

bool pressableInScripts(std::string_view control) {
    for (const ActionInfo& a : Actions)
        if (a.scriptName && control == a.scriptName)
            return true;
    return false;
}

} // namespace actions
