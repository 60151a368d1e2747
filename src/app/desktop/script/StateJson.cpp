/*
 * Writes the windows and their match as one JSON object, in a fixed order of keys. The values are
 * read from the live controls and from the match the main window holds, and nothing is changed or
 * cached. Each helper adds its own key and value to the writer it is given, so the helpers must
 * run inside the object that writeState opens. The long lists are added only on request.
 */
#include "app/desktop/script/StateJson.h"

#include "frontend/Colours.h"
#include "frontend/Json.h"
#include "match/Match.h"
#include "platform/Timer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

// Goes through match::Colour so that the shared colourText does the formatting; the alpha of the
// QColor is dropped.
std::string colorText(const QColor& c) {
    return colourText(match::Colour{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                                    static_cast<uint8_t>(c.blue())});
}

namespace {

// Adds a key with a nested object, so an object must already be open in the writer; writeTimer
// works the same way.
void writeButton(JsonWriter& json, const char* name, const platform::SpeedButton* b) {
    json.key(name)
        .beginObject()
        .key("caption")
        .value(b->caption())
        .key("enabled")
        .value(b->isEnabled())
        .endObject();
}

void writeTimer(JsonWriter& json, const char* name, const platform::Timer& t) {
    json.key(name)
        .beginObject()
        .key("enabled")
        .value(t.enabled())
        .key("interval")
        .value(t.interval())
        .endObject();
}

void writeForm1(JsonWriter& json, const TForm1& f, const match::Match& m) {
    json.key("Form1").beginObject().key("visible").value(f.isVisible());
    // The labels are found by their object names, "Label1" to "Label14". Each must exist in the
    // form under that name, since the result is used without a test for null.
    for (int n = 1; n <= 14; ++n) {
        const std::string name = "Label" + std::to_string(n);
        json.key(name).value(
            f.findChild<platform::Label*>(QString::fromStdString(name))->caption());
    }
    // The colour gets a flat key of its own, because "Label4" already holds the caption as a plain
    // string.
    json.key("Label4.color").value(colorText(f.Label4->color()));
    writeButton(json, "SpeedButton1", f.SpeedButton1);
    writeButton(json, "SpeedButton2", f.SpeedButton2);
    writeButton(json, "SpeedButton3", f.SpeedButton3);
    writeButton(json, "SpeedButton4", f.SpeedButton4);
    json.key("TrackBar1").beginObject().key("position").value(f.TrackBar1->position());
    json.key("hint").value(f.TrackBar1->hint()).endObject();
    writeTimer(json, "Timer1", *f.Timer1);
    writeTimer(json, "Timer2", *f.Timer2);
    writeTimer(json, "Timer3", *f.Timer3);
    // These two values come from the match and not from a control, though they are written inside
    // the "Form1" object.
    json.key("ShootoutMatch").value(m.shootoutMatch());
    json.key("ShootoutStartLine").value(m.shootoutStartLine());
    json.endObject();
}

void writeForm2(JsonWriter& json, const TForm2& f) {
    json.key("Form2").beginObject().key("visible").value(f.isVisible());
    // label() is asked with numbers from 1 to 16, the same numbers that go into the keys.
    for (int n = 1; n <= 16; ++n)
        json.key("Label" + std::to_string(n)).value(f.label(n)->caption());
    json.endObject();
}

void writeMatchState(JsonWriter& json, const MatchState& m) {
    json.key("MatchState").beginObject();
    json.key("HomeTeam").value(m.HomeTeam).key("AwayTeam").value(m.AwayTeam);
    json.key("PlayerToken").value(m.PlayerToken);
    json.key("HomeGoals").value(m.HomeGoals).key("AwayGoals").value(m.AwayGoals);
    json.key("LineCursor").value(m.LineCursor).key("TickInterval").value(m.TickInterval);
    json.key("ShootoutCursor").value(m.ShootoutCursor);
    json.endObject();
}

void writeLineFlags(JsonWriter& json, const LineFlags& l) {
    json.key("LineFlags").beginObject();
    json.key("IsMinuteLine").value(l.IsMinuteLine).key("IsHalfTime").value(l.IsHalfTime);
    json.key("IsSubstitution").value(l.IsSubstitution).key("IsGoal").value(l.IsGoal);
    json.key("NoScoreLine").value(l.NoScoreLine).key("IsYellowCard").value(l.IsYellowCard);
    json.key("IsRedCard").value(l.IsRedCard);
    json.endObject();
}

// Writes each phrase list as an array under its own name, then the five line stores as arrays
// "ListBox1" to "ListBox5". Empty lists still appear, as empty arrays.
void writeStores(JsonWriter& json, const match::Match& m) {
    json.key("PhraseLists").beginObject();
    for (int k = 0; k < PhraseListCount; ++k) {
        json.key(phraseListName(k)).beginArray();
        for (const std::string& entry : m.state().PhraseLists[static_cast<size_t>(k)])
            json.value(entry);
        json.endArray();
    }
    json.endObject();
    // The order here decides the keys: the report is "ListBox1", the team names "ListBox2", the
    // home and away squads "ListBox3" and "ListBox4", and the dictionary "ListBox5". Moving an
    // entry would change what a reader of the trace finds under a key.
    const text::LineStore* stores[] = {&m.reportLines(), &m.teamNames(),
                                       &m.squad(match::Side::Home), &m.squad(match::Side::Away),
                                       &m.dictionaryLines()};
    for (int i = 0; i < 5; ++i) {
        json.key("ListBox" + std::to_string(i + 1)).beginArray();
        for (long long k = 0; k < stores[i]->count(); ++k)
            json.value(stores[i]->line(k));
        json.endArray();
    }
}

} // namespace

// Writes one complete value, so the caller must have placed a key such as "state" just before. The
// match is fetched from the form on each call, since a start afresh replaces it.
void writeState(JsonWriter& json, const TForm1& f1, const TForm2& f2, bool withStores) {
    const match::Match& m = f1.match();
    json.beginObject();
    writeForm1(json, f1, m);
    writeForm2(json, f2);
    writeMatchState(json, m.state());
    writeLineFlags(json, m.lineFlags());
    json.key("RegularEndFound").value(m.regularEndFound());
    if (withStores)
        writeStores(json, m);
    json.endObject();
}
