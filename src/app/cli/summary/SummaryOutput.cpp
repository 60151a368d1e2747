// A report's summary written out: one JSON line, or a block of aligned text.
#include "app/cli/summary/Summary.h"
#include "frontend/Json.h"
#include "frontend/PlainText.h"

#include <algorithm>

#include <cstdio>

namespace {

/// A text of the report as the windows show it (decoded as UTF-8 or as Windows-1252), in UTF-8.
std::string shownUtf8(std::string_view bytes, text::TextEncoding encoding) {
    // The summary's own encoding must be passed in: the same bytes give different text as UTF-8
    // and as Windows-1252.
    return text::decodedText(bytes, encoding);
}

/// The final line, the report's texts in it shown by `shown`; empty before the end.
std::string finalLineOf(const MatchSummary& s, const match::ShownText& shown) {
    // JSON and text output share this; they differ in what `shown` does with the report's bytes,
    // so wording and order stay the same in both.
    return s.finalScore ? match::finalLine(*s.finalScore, shown) : std::string();
}

/// Writes the report's texts of one summary.
class ShownWriter {
public:
    ShownWriter(JsonWriter& json, text::TextEncoding encoding) : json_(json), encoding_(encoding) {}
    // The bytes are decoded before they reach the writer, so they go in through utf8(), not
    // through value() as the raw strings do.
    JsonWriter& value(const std::string& text) { return json_.utf8(shownUtf8(text, encoding_)); }
    // Keeps a missing text apart from an empty one: null for the first, "" for the second.
    JsonWriter& optional(const std::optional<std::string>& text) {
        return text ? value(*text) : json_.null();
    }

private:
    JsonWriter& json_;
    text::TextEncoding encoding_;
};

// For strings that are not in the report's encoding, such as the error: they go to the writer
// undecoded, unlike those of ShownWriter.
JsonWriter& optionalValue(JsonWriter& json, const std::optional<std::string>& text) {
    return text ? json.value(*text) : json.null();
}

void writeSide(JsonWriter& json, const SideSummary& side, text::TextEncoding encoding) {
    // `shown` holds a reference to `json`, so calls on the two interleave in one output: each key
    // written through `json` must be followed at once by its value.
    ShownWriter shown(json, encoding);
    json.beginObject().key("name");
    shown.value(side.name);
    json.key("code");
    shown.value(side.code);
    json.key("score");
    shown.optional(side.score);
    json.key("shootout");
    shown.optional(side.shootout);
    json.key("entries").beginArray();
    for (const std::string& entry : side.entries)
        shown.value(entry);
    json.endArray().key("statistics");
    if (side.statistics) {
        json.beginObject();
        // The position in the list picks the key, so the statistics must stay in the order
        // statisticName counts them.
        for (size_t i = 0; i < side.statistics->size(); ++i) {
            json.key(match::statisticName(static_cast<int>(i)));
            shown.value((*side.statistics)[i]);
        }
        json.endObject();
    } else {
        json.null();
    }
    json.endObject();
}

/// Rows of a label and two cells, the cells of every row starting in the same columns.
class Table {
public:
    explicit Table(text::TextEncoding encoding) : encoding_(encoding) {}
    void row(const std::string& label, const std::string& home, const std::string& away) {
        // Cells are made printable on the way in, so text() measures exactly what it will print.
        // Labels are taken as they are.
        rows_.push_back({label, printable(home, encoding_), printable(away, encoding_)});
    }
    // Two passes: the widest label and home cell must be known before the first line can be
    // padded. With a widest label of 9 and a widest home cell of 8, home cells start at column 2 +
    // 9 + 3 = 14 and away cells at 14 + 8 + 3 = 25.
    std::string text() const {
        int labelWidth = 0;
        int homeWidth = 0;
        for (const Row& r : rows_) {
            labelWidth = std::max(labelWidth, displayWidth(r.label));
            homeWidth = std::max(homeWidth, displayWidth(r.home));
        }
        std::string out;
        for (const Row& r : rows_) {
            std::string line = "  " + pad(r.label, labelWidth + 3) + pad(r.home, homeWidth + 3);
            line += r.away;
            // Drops the padding left when the away cell is empty. For a line of nothing but spaces
            // the search gives npos, npos + 1 is 0, and the whole line is erased.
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
        // Pads by display width, not by bytes, so accented names line up. The max keeps a negative
        // difference from turning into a huge size_t.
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
    // The home side decides whether the row appears; a value missing on the away side leaves its
    // cell empty.
    if (h.score)
        table.row("score", *h.score, a.score.value_or(""));
    if (h.shootout)
        table.row("shoot-out", *h.shootout, a.shootout.value_or(""));
    // The longer list sets the number of rows. With three home entries and one away entry there
    // are three rows, the last two with an empty away cell, and the label stands on the first
    // alone.
    const size_t entries = std::max(h.entries.size(), a.entries.size());
    for (size_t i = 0; i < entries; ++i)
        table.row(i == 0 ? "entries" : "", i < h.entries.size() ? h.entries[i] : "",
                  i < a.entries.size() ? a.entries[i] : "");
    // The home list's size bounds both lookups, so the two lists must be equally long.
    if (h.statistics && a.statistics)
        for (size_t i = 0; i < h.statistics->size(); ++i)
            table.row(match::statisticName(static_cast<int>(i)), (*h.statistics)[i],
                      (*a.statistics)[i]);
}

} // namespace

std::string summaryJson(const MatchSummary& s) {
    JsonWriter json;
    // A file name is bytes too: read as UTF-8 where it is that, byte for byte otherwise.
    json.beginObject().key("file");
    if (text::displayEncoding(s.file) == text::TextEncoding::Utf8)
        json.utf8(s.file);
    else
        json.value(s.file);
    json.key("format").value(s.format);
    optionalValue(json.key("error"), s.error);
    // Both keys are written even for a report that did not open, with null in place of the side,
    // so a reader finds the same keys on each line.
    for (const auto& [name, side] : {std::pair{"home", &s.home}, std::pair{"away", &s.away}}) {
        json.key(name);
        if (s.opened)
            writeSide(json, *side, s.encoding);
        else
            json.null();
    }
    json.key("final");
    if (s.finalScore) {
        json.utf8(
            finalLineOf(s, [&s](std::string_view bytes) { return shownUtf8(bytes, s.encoding); }));
    } else {
        json.null();
    }
    json.endObject();
    return json.text();
}

std::string summaryText(const MatchSummary& s) {
    std::string out = printablePath(s.file) + "  (" + s.format + ")\n";
    if (s.error) {
        // A box's text may run over several lines: each starts under the first.
        const char* lead = "  error: ";
        // After the first line the lead becomes nine spaces, the width of "  error: ".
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
    // Without opened teams the block ends here, with just the heading and any error or final line
    // above.
    if (s.opened) {
        Table table(s.encoding);
        addSides(table, s);
        out += table.text();
    }
    return out;
}
