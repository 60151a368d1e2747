#include "page/PageData.h"

#include "frontend/Colours.h"
#include "frontend/Json.h"
#include "match/FinalLine.h"
#include "page/WebText.h"
#include "play/Voice.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <type_traits>
#include <variant>
#include <vector>

namespace html {

namespace {

/// Writes the page's data: compact JSON, fit for a <script> element; a text of the report
/// decoded as the report is shown.
class Writer {
public:
    explicit Writer(text::TextEncoding encoding) : encoding_(encoding) {}

    Writer& open(char bracket) {
        bracket == '{' ? json_.beginObject() : json_.beginArray();
        return *this;
    }
    Writer& close(char bracket) {
        bracket == '}' ? json_.endObject() : json_.endArray();
        return *this;
    }
    Writer& key(const char* name) {
        json_.key(name);
        return *this;
    }
    /// A text of the report (or shown with its texts): decoded as the report is shown.
    Writer& text(std::string_view bytes) { return utf8(webText(bytes, encoding_)); }
    /// A text already in UTF-8.
    Writer& utf8(std::string_view text) {
        json_.utf8(text);
        return *this;
    }
    Writer& number(long long n) {
        json_.value(static_cast<int64_t>(n));
        return *this;
    }
    Writer& flag(bool b) {
        json_.value(b);
        return *this;
    }
    Writer& null() {
        json_.null();
        return *this;
    }
    Writer& raw(std::string_view json) {
        json_.raw(json);
        return *this;
    }
    Writer& colour(const match::Colour& c) { return utf8(colourText(c)); }
    std::string take() { return json_.text(); }

private:
    text::TextEncoding encoding_;
    JsonWriter json_{JsonWriter::Style::ForScript};
};

/// False for every type: an event type left out of writeEvent fails the build there.
template <typename> constexpr bool NotAnEvent = false;

const char* tickerName(match::Ticker ticker) {
    switch (ticker) {
    case match::Ticker::Play:
        return "play";
    case match::Ticker::PlayToPenalties:
        return "playToPenalties";
    case match::Ticker::Shootout:
        return "shootout";
    }
    return "play";
}

const char* sideName(match::Side side) {
    return side == match::Side::Home ? "home" : "away";
}

const char* flashName(match::Flash::Kind kind) {
    switch (kind) {
    case match::Flash::Goal:
        return "goal";
    case match::Flash::YellowCard:
        return "yellowCard";
    case match::Flash::RedCard:
        return "redCard";
    }
    return "goal";
}

/// An entry list's entries: one a line, as its label shows them (no empty line after the last).
std::vector<std::string_view> entriesOf(std::string_view text) {
    std::vector<std::string_view> entries;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string_view::npos; from = end + 1)
        entries.push_back(text.substr(from, end - from));
    if (from < text.size())
        entries.push_back(text.substr(from));
    return entries;
}

void writeBoardText(Writer& w, const BoardField& field, const std::string& text) {
    w.key(field.name);
    if (!field.lines) {
        w.text(text);
        return;
    }
    w.open('[');
    for (std::string_view entry : entriesOf(text))
        w.text(entry);
    w.close(']');
}

/// Whether the entry list `after` is `before` with `entry` added at its end.
bool addsEntry(std::string_view before, std::string_view after, std::string_view entry) {
    std::vector<std::string_view> list = entriesOf(before);
    list.push_back(entry);
    return entriesOf(after) == list;
}

void applyChange(match::Board& board, const BoardChange& change) {
    for (const auto& [field, text] : change)
        board.*BoardFields[field].text = text;
}

void writeBoard(Writer& w, const match::Board& board) {
    w.open('{');
    for (const BoardField& field : BoardFields)
        writeBoardText(w, field, board.*field.text);
    w.close('}');
}

void writeChange(Writer& w, const BoardChange& change) {
    if (change.empty())
        return;
    w.key("board").open('{');
    for (const auto& [field, text] : change)
        writeBoardText(w, BoardFields[field], text);
    w.close('}');
}

void writeControls(Writer& w, const match::Controls& c) {
    w.open('{');
    w.key("playEnabled").flag(c.playEnabled);
    w.key("playCaption").text(c.playCaption);
    w.key("statsEnabled").flag(c.statsEnabled);
    w.close('}');
}

/// A flash's steps: as they are, or, when they are one cycle of steps over and over, the cycle
/// and how many times it runs ("cycle" and "times" instead of "steps").
void writeFlashSteps(Writer& w, const std::vector<match::Flash::Step>& steps) {
    const auto same = [](const match::Flash::Step& a, const match::Flash::Step& b) {
        return a.colour == b.colour && a.ms == b.ms;
    };
    size_t cycle = 1;
    for (; cycle <= steps.size() / 2; ++cycle) {
        if (steps.size() % cycle != 0)
            continue;
        size_t i = cycle;
        while (i < steps.size() && same(steps[i], steps[i % cycle]))
            ++i;
        if (i == steps.size())
            break;
    }
    const bool repeats = cycle <= steps.size() / 2;
    w.key(repeats ? "cycle" : "steps").open('[');
    for (size_t i = 0; i < (repeats ? cycle : steps.size()); ++i)
        w.open('[').colour(steps[i].colour).number(steps[i].ms).close(']');
    w.close(']');
    if (repeats)
        w.key("times").number(static_cast<long long>(steps.size() / cycle));
}

/// An event of a step, the board standing as `before` it.
void writeEvent(Writer& w, const RecordedEvent& recorded, const match::Board& before) {
    w.open('{');
    BoardChange change = recorded.board;
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, match::LineShown>) {
                // The minute is on the board; the page never needs it here.
                w.key("event").utf8("LineShown").key("text").text(e.text);
                // The line shown is the commentary: the change need not say so again.
                std::erase_if(change, [&e](const auto& c) {
                    return BoardFields[c.first].text == &match::Board::commentary &&
                           c.second == e.text;
                });
            } else if constexpr (std::is_same_v<E, match::MinuteShown>) {
                // The minute is the board's change.
                w.key("event").utf8("MinuteShown");
            } else if constexpr (std::is_same_v<E, match::HalfTime>) {
                w.key("event").utf8("HalfTime").key("caption").text(e.caption);
                w.key("minute").text(e.minute);
            } else if constexpr (std::is_same_v<E, match::Flash>) {
                w.key("event").utf8("Flash").key("kind").utf8(flashName(e.kind));
                writeFlashSteps(w, e.steps);
                w.key("rest").colour(e.rest);
            } else if constexpr (std::is_same_v<E, match::Card>) {
                w.key("event").utf8("Card").key("colour").colour(e.colour);
                w.key("kind").utf8(e.colour == match::Red ? "red" : "yellow");
            } else if constexpr (std::is_same_v<E, match::Goal>) {
                w.key("event").utf8("Goal").key("home").text(e.home).key("away").text(e.away);
                w.key("scoreRead").flag(e.scoreRead).key("scoreChanged").flag(e.scoreChanged);
            } else if constexpr (std::is_same_v<E, match::EntryAdded>) {
                w.key("event").utf8("EntryAdded");
                w.key("kind").utf8(e.kind == match::EntryAdded::Scorer ? "scorer" : "substitution");
                w.key("side").utf8(sideName(e.side)).key("entry").text(e.entry);
                // The list with the entry added at its end: the page adds the entry itself, so
                // that a list is not written again whole at each entry.
                const auto list = e.side == match::Side::Home ? &match::Board::homeEntries
                                                              : &match::Board::awayEntries;
                std::erase_if(change, [&](const auto& c) {
                    return BoardFields[c.first].text == list &&
                           addsEntry(before.*list, c.second, e.entry);
                });
            } else if constexpr (std::is_same_v<E, match::PlayEnded>) {
                w.key("event").utf8("PlayEnded").key("caption").text(e.caption);
                w.key("minute").text(e.minute).key("home").text(e.home).key("away").text(e.away);
                w.key("toPenalties").flag(e.toPenalties);
            } else if constexpr (std::is_same_v<E, match::ShootoutKick>) {
                // Its line and the score are the commentary and the board's change.
                w.key("event").utf8("ShootoutKick").key("scored").flag(e.scored);
            } else if constexpr (std::is_same_v<E, match::ShootoutEnded>) {
                w.key("event").utf8("ShootoutEnded").key("home").text(e.home);
                w.key("away").text(e.away);
            } else if constexpr (std::is_same_v<E, match::TimerChanged>) {
                w.key("event").utf8("TimerChanged").key("ticker").utf8(tickerName(e.ticker));
                w.key("enabled").flag(e.enabled).key("interval");
                if (recorded.intervalFromSpeed)
                    w.utf8("speed");
                else
                    w.number(e.interval);
            } else if constexpr (std::is_same_v<E, match::ReportOpened>) {
                w.key("event").utf8("ReportOpened");
            } else if constexpr (std::is_same_v<E, match::ErrorRaised>) {
                w.key("event").utf8("ErrorRaised").key("message").text(e.message);
                w.key("explanation").text(e.explanation);
            } else {
                static_assert(NotAnEvent<E>, "an event the page's data does not write");
            }
        },
        recorded.event);
    writeChange(w, change);
    w.close('}');
}

