// The windows as text: what they show, drawn as lines for a terminal.
#include "app/cli/tty/WindowView.h"

#include "frontend/Actions.h"
#include "frontend/BoardFields.h"
#include "frontend/PlainText.h"
#include "frontend/StatisticsLabels.h"
#include "frontend/Texts.h"
#include "match/Match.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int Margin = 2; // columns left of every field

// The first `width` columns of a UTF-8 text.
std::string cut(const std::string& utf8, int width) {
    int seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Only bytes that start a character are counted, since `&&` skips the increment for
        // continuation bytes. The cut falls on the start of the character after the last one kept,
        // so no UTF-8 sequence is split: width 2 on "aéb" stops at the "b" and returns "aé". Width
        // 0 gives an empty text.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && seen++ == width)
            return utf8.substr(0, i);
    }
    return utf8;
}

std::string spaces(int n) {
    return std::string(static_cast<size_t>(std::max(0, n)), ' ');
}

// Texts placed at columns of one line, each cut to its room.
class LineBuilder {
public:
    // Fields must be placed from left to right. When the line already reaches past `column`, the
    // padding is negative, `spaces` gives none, and the new field follows directly on the old one.
    LineBuilder& at(int column, const std::string& utf8, int room) {
        text_ += spaces(column - displayWidth(text_));
        text_ += cut(utf8, room);
        return *this;
    }
    ScreenLine line(TextColour color = {}) const {
        std::string t = text_;
        // For a line that is empty or all spaces the search gives npos, and npos + 1 wraps to 0,
        // so the whole text is erased.
        t.erase(t.find_last_not_of(' ') + 1);
        return {t, color};
    }

private:
    std::string text_;
};

// Pieces in lines of at most `width` columns, three spaces apart.
std::vector<std::string> pack(const std::vector<std::string>& pieces, int width) {
    // Starts with one empty line, so `lines.back()` is valid from the first piece on and no pieces
    // still give one line.
    std::vector<std::string> lines(1);
    for (const std::string& piece : pieces) {
        const int used = displayWidth(lines.back());
        // The 3 is the gap between pieces: at width 18, pieces of 8 and 7 columns share a line (8
        // + 3 + 7 = 18), while 8 and 8 do not. An empty line takes its piece whatever the width,
        // so a piece too wide is cut and leaves no blank line before it.
        if (used > 0 && used + 3 + displayWidth(piece) > width)
            lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : "   ") + cut(piece, width);
    }
    return lines;
}

// Lays out one window for one size. The columns are fixed in the constructor, and `main()` or
// `statistics()` then builds the lines, at most `rows_` of them. It keeps a reference to the view,
// which must outlive it.
class Screen {
public:
    // Sizes below 20 columns or 1 row are raised to that, which keeps every room worked out from
    // them positive. With 80 columns the away side starts at 40 and a home field has 37, columns 2
    // to 38, so column 39 stays blank between the sides.
    Screen(const WindowView& view, int columns, int rows)
        : v_(view), width_(std::max(columns, 20)), rows_(std::max(rows, 1)),
          right_(std::max(width_ / 2, Margin + 8)), room_(right_ - Margin - 1) {}

    std::vector<ScreenLine> main() const {
        std::vector<ScreenLine> top = title("Corvane");
        top.push_back(pair(main(HeaderHome), main(HeaderAway)));
        top.push_back(pair(main(HomeName), main(AwayName)));
        top.push_back(scoreLine());
        for (const std::string* note : {&v_.penaltiesNote, &v_.finalLine}) {
            if (note->empty())
                continue;
            const int width = displayWidth(*note);
            // Centred; a note wider than the screen starts at column 0 and is cut.
            top.push_back(
                LineBuilder().at(std::max(0, (width_ - width) / 2), *note, width_).line());
        }
        top.push_back({});
        // The bottom is built in full before the entries are placed, because `assemble` gives the
        // entries only the rows that top and bottom leave.
        std::vector<ScreenLine> bottom = {rule()};
        const WindowView::Text& commentary = v_.main[Commentary];
        for (const std::string& raw : captionLines(commentary.caption))
            for (const std::string& l : wrap(raw, width_ - 2 * Margin))
                bottom.push_back(LineBuilder().at(Margin, l, width_).line(commentary.color));
        bottom.push_back(rule());
        bottom.push_back(LineBuilder().at(Margin, main(Footer), width_ - Margin).line());
        bottom.push_back({});
        std::vector<std::string> keys;
        for (const actions::KeyHint& hint : actions::TerminalKeyHints) {
            if (!v_.listed(hint.action))
                continue;
            // The Play key is described by the match's present caption, not the fixed hint, and
            // the Slower key also carries the current speed.
            const std::string does = hint.action == actions::Action::Play ? v_.play : hint.does;
            keys.push_back(actions::keyNames(hint) + ": " + does +
                           (hint.action == actions::Action::Slower ? " " + v_.speed : ""));
        }
        addKeys(bottom, keys);
        return assemble(top, entries(), bottom);
    }

