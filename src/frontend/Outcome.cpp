// How a replayed match came out, and its one JSON form.
#include "frontend/Outcome.h"

#include "frontend/PlainText.h"
#include "text/Exceptions.h"

namespace frontend {

// The home side alone decides whether there is a score; an away score that is absent becomes empty
// text.
std::optional<Score> Outcome::scoreOfPlay() const {
    if (!home.score)
        return std::nullopt;
    return Score{*home.score, away.score.value_or("")};
}

std::optional<Score> Outcome::shootout() const {
    if (!home.shootout)
        return std::nullopt;
    return Score{*home.shootout, away.shootout.value_or("")};
}

void noteOpened(Outcome& o, const match::Match& m) {
    o.format = m.format().name;
    // The format is kept even for a match that failed, but the names, codes and encoding are not,
    // and opened is left unset, so writeOutcome gives null for both sides.
    if (o.error)
        return;
    o.opened = true;
    o.encoding = m.reportLines().encoding();
    o.home.name = m.board().homeName;
    o.away.name = m.board().awayName;
    o.home.code = m.state().HomeTeam;
    o.away.code = m.state().AwayTeam;
}

// Takes the entries first, so they are kept even when the match failed or has no score of play;
// everything after the check needs both.
void noteEnd(Outcome& o, match::Match& m) {
    o.home.entries = captionLines(m.board().homeEntries);
    o.away.entries = captionLines(m.board().awayEntries);
    if (o.error || !m.scoreOfPlay())
        return;
    o.home.score = m.scoreOfPlay()->first;
    o.away.score = m.scoreOfPlay()->second;
    // In a shoot-out match the board's goals are taken as the shoot-out's score, while the score
    // of play comes from the match itself. Otherwise the shootout fields stay empty and are
    // written as null.
    if (m.shootoutMatch()) {
        o.home.shootout = m.board().homeGoals;
        o.away.shootout = m.board().awayGoals;
    }
    o.finalScore = m.finalScore();
    // Statistics come last, so if working them out throws, the scores and final score set above
    // remain and the outcome carries the error beside them.
    try {
        const match::Statistics statistics = m.statistics();
        o.home.statistics.emplace(statistics.home.begin(), statistics.home.end());
        o.away.statistics.emplace(statistics.away.begin(), statistics.away.end());
    } catch (const std::exception&) {
        // As the window's dispatch does: the error becomes the text of the box it raises.
        o.error = text::currentExceptionText();
    }
}

std::string scoreText(const std::optional<Score>& score, const match::ShownText& shown) {
    return score ? match::scoreText(*score, std::nullopt, shown) : std::string();
}

namespace {

// Keeps absent text apart from empty text: the first is written as null, the second as "". The
// caller must have written the key already.
void optionalText(JsonWriter& json, const std::optional<std::string>& text,
                  const match::ShownText& shown) {
    if (text)
        json.utf8(shown(*text));
    else
        json.null();
}

void writeSide(JsonWriter& json, const OutcomeSide& side, const match::ShownText& shown) {
    json.beginObject().key("name").utf8(shown(side.name));
    json.key("code").utf8(shown(side.code));
    optionalText(json.key("score"), side.score, shown);
    optionalText(json.key("shootout"), side.shootout, shown);
    json.key("entries").beginArray();
    for (const std::string& entry : side.entries)
        json.utf8(shown(entry));
    json.endArray().key("statistics");
    if (side.statistics) {
        json.beginObject();
        // A statistic's position in the list is its index for statisticName, so the list must keep
        // the order the match gave it in.
        for (size_t i = 0; i < side.statistics->size(); ++i)
            json.key(match::statisticName(static_cast<int>(i))).utf8(shown((*side.statistics)[i]));
        json.endObject();
    } else {
        json.null();
    }
    json.endObject();
}

} // namespace

void writeOutcome(JsonWriter& json, const Outcome& o, const match::ShownText& shown) {
    // A file name is bytes too: read as UTF-8 where it is that, byte for byte otherwise.
    json.beginObject().key("file");
    if (text::displayEncoding(o.file) == text::TextEncoding::Utf8)
        json.utf8(o.file);
    else
        json.value(o.file);
    json.key("format").value(o.format);
    json.key("error");
    if (o.error)
        json.value(*o.error);
    else
        json.null();
    // Both sides go through the same code, and each key gets exactly one value, an object or null,
    // so the keys are there even for a report that never opened.
    for (const auto& [name, side] : {std::pair{"home", &o.home}, std::pair{"away", &o.away}}) {
        json.key(name);
        if (o.opened)
            writeSide(json, *side, shown);
        else
            json.null();
    }
    json.key("final");
    if (o.finalScore)
        json.utf8(match::finalLine(*o.finalScore, shown));
    else
        json.null();
    json.endObject();
}

std::string outcomeJson(const Outcome& o, const OutcomeJson& how) {
    const text::TextEncoding encoding = o.encoding;
    // A converter given by the caller wins; otherwise bytes are decoded in the report's own
    // encoding, which the lambda holds by value.
    const match::ShownText shown =
        how.shown ? how.shown : match::ShownText([encoding](std::string_view bytes) {
            return text::decodedText(bytes, encoding);
        });
    JsonWriter json(how.style);
    writeOutcome(json, o, shown);
    return json.text();
}

} // namespace frontend
