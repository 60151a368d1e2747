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
    // A control without a colour of its own is named by the default Colour.
    return colourText(c.value_or(match::Colour{}));
}

const std::string& caption(const WindowView& v, int label) {
    // The index is the number in the control's name: main[4] is what paint() receives as "Label4".
    return v.main[static_cast<size_t>(label)].caption;
}

} // namespace

// Collects what appears between two calls of changes(), which would otherwise see just the last
// state. Nothing is written here; commentary() turns the collected captions and colours into
// lines.
void ReplayLog::paint(const std::string& control, const std::string& text, TextColour color) {
    if (control != "Label4")
        return;
    // Drops a repaint of the same text: the first caption is compared with the last view, later
    // ones with the caption painted before them.
    if (painted_.empty() ? text != caption(last_, 4) : text != painted_.back())
        painted_.push_back(text);
    // Before the first view the resting colour is unknown, so no flash can be told. Each colour is
    // kept once: yellow, rest, yellow leaves just yellow.
    if (started_ && color != rest_ &&
        std::find(flash_.begin(), flash_.end(), color) == flash_.end())
        flash_.push_back(color);
}

std::vector<std::string> ReplayLog::changes(const WindowView& v) {
    // The first view is taken to be at rest; its colour is what later ones are measured against.
    if (!started_)
        rest_ = v.main[4].color;
    std::vector<std::string> out;
    // A copy, since the next line overwrites last_. That must come before any line is written,
    // because prefix() reads the minute from last_.
    const WindowView before = last_;
    last_ = v; // the minute of every line is the one shown now
    teams(out, before);
    commentary(out, before);
    // Labels 7 and 8 hold the scores, 1 and 2 the names beside them. When both scores turn empty,
    // nothing is written.
    if (caption(before, 7) != caption(v, 7) || caption(before, 8) != caption(v, 8))
        if (!caption(v, 7).empty() || !caption(v, 8).empty())
            line(out, "score: " + caption(v, 1) + " " + caption(v, 7) + " - " + caption(v, 8) +
                          " " + caption(v, 2));
    if (v.penaltiesNote != before.penaltiesNote && !v.penaltiesNote.empty())
        line(out, "note: " + v.penaltiesNote);
    if (v.finalLine != before.finalLine && !v.finalLine.empty())
        line(out, "final: " + v.finalLine);
    entries(out, 5, 1, before);
    entries(out, 6, 2, before);
    if (!started_ || before.play != v.play || before.playEnabled != v.playEnabled ||
        before.statsEnabled != v.statsEnabled || before.skipEnabled != v.skipEnabled ||
        before.speed != v.speed)
        keys(out, v);
    if (v.statsShown && !before.statsShown)
        statistics(out, v);
    if (!v.statsShown && before.statsShown)
        line(out, "statistics closed");
    // Set last: until then teams() and the key line treat everything as changed, so the first call
    // writes the full starting state.
    started_ = true;
    return out;
}

std::vector<std::string> ReplayLog::box(const std::string& text) const {
    std::vector<std::string> out;
    // Led by the minute of the last view given to changes(); a box changes none of the log's
    // state.
    for (const std::string& raw : captionLines(text))
        line(out, "! " + printable(raw));
    return out;
}

// Fills five columns so that the texts line up: "7'" gets two spaces before and one after, "45'"
// one and one. A minute wider than four columns pushes its text to the right.
std::string ReplayLog::prefix() const {
    const std::string& minute = caption(last_, 9);
    if (minute.empty())
        return "     ";
    const std::string shown = minute + "'";
    return std::string(static_cast<size_t>(std::max(0, 4 - displayWidth(shown))), ' ') + shown +
           " ";
}

void ReplayLog::line(std::vector<std::string>& out, const std::string& text) const {
    std::string l = prefix() + text;
    // If nothing but spaces is left, npos + 1 is 0 and an empty line is pushed.
    l.erase(l.find_last_not_of(' ') + 1);
    out.push_back(l);
}

// `before` is what was shown before; the header lines follow what changed.
void ReplayLog::teams(std::vector<std::string>& out, const WindowView& before) const {
    const WindowView& v = last_;
    auto changed = [&](int label) {
        return !started_ || caption(before, label) != caption(v, label);
    };
    // One changed name is enough to write both, but a pair that is wholly empty is passed over.
    if ((changed(1) || changed(2)) && (!caption(v, 1).empty() || !caption(v, 2).empty()))
        line(out, "teams: " + caption(v, 1) + " v " + caption(v, 2));
    if ((changed(12) || changed(13)) && (!caption(v, 12).empty() || !caption(v, 13).empty()))
        line(out, "header: " + caption(v, 12) + " | " + caption(v, 13));
    if (changed(3) && !caption(v, 3).empty())
        line(out, "footer: " + caption(v, 3));
}

// Every caption the commentary showed, the last one too when it came without
// a repaint, then the flash that ran over them.
void ReplayLog::commentary(std::vector<std::string>& out, const WindowView& before) {
    const std::string& now = caption(last_, 4);
    const std::string& lastShown = painted_.empty() ? caption(before, 4) : painted_.back();
    // `lastShown` may refer into painted_, and this push can move its elements, so it must not be
    // read afterwards.
    if (now != lastShown)
        painted_.push_back(now);
    for (const std::string& text : painted_)
        for (const std::string& raw : captionLines(text))
            line(out, raw);
    painted_.clear();
    // The flash is held back until the resting colour returns, possibly over several calls, so
    // that one line names all its colours in order, as in "yellow and red".
    if (!flash_.empty() && last_.main[4].color == rest_) {
        std::string colours;
        for (const TextColour& c : flash_)
            colours += (colours.empty() ? "" : " and ") + colourName(c);
        line(out, "(the commentary flashes " + colours + ")");
        flash_.clear();
    }
}

void ReplayLog::entries(std::vector<std::string>& out, int label, int team,
                        const WindowView& before) const {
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
        // What Play does changes during a match, so its wording comes from the view; the other
        // hints have fixed words. The current speed is shown once, after Slower.
        const std::string does = hint.action == actions::Action::Play ? v.play : hint.does;
        text += (text == "keys:" ? " " : ", ") + actions::keyNames(hint) + " " + does +
                (hint.action == actions::Action::Slower ? " (" + v.speed + ")" : "");
    }
    line(out, text);
}

void ReplayLog::statistics(std::vector<std::string>& out, const WindowView& v) const {
    const auto stat = [&v](int n) { return v.stats[static_cast<size_t>(n)]; };
    // Laid out like the score line, with cells 1 and 2 on the outside, hence the order 1, 3, 4, 2.
    line(out, "statistics: " + stat(1) + " " + stat(3) + " - " + stat(4) + " " + stat(2));
    for (const auto& [name, home, away] : statisticsRows(v)) {
        std::string row = "  " + name;
        // Pads the name to 20 columns, so a name 12 wide gets 8 spaces; a longer one still gets
        // one space before its value.
        row += std::string(static_cast<size_t>(std::max(1, 20 - displayWidth(name))), ' ');
        line(out, row + home + "   " + away);
    }
}
