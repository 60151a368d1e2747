// A live replay written as a log: one line per change, led by the minute.
#include "app/cli/tty/ReplayLog.h"

#include "frontend/Actions.h"
#include "frontend/Colours.h"
#include "frontend/PlainText.h"

#include <algorithm>

namespace {

std::string colourName(TextColour c) {
    if (c == match::Red)
        return "red";
    if (c == match::Yellow)
        return "yellow";
    if (c == match::Silver)
        return "silver";
    // A caption without a colour is named by the text of a default `Colour`.
    return colourText(c.value_or(match::Colour{}));
}

const std::string& caption(const WindowView& v, MainField field) {
    return v.main[field].caption;
}

} // namespace

// Gathers what is painted between two calls of `changes`, which writes it out. Repainting the same
// caption, as each flash step does, adds nothing; the captions A, A, B, A are kept as A, B, A.
void ReplayLog::paintCommentary(const std::string& text, TextColour color) {
    if (painted_.empty() ? text != caption(last_, Commentary) : text != painted_.back())
        painted_.push_back(text);
    // Notes each colour other than the resting one once, in the order first seen. Before the first
    // `changes` the resting colour is not known, so nothing is noted.
    if (started_ && color != rest_ &&
        std::find(flash_.begin(), flash_.end(), color) == flash_.end())
        flash_.push_back(color);
}

std::vector<std::string> ReplayLog::changes(const WindowView& v) {
    // The first view taken defines the resting colour, against which later flashes are told apart.
    if (!started_)
        rest_ = v.main[Commentary].color;
    std::vector<std::string> out;
    // A copy, because `last_` is overwritten next: `line` reads the minute from `last_`, while the
    // comparisons below need the old state.
    const WindowView before = last_;
    last_ = v; // the minute of every line is the one shown now
    teams(out, before);
    commentary(out, before);
    // A change on either side writes the whole score. Goals that were cleared on both sides, as
    // for a fresh match, write nothing.
    if (caption(before, HomeGoals) != caption(v, HomeGoals) ||
        caption(before, AwayGoals) != caption(v, AwayGoals))
        if (!caption(v, HomeGoals).empty() || !caption(v, AwayGoals).empty())
            line(out, "score: " + caption(v, HomeName) + " " + caption(v, HomeGoals) + " - " +
                          caption(v, AwayGoals) + " " + caption(v, AwayName));
    if (v.penaltiesNote != before.penaltiesNote && !v.penaltiesNote.empty())
        line(out, "note: " + v.penaltiesNote);
    if (v.finalLine != before.finalLine && !v.finalLine.empty())
        line(out, "final: " + v.finalLine);
    entries(out, HomeEntries, HomeName, before);
    entries(out, AwayEntries, AwayName, before);
    // The keys are listed anew when something that decides their wording or presence has changed,
    // and once at the start.
    if (!started_ || before.play != v.play || before.playEnabled != v.playEnabled ||
        before.statsEnabled != v.statsEnabled || before.skipEnabled != v.skipEnabled ||
        before.speed != v.speed)
        keys(out, v);
    if (v.statsShown && !before.statsShown)
        statistics(out, v);
    if (!v.statsShown && before.statsShown)
        line(out, "statistics closed");
    // Set last: until then `teams` and the key line treat everything as changed, so that the first
    // call writes the full state.
    started_ = true;
    return out;
}

// Changes nothing in the log's memory, so a box between two calls of `changes` does not affect
// what the next one writes.
std::vector<std::string> ReplayLog::box(const std::string& text) const {
    std::vector<std::string> out;
    for (const std::string& raw : captionLines(text))
        line(out, "! " + printable(raw));
    return out;
}

// Right-aligns the minute in four columns plus a blank, so texts start in the sixth column: "7'"
// gets two blanks before it, "45'" one and "120'" none. Without a minute, five blanks keep the
// same place.
std::string ReplayLog::prefix() const {
    const std::string& minute = caption(last_, Minute);
    if (minute.empty())
        return "     ";
    const std::string shown = minute + "'";
    return std::string(static_cast<size_t>(std::max(0, 4 - displayWidth(shown))), ' ') + shown +
           " ";
}

void ReplayLog::line(std::vector<std::string>& out, const std::string& text) const {
    std::string l = prefix() + text;
    // Also turns a line with neither minute nor text into an empty one: npos + 1 is 0, so all its
    // blanks go.
    l.erase(l.find_last_not_of(' ') + 1);
    out.push_back(l);
}