/// What the steps written so far told, that the next need not repeat: whether each pace is on
/// and its interval the slider's, the pace of the last tick, and the board as they left it.
struct Told {
    match::Board board;
    std::array<std::pair<bool, bool>, match::TickerCount> paces{};
    std::optional<match::Ticker> ticker;
    /// True for a TimerChanged that changes nothing the page does not work out itself: the
    /// slider's interval read again by a pace on the slider's interval. (A tick of such a
    /// pace reads the slider: the page does so after each.)
    bool unchanged(const RecordedEvent& recorded) {
        const auto* e = std::get_if<match::TimerChanged>(&recorded.event);
        if (!e)
            return false;
        auto& [enabled, fromSpeed] = paces[static_cast<size_t>(e->ticker)];
        const bool same = enabled == e->enabled && fromSpeed && recorded.intervalFromSpeed &&
                          recorded.board.empty();
        enabled = e->enabled;
        fromSpeed = recorded.intervalFromSpeed;
        return same;
    }
};

void writeStep(Writer& w, const Step& step, Told& told) {
    w.open('{');
    // A tick is the step without "operation"; its pace is the last tick's unless it says.
    if (step.operation == Step::PressPlay)
        w.key("operation").utf8("pressPlay");
    if (step.operation == Step::Tick && told.ticker != step.ticker) {
        w.key("ticker").utf8(tickerName(step.ticker));
        told.ticker = step.ticker;
    }
    if (step.minute)
        w.key("minute").number(*step.minute);
    w.key("events").open('[');
    for (const RecordedEvent& e : step.events) {
        if (!told.unchanged(e))
            writeEvent(w, e, told.board);
        applyChange(told.board, e.board);
    }
    w.close(']');
    writeChange(w, step.board);
    applyChange(told.board, step.board);
    // What is said of it: a line as its text, a highlight (said at every speed) as {"h": text}.
    if (!step.said.empty()) {
        w.key("say").open('[');
        for (const frontend::Utterance& u : step.said) {
            if (u.highlight)
                w.open('{').key("h").utf8(u.text).close('}');
            else
                w.utf8(u.text);
        }
        w.close(']');
    }
    if (step.controls) {
        w.key("controls");
        writeControls(w, *step.controls);
    }
    w.close('}');
}

} // namespace

