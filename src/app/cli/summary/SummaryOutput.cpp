// A report's summary written out: one JSON line, or a block of aligned text.
#include "app/cli/summary/Summary.h"
#include "frontend/PlainText.h"

#include <algorithm>

#include <cstdio>

namespace {

/// The final line, the report's texts in it shown by `shown`; empty before the end.
std::string finalLineOf(const MatchSummary& s, const match::ShownText& shown) {
    return s.finalScore ? match::finalLine(*s.finalScore, shown) : std::string();
}

/// Rows of a label and two cells, the cells of every row starting in the same columns.
class Table {
public:
    explicit Table(text::TextEncoding encoding) : encoding_(encoding) {}
    void row(const std::string& label, const std::string& home, const std::string& away) {
        // The label is stored as given, while both cells go through `printable` in the report's
        // encoding. The widths measured later are therefore those of the text that is really
        // written.
        rows_.push_back({label, printable(home, encoding_), printable(away, encoding_)});
    }
    // Works in two passes: the widest label and home cell must be known over all rows before the
    // first line can be padded. The away cells end their lines, so they need no width.
    std::string text() const {
        int labelWidth = 0;
        int homeWidth = 0;
        for (const Row& r : rows_) {
            labelWidth = std::max(labelWidth, displayWidth(r.label));
            homeWidth = std::max(homeWidth, displayWidth(r.home));
        }
        std::string out;
        for (const Row& r : rows_) {
            // Three blanks part the columns. If the widest label is "shoot-out" with 9 columns,
            // the home cells start after 2 + 12 = 14 columns.
            std::string line = "  " + pad(r.label, labelWidth + 3) + pad(r.home, homeWidth + 3);
            line += r.away;
            // Drops the padding left behind by an empty away cell. For a line of blanks alone,
            // find_last_not_of gives npos, npos + 1 wraps to 0, and the whole line is erased.
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + "\n";
        }
        return out;
    }

private:
    struct Row {
        std::string label, home, away;
    };
    static std::string pad(const std::string& text, int width) {
        // Counts display columns, not bytes, so that names with multi-byte letters still line up.
        // The max keeps a negative difference from turning into a huge size_t.
        return text +
               std::string(static_cast<size_t>(std::max(0, width - displayWidth(text))), ' ');
    }
    text::TextEncoding encoding_;
    std::vector<Row> rows_;
};

void addSides(Table& table, const MatchSummary& s) {
    const SideSummary& h = s.home;
    const SideSummary& a = s.away;
    table.row("team", h.name, a.name);
    table.row("code", h.code, a.code);
    // The home side decides whether the row appears at all; an away side without a value leaves
    // its cell blank. The shoot-out row follows the same rule.
    if (h.score)
        table.row("score", *h.score, a.score.value_or(""));
    if (h.shootout)
        table.row("shoot-out", *h.shootout, a.shootout.value_or(""));
    // The longer list sets the number of rows, and only the first carries the label. Three home
    // entries against one away entry give three rows, the last two with an empty away cell.
    const size_t entries = std::max(h.entries.size(), a.entries.size());
    for (size_t i = 0; i < entries; ++i)
        table.row(i == 0 ? "entries" : "", i < h.entries.size() ? h.entries[i] : "",
                  i < a.entries.size() ? a.entries[i] : "");
    // The home list's size bounds the loop and its index is used on both lists, so the two must be
    // equally long and in the order of `statisticName`.
    if (h.statistics && a.statistics)
        for (size_t i = 0; i < h.statistics->size(); ++i)
            table.row(match::statisticName(static_cast<int>(i)), (*h.statistics)[i],
                      (*a.statistics)[i]);
}

} // namespace

std::string summaryJson(const MatchSummary& s) {
    return frontend::outcomeJson(s);
}

std::string summaryText(const MatchSummary& s) {
    std::string out = printablePath(s.file) + "  (" + s.format + ")\n";
    // An error does not end the block: the final line and the table below have conditions of their
    // own, so whatever the replay reached before failing is still written.
    if (s.error) {
        // A box's text may run over several lines: each starts under the first.
        const char* lead = "  error: ";
        for (const std::string& line : captionLines(printable(*s.error))) {
            out += lead + line + "\n";
            lead = "         ";
        }
    }
    if (s.finalScore) {
        out +=
            "  " +
            finalLineOf(s, [&s](std::string_view bytes) { return printable(bytes, s.encoding); }) +
            "\n";
    }
    if (s.opened) {
        Table table(s.encoding);
        addSides(table, s);
        out += table.text();
    }
    return out;
}