// `before` is what was shown before; the header lines follow what changed.
void ReplayLog::teams(std::vector<std::string>& out, const WindowView& before) const {
    const WindowView& v = last_;
    // Before the first view has been written each label counts as changed, even if it equals the
    // empty state in `before`.
    auto changed = [&](MainField label) {
        return !started_ || caption(before, label) != caption(v, label);
    };
    if ((changed(HomeName) || changed(AwayName)) &&
        (!caption(v, HomeName).empty() || !caption(v, AwayName).empty()))
        line(out, "teams: " + caption(v, HomeName) + " v " + caption(v, AwayName));
    if ((changed(HeaderHome) || changed(HeaderAway)) &&
        (!caption(v, HeaderHome).empty() || !caption(v, HeaderAway).empty()))
        line(out, "header: " + caption(v, HeaderHome) + " | " + caption(v, HeaderAway));
    if (changed(Footer) && !caption(v, Footer).empty())
        line(out, "footer: " + caption(v, Footer));
}

// Every caption the commentary showed, the last one too when it came without
// a repaint, then the flash that ran over them.
void ReplayLog::commentary(std::vector<std::string>& out, const WindowView& before) {
    const std::string& now = caption(last_, Commentary);
    // The caption the reader saw last is the newest painted one, or the previous view's if nothing
    // was painted. With A painted and B shown now, both are written, in that order.
    const std::string& lastShown = painted_.empty() ? caption(before, Commentary) : painted_.back();
    if (now != lastShown)
        painted_.push_back(now);
    for (const std::string& text : painted_)
        for (const std::string& raw : captionLines(text))
            line(out, raw);
    painted_.clear();
    // The flash is reported only once the colour is back at rest, so `flash_` may be carried over
    // several calls. Red and yellow steps then end up in one line, "red and yellow", instead of
    // one line per step.
    if (!flash_.empty() && last_.main[Commentary].color == rest_) {
        std::string colours;
        for (const TextColour& c : flash_)
            colours += (colours.empty() ? "" : " and ") + colourName(c);
        line(out, "(the commentary flashes " + colours + ")");
        flash_.clear();
    }
}

void ReplayLog::entries(std::vector<std::string>& out, MainField label, MainField team,
                        const WindowView& before) const {
    // Only the growth is written: if `now` begins with the 20 bytes of `was` and has 32, the last
    // 12 are split into entries. An empty `was` is the start of any text, so a first list comes
    // out whole.
    const std::string& was = caption(before, label);
    const std::string& now = caption(last_, label);
    if (was == now)
        return;
    // Entries are added at the end; a list begun anew is written whole.
    const std::string added = now.rfind(was, 0) == 0 ? now.substr(was.size()) : now;
    for (const std::string& entry : captionLines(added))
        line(out, caption(last_, team) + ": " + entry);
}

void ReplayLog::keys(std::vector<std::string>& out, const WindowView& v) const {
    std::string text = "keys:";
    for (const actions::KeyHint& hint : actions::TerminalKeyHints) {
        if (!v.listed(hint.action))
            continue;
        // The Play key takes its wording from the view, as its label changes with the state of
        // play; the other hints have a fixed one.
        const std::string does = hint.action == actions::Action::Play ? v.play : hint.does;
        // `text` still being "keys:" marks the first hint, which gets no comma. The speed is added
        // to the Slower hint alone, so it appears once.
        text += (text == "keys:" ? " " : ", ") + actions::keyNames(hint) + " " + does +
                (hint.action == actions::Action::Slower ? " (" + v.speed + ")" : "");
    }
    line(out, text);
}

void ReplayLog::statistics(std::vector<std::string>& out, const WindowView& v) const {
    const auto stat = [&v](int n) { return v.stats[static_cast<size_t>(n)]; };
    // The slots are read as 1, 3, 4, 2, which puts the goals between the names: home name, home
    // goals, away goals, away name.
    line(out, "statistics: " + stat(1) + " " + stat(3) + " - " + stat(4) + " " + stat(2));
    for (const auto& [name, home, away] : statisticsRows(v)) {
        std::string row = "  " + name;
        // Fills the name up to 20 columns, so a name 7 wide gets 13 blanks. One of 20 or more
        // still gets one, which keeps it apart from the figure.
        row += std::string(static_cast<size_t>(std::max(1, 20 - displayWidth(name))), ' ');
        line(out, row + home + "   " + away);
    }
}