std::string finalLineOf(const frontend::Outcome& r) {
    if (!r.finalScore)
        return "";
    // A score of digits alone needs no isolating; a name, or a score of anything else, does.
    return match::finalLine(*r.finalScore, [&r](std::string_view bytes) {
        const std::string text = webText(bytes, r.encoding);
        const bool digits =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        return digits ? text : isolated(text);
    });
}

std::string pageData(const Recording& r, bool round) {
    Writer w(r.encoding);
    w.open('{');
    w.key("shape").number(3);
    w.key("file").utf8(webText(std::filesystem::path(r.file).filename().string()));
    w.key("layout").utf8(webText(r.format));
    w.key("encoding").utf8(r.encoding == text::TextEncoding::Utf8 ? "UTF-8" : "Windows-1252");
    w.key("round").flag(round);
    w.key("speeds").open('[');
    for (int i = 0; i < match::SpeedCount; ++i) {
        w.open('{').key("name").utf8(match::SpeedNames[i]);
        w.key("ms").number(match::TickIntervals[i]).close('}');
    }
    w.close(']');
    w.key("speed").number(r.speed);
    // The fastest speed at which a page that speaks says every line and waits for each
    // (play/Voice.h); faster, the highlights alone, without waiting.
    w.key("sayAllUpTo").number(play::everythingSaidUpTo());
    w.key("restColour").colour(match::Silver);
    w.key("board");
    writeBoard(w, r.board);
    w.key("controls");
    writeControls(w, r.controls);
    w.key("paces").open('{');
    for (int i = 0; i < match::TickerCount; ++i) {
        const match::TimerState& t = r.timers[size_t(i)];
        w.key(tickerName(static_cast<match::Ticker>(i))).open('{');
        w.key("enabled").flag(t.enabled).key("interval").number(t.interval).close('}');
    }
    w.close('}');
    Told told;
    told.board = r.board;
    for (size_t i = 0; i < told.paces.size(); ++i)
        told.paces[i] = {r.timers[i].enabled, false};
    w.key("steps").open('[');
    for (const Step& step : r.steps)
        writeStep(w, step, told);
    w.close(']');
    w.key("final").utf8(finalLineOf(r));
    w.key("statistics");
    if (r.home.statistics && r.away.statistics) {
        w.open('{').key("names").open('[');
        for (int i = 0; i < match::StatisticCount; ++i)
            w.utf8(match::statisticName(i));
        w.close(']').key("home").open('[');
        for (const std::string& s : *r.home.statistics)
            w.text(s);
        w.close(']').key("away").open('[');
        for (const std::string& s : *r.away.statistics)
            w.text(s);
        w.close(']').close('}');
    } else {
        w.null();
    }
    w.close('}');
    return w.take();
}

} // namespace html
