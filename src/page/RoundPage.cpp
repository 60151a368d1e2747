// The round page: the round played by the engine, frame by frame, for the browser to show.
#include "page/RoundPage.h"

#include "frontend/Json.h"
#include "frontend/Radio.h"
#include "frontend/Round.h"
#include "page/PageData.h"
#include "page/PageTemplates.h"
#include "page/Sha256.h"
#include "page/WebText.h"
#include "play/Voice.h"

#include "Version.h"

#include <cstdio>
#include <filesystem>

namespace html {

namespace {

using frontend::Round;
using frontend::RoundPhase;
using frontend::RoundRow;

const char* phaseName(RoundPhase phase) {
    switch (phase) {
    case RoundPhase::Ready:
        return "ready";
    case RoundPhase::Running:
    case RoundPhase::Paused:
        return "running";
    case RoundPhase::HalfTime:
        return "halftime";
    case RoundPhase::Shootouts:
    case RoundPhase::ShootoutsPaused:
        return "shootouts";
    case RoundPhase::Over:
        return "over";
    }
    return "running";
}

const char* latestName(RoundRow::Latest kind) {
    switch (kind) {
    case RoundRow::Latest::Goal:
        return "goal";
    case RoundRow::Latest::KickScored:
        return "kick-scored";
    case RoundRow::Latest::KickMissed:
        return "kick-missed";
    case RoundRow::Latest::YellowCard:
        return "yellow";
    case RoundRow::Latest::RedCard:
        return "red";
    case RoundRow::Latest::None:
        break;
    }
    return "";
}

/// A UTF-8 text as a JSON string fit for the page's <script> element.
void appendScriptJsonString(std::string& out, std::string_view utf8) {
    appendUtf8JsonString(out, utf8, true);
}

// Writes the quoted name and its colon but no comma: callers place the separators themselves.
void key(std::string& out, const char* name) {
    appendScriptJsonString(out, name);
    out += ':';
}

/// A row as it shows now, as a JSON object; a failed row shows nothing that changes.
std::string rowState(const RoundRow& row) {
    if (row.error)
        return "{}";
    const text::TextEncoding encoding = row.match->reportLines().encoding();
    const auto text = [encoding](std::string_view bytes) {
        return webText(std::string(bytes), encoding);
    };
    std::string out = "{";
    key(out, "minute");
    appendScriptJsonString(out, text(row.status()));
    out += ',';
    key(out, "score");
    appendScriptJsonString(out, frontend::scoreText(row, text));
    out += ',';
    key(out, "latest");
    appendScriptJsonString(out, frontend::latestText(row, text));
    out += ',';
    key(out, "kind");
    appendScriptJsonString(out, latestName(row.latest.kind));
    return out + "}";
}

// An array of [colour, milliseconds] pairs in the order they are shown: a step of r 255, g 0, b 16
// lasting 100 ms gives [["#ff0010",100]]. No flash gives [].
std::string flashOf(const RoundRow& row) {
    std::string out = "[";
    for (const match::Flash::Step& step : row.flash) {
        // Room for "#", six hex digits and the closing NUL, which suffices while each component is
        // at most 255.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", step.colour.r, step.colour.g,
                      step.colour.b);
        out += (out.size() > 1 ? "," : "") + std::string("[\"") + colour + "\"," +
               std::to_string(step.ms) + "]";
    }
    return out + "]";
}

/// The rows that changed since `shown`, with the flashes the step began.
std::string changedRows(Round& round, std::vector<std::string>& shown) {
    std::string out = "[";
    for (size_t i = 0; i < round.size(); ++i) {
        const RoundRow& row = round.row(i);
        const std::string now = rowState(row);
        if (now == shown[i] && row.flash.empty())
            continue;
        shown[i] = now;
        std::string entry = now;
        if (!row.flash.empty()) {
            entry.pop_back();
            entry += std::string(entry.size() > 1 ? "," : "") + "\"flash\":" + flashOf(row) + "}";
        }
        out +=
            (out.size() > 1 ? "," : "") + std::string("[") + std::to_string(i) + "," + entry + "]";
    }
    round.clearFlashes();
    return out + "]";
}

/// The live table's lines as the page shows them: place, move, team, played, goal
/// difference, points, the score of the team's match, and whether it is under way.
std::string tableLines(const frontend::LeagueTable& before, const Round& round) {
    std::string out = "[";
    for (const frontend::LiveStanding& line : frontend::liveTable(before, round).teams) {
        // A team of the round, as its report's board names it; else as the table file does.
        const text::TextEncoding encoding =
            line.match ? round.row(line.match->row).match->reportLines().encoding()
                       : text::displayEncoding(line.standing.team);
        const frontend::LiveStandingText words = frontend::liveStandingText(
            line, [encoding](std::string_view bytes) { return webText(bytes, encoding); });
        out += out.size() > 1 ? ",[" : "[";
        for (const std::string* text : {&words.place, &words.move, &words.team, &words.played,
                                        &words.goalDifference, &words.points, &words.score}) {
            appendScriptJsonString(out, *text);
            out += ',';
        }
        out += line.match && line.match->live ? "true]" : "false]";
    }
    return out + "]";
}

/// The live table of a round, as last written into the data.
struct TableShown {
    const frontend::LeagueTable* before = nullptr; // none: no table to show
    std::string lines;
};

/// What a radio conference says of the goals the round showed from `goals` on: "Goal at ..."
/// for each, a highlight, as {"h": text} in a list as a match's page has it; "" for none.
std::string goalsSaid(const Round& round, size_t goals) {
    std::string out;
    for (size_t g = goals; g < round.goals().size(); ++g) {
        const RoundRow& row = round.row(round.goals()[g].row);
        const text::TextEncoding encoding = row.match->reportLines().encoding();
        const std::string said = frontend::goalAt(row, [encoding](std::string_view bytes) {
            return webText(std::string(bytes), encoding);
        });
        if (said.empty())
            continue;
        out += out.empty() ? "[" : ",";
        out += "{\"h\":";
        appendScriptJsonString(out, said);
        out += "}";
    }
    return out.empty() ? out : out + "]";
}

std::string frame(const char* on, Round& round, std::vector<std::string>& shown, bool goal,
                  bool operations, TableShown& table, const std::string& said = "") {
    std::string out = "{";
    key(out, "on");
    appendScriptJsonString(out, on);
    out += ',';
    key(out, "clock");
    appendScriptJsonString(out, round.clockText());
    out += ',';
    key(out, "phase");
    appendScriptJsonString(out, phaseName(round.phase()));
    if (goal)
        out += ",\"goal\":true";
    if (operations) {
        out += ",\"at\":[";
        for (size_t i = 0; i < round.size(); ++i) {
            const RoundRow& row = round.row(i);
            const int64_t at = row.error ? -1 : row.operations.value_or(-1);
            out += (i ? "," : "") + std::to_string(at);
        }
        out += ']';
    }
    if (table.before) {
        std::string now = tableLines(*table.before, round);
        if (now != table.lines) {
            table.lines = std::move(now);
            out += ",\"table\":" + table.lines;
        }
    }
    if (!said.empty())
        out += ",\"say\":" + said;
    out += ',';
    key(out, "rows");
    return out + changedRows(round, shown) + "}";
}

/// The style sheet, and a style-src or script-src that allows it alone.
std::string hashSource(const char* kind, std::string_view text) {
    // The digest covers the text byte for byte; a browser refuses an inline block that differs
    // from it by even a space.
    return std::string(kind) + " 'sha256-" + base64(sha256(text)) + "'";
}

} // namespace