    // The statistics window's layout: the names at the edges, the goals and
    // each statistic in two columns between them.
    std::vector<ScreenLine> statistics() const {
        std::vector<ScreenLine> lines = title("Corvane - statistics");
        const auto stat = [this](int n) { return v_.stats[static_cast<size_t>(n)]; };
        // The home figures start at column 22 and the away ones at 30. A name cut to 19 columns
        // ends at column 20, so it cannot run into the figures.
        const int home = Margin + 20;
        const int away = home + 8;
        lines.push_back(LineBuilder()
                            .at(Margin, stat(1), 19)
                            .at(home, stat(3), 6)
                            .at(away, stat(4), 6)
                            .at(away + 7, stat(2), width_)
                            .line());
        if (!v_.penaltiesNote.empty())
            lines.push_back(LineBuilder().at(home, v_.penaltiesNote, width_).line());
        lines.push_back({});
        for (const auto& [name, h, a] : statisticsRows(v_))
            lines.push_back(
                LineBuilder().at(Margin, name, 19).at(home, h, 6).at(away, a, 6).line());
        lines.push_back({});
        addKeys(lines, {"s: close", "q: quit"});
        // Cuts from the end, so on a low terminal the message box and the keys are lost before the
        // statistics.
        lines.resize(std::min(lines.size(), static_cast<size_t>(rows_)));
        return lines;
    }

private:
    const std::string& main(MainField field) const { return v_.main[field].caption; }

    std::vector<ScreenLine> title(const std::string& text) const {
        return {LineBuilder().at(1, text, width_ - 1).line(), rule()};
    }
    ScreenLine rule() const {
        std::string line(1, ' ');
        line.append(static_cast<size_t>(std::max(width_ - 2, 0)), '-');
        return {std::move(line), {}};
    }
    ScreenLine pair(const std::string& home, const std::string& away) const {
        return LineBuilder().at(Margin, home, room_).at(right_, away, width_ - right_).line();
    }
    ScreenLine scoreLine() const {
        const std::string minute = main(Minute).empty() ? "" : main(Minute) + "'";
        // Cut before it is measured: the column below is counted back from the right edge by the
        // width actually drawn. With 80 columns, "2" lands at column 77.
        const std::string away = cut(main(AwayGoals), room_);
        LineBuilder line;
        line.at(Margin, main(HomeGoals), room_);
        line.at((width_ - displayWidth(minute)) / 2, minute, width_ / 4);
        return line.at(width_ - Margin - displayWidth(away), away, room_).line();
    }

    std::vector<ScreenLine> entries() const {
        const auto home = captionLines(v_.main[HomeEntries].caption);
        const auto away = captionLines(v_.main[AwayEntries].caption);
        std::vector<ScreenLine> lines;
        // Runs to the longer of the two lists; the shorter side is filled with empty texts.
        for (size_t i = 0; i < std::max(home.size(), away.size()); ++i)
            lines.push_back(pair(i < home.size() ? home[i] : "", i < away.size() ? away[i] : ""));
        return lines;
    }

    void addKeys(std::vector<ScreenLine>& lines, const std::vector<std::string>& keys) const {
        for (const std::string& l : pack(keys, width_ - 2))
            lines.push_back(LineBuilder().at(1, l, width_).line());
        if (!v_.box.empty())
            for (const std::string& raw : captionLines(v_.box))
                for (const std::string& l : wrap(raw, width_ - 4))
                    lines.push_back(LineBuilder().at(1, "! " + l, width_).line());
    }