std::string roundData(const std::vector<std::string>& reports,
                      const std::vector<IndexEntry>& entries, const match::Setup& setup,
                      const frontend::TableRead* table) {
    Round round(reports, setup);
    return roundData(round, entries, false, table);
}

std::string roundData(Round& round, const std::vector<IndexEntry>& entries, bool operations,
                      const frontend::TableRead* table) {
    TableShown tableShown;
    std::string out = "{";
    key(out, "speeds");
    out += '[';
    for (int i = 0; i < match::SpeedCount; ++i) {
        out += (i ? "," : "") + std::string("{");
        key(out, "name");
        appendScriptJsonString(out, match::SpeedNames[i]);
        out += ",\"ms\":" + std::to_string(match::TickIntervals[i]) + "}";
    }
    out += "],\"speed\":" + std::to_string(round.speed()) + ",\"firstStepMs\":1000,";
    // The fastest speed at which a page that speaks says every line (play/Voice.h): the round
    // says only goals, at every speed, and never waits.
    out += "\"sayAllUpTo\":" + std::to_string(play::everythingSaidUpTo()) + ",";
    key(out, "rows");
    out += '[';
    std::vector<std::string> shown(round.size());
    for (size_t i = 0; i < round.size(); ++i) {
        const RoundRow& row = round.row(i);
        const IndexEntry* entry = i < entries.size() ? &entries[i] : nullptr;
        const std::string name = std::filesystem::path(row.path).filename().string();
        out += (i ? "," : "") + std::string("{");
        key(out, "file");
        appendScriptJsonString(out, webText(name));
        out += ',';
        key(out, "page");
        if (entry && entry->page && !row.error)
            appendScriptJsonString(out, *entry->page);
        else
            out += "null";
        out += ',';
        if (row.error) {
            // The report's name alone, as the index tells it.
            key(out, "error");
            appendScriptJsonString(out, webText(withFileName(*row.error, row.path)));
        } else {
            const text::TextEncoding encoding = row.match->reportLines().encoding();
            key(out, "home");
            appendScriptJsonString(out, webText(row.match->board().homeName, encoding));
            out += ',';
            key(out, "away");
            appendScriptJsonString(out, webText(row.match->board().awayName, encoding));
            out += ',';
            key(out, "state");
            shown[i] = rowState(row);
            out += shown[i];
            // How it ended, shown only when the reader asks for the results.
            const std::string final = entry ? finalLineOf(*entry) : "";
            if (!final.empty()) {
                out += ',';
                key(out, "final");
                appendScriptJsonString(out, final);
            }
        }
        out += "}";
    }
    out += "],";
    if (table) {
        key(out, "table");
        if (const auto* error = std::get_if<frontend::TableError>(table)) {
            // Named as the index names a report: a page that is posted tells no folder.
            frontend::TableError named = *error;
            named.file = std::filesystem::path(named.file).filename().string();
            out += '{';
            key(out, "error");
            appendScriptJsonString(out, webText(named.text()));
        } else {
            tableShown.before = &std::get<frontend::LeagueTable>(*table);
            tableShown.lines = tableLines(*tableShown.before, round);
            out += '{';
            key(out, "lines");
            out += tableShown.lines;
        }
        out += "},";
    }
    key(out, "frames");
    out += '[';
    // Kick Off, every step of the clock, Continue at half time, until the round is over.
    round.pressPlay();
    out += frame("press", round, shown, false, operations, tableShown);
    for (int guard = 0; round.phase() != RoundPhase::Over && guard < 100000; ++guard) {
        const size_t goals = round.goals().size();
        if (round.phase() == RoundPhase::HalfTime) {
            round.pressPlay();
            out += "," + frame("press", round, shown, false, operations, tableShown);
            continue;
        }
        const bool shootouts = round.phase() == RoundPhase::Shootouts;
        round.step();
        // A goal of play, or a scored kick (which flashes) in the shoot-outs.
        bool scored = round.goals().size() > goals;
        for (size_t i = 0; shootouts && i < round.size(); ++i)
            scored = scored || !round.row(i).flash.empty();
        out += "," +
               frame("tick", round, shown, scored, operations, tableShown, goalsSaid(round, goals));
    }
    return out + "]}";
}

std::string roundPagePolicy() {
    return "default-src 'none'; " + hashSource("script-src", templates::RoundScript) + "; " +
           hashSource("style-src", templates::RoundStyle) +
           "; img-src data:; base-uri 'none'; form-action 'none'";
}

std::string roundPage(const std::vector<std::string>& reports,
                      const std::vector<IndexEntry>& entries, const match::Setup& setup,
                      const frontend::TableRead* table) {
    const std::string policy = roundPagePolicy();
    const std::string data = roundData(reports, entries, setup, table);
    return fillTemplate(templates::RoundHtml, {{"CSP", policy},
                                               {"VERSION", CORVANE_VERSION},
                                               {"STYLE", templates::RoundStyle},
                                               {"DATA", data},
                                               {"SCRIPT", templates::RoundScript}});
}

} // namespace html