    // The entry lists give way when the terminal is too low for everything.
    std::vector<ScreenLine> assemble(std::vector<ScreenLine> top, std::vector<ScreenLine> entries,
                                     const std::vector<ScreenLine>& bottom) const {
        // Can be negative when top and bottom alone overfill the terminal.
        const int room = rows_ - static_cast<int>(top.size() + bottom.size());
        if (static_cast<int>(entries.size()) > room) {
            // One row is given up for the note of what is hidden. With room for 10 rows and 14
            // entries, 9 are kept and the note says "... 5 more". With no room at all, neither
            // entries nor note are shown.
            const size_t kept = static_cast<size_t>(std::max(0, room - 1));
            const size_t hidden = entries.size() - kept;
            entries.resize(kept);
            if (room > 0)
                entries.push_back(LineBuilder()
                                      .at(Margin, "... " + std::to_string(hidden) + " more", width_)
                                      .line());
        }
        top.insert(top.end(), entries.begin(), entries.end());
        top.insert(top.end(), bottom.begin(), bottom.end());
        // Needed when top and bottom alone are taller than the terminal: the last lines are
        // dropped so that the result never exceeds `rows_`.
        top.resize(std::min(top.size(), static_cast<size_t>(rows_)));
        return top;
    }

    // Members are initialised in the order declared here: `right_` is worked out from `width_`,
    // and `room_` from `right_`, so this order must stay.
    const WindowView& v_;
    int width_;
    int rows_;
    int right_; // where the away side's fields start
    int room_;  // columns for a home field
};

} // namespace

namespace {
// Captions are held as the report's own bytes, so they are converted with the encoding of that
// report.
std::string shown(const match::Match& match, const std::string& caption) {
    return printable(caption, match.reportLines().encoding());
}
} // namespace

// Copies the match's present state into the view. Of the board's fields only the commentary gets a
// colour; the others go back to the default, which undoes an earlier `paint` on them. The
// statistics, the message box and which windows are shown are left as they were.
void WindowView::take(const match::Match& match, TextColour commentary) {
    const match::Board& b = match.board();
    for (const BoardField& field : BoardFields)
        main[static_cast<size_t>(field.label)] = {
            shown(match, b.*field.text), field.label == Commentary ? commentary : TextColour()};
    main[Credit] = {printable(CreditLine), {}};
    main[About] = {};
    main[Plus] = {"+", {}};
    penaltiesNote = printable(match.penaltiesNote());
    const auto final = match.finalScore();
    finalLine = final ? match::finalLine(*final,
                                         [&match](std::string_view bytes) {
                                             return shown(match, std::string(bytes));
                                         })
                      : std::string();
    const match::Controls& c = match.controls();
    play = printable(c.playCaption);
    playEnabled = c.playEnabled;
    statsEnabled = c.statsEnabled;
    skipEnabled = match.canSkip();
    speed = match::SpeedNames[match.speed()];
}

// Replaces one caption and its colour without reading the board, so it lasts until `take` next
// writes that field. A field outside the array is ignored.
void WindowView::paint(const match::Match& match, MainField field, const std::string& caption,
                       TextColour color) {
    if (field < main.size())
        main[field] = {shown(match, caption), color};
}

std::vector<ScreenLine> renderScreen(const WindowView& view, int columns, int rows) {
    const Screen screen(view, columns, rows);
    // The statistics are drawn only when the main window is hidden; with both shown, or neither,
    // the main window is drawn.
    return view.statsShown && !view.mainShown ? screen.statistics() : screen.main();
}

std::vector<std::array<std::string, 3>> statisticsRows(const WindowView& view) {
    std::vector<std::array<std::string, 3>> rows;
    // Each label holds the indexes of its home and away values in `view.stats`; the rows follow
    // the order of the labels.
    for (const StatisticLabels& s : StatisticsLabels)
        rows.push_back({match::statisticName(s.statistic), view.stats[static_cast<size_t>(s.home)],
                        view.stats[static_cast<size_t>(s.away)]});
    return rows;
}

std::vector<std::string> wrap(const std::string& utf8, int width) {
    // At least 1, so that each pass of the loop that splits long words removes a character; with 0
    // `cut` would return nothing and the loop would not end.
    width = std::max(width, 1);
    std::vector<std::string> lines;
    std::string line;
    size_t from = 0;
    while (from < utf8.size()) {
        const size_t space = utf8.find(' ', from);
        std::string word = utf8.substr(from, space == std::string::npos ? space : space - from);
        from = space == std::string::npos ? utf8.size() : space + 1;
        // Leading, trailing and repeated spaces give empty words, which are dropped, so words are
        // joined by single spaces.
        if (word.empty())
            continue;
        if (!line.empty() && displayWidth(line) + 1 + displayWidth(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        // A word longer than a line is split, and its tail begins the next line. At width 5, "ab
        // abcdefg" gives "ab", "abcde" and "fg".
        while (displayWidth(word) > width) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            const std::string head = cut(word, width);
            lines.push_back(head);
            word.erase(0, head.size());
        }
        line += (line.empty() || word.empty() ? "" : " ") + word;
    }
    // An empty or blank text still gives one empty line, so it keeps a row on the screen.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}
