/*
 * Plays one report line on the main window: text, minute, cards, goals and substitutions, in that
 * order. It relies on LineFlags and PlayerToken having been set for the same line beforehand. The
 * labels also serve as state: Label9 holds the current minute, which is stamped on the entries
 * added to Label5 and Label6. The flashes run inside the call, so a tick lasts as long as they do.
 */
#include "replay/Presentation.h"

#include "match/MatchState.h"
#include "match/ReportFormat.h"
#include "match/ReportLayout.h"
#include "platform/Application.h"
#include "platform/Text.h"
#include "replay/Classifier.h"
#include "ui/Unit1.h"

using platform::columns;

namespace {

std::string_view currentLine() {
    return Form1->ListBox1->line(MatchState.LineCursor);
}

void showHalfTime() {
    Form1->Label4->setCaption("Half time whistle");
    Form1->Label4->repaintNow();
    Form1->Label9->setCaption("45");
    Form1->Label9->repaintNow();
    // Either play timer may be the one running, so both stop. The caption matches that state, and
    // the next click on the button starts the timer again.
    Form1->Timer1->setEnabled(false);
    Form1->Timer2->setEnabled(false);
    Form1->SpeedButton2->setCaption("Continue");
    // The line after the half-time line is passed over: never shown or classified.
    ++MatchState.LineCursor;
}

// The score line is the first later line that holds a "-"; the search ends at
// the report's last line, and without one the score stays as it was.
void takeScore() {
    const platform::LineStore& lines = *Form1->ListBox1;
    for (long long i = MatchState.LineCursor + 1LL; i < lines.count(); ++i) {
        const std::string_view line = lines.line(i);
        const size_t dash = line.find('-');
        if (dash == std::string_view::npos)
            continue;
        // Columns count from 1, so p is the dash's own column. In "Home 2-1 Away" the dash is at
        // offset 6 and p is 7; columns 6 and 8 give "2" and "1".
        const long long p = static_cast<long long>(dash) + 1;
        MatchState.HomeGoals = std::string(columns(line, p - 1, 1));
        Form1->Label7->setCaption(MatchState.HomeGoals);
        MatchState.AwayGoals = std::string(columns(line, p + 1, 1));
        Form1->Label8->setCaption(MatchState.AwayGoals);
        return;
    }
}

// Adds one line to a side's events, such as "J_Smith (37)" when Label9 shows 37.
void appendEntry(platform::Label* events, const std::string& text) {
    events->setCaption(events->caption() + text + " (" + Form1->Label9->caption() + ")\n");
}

void creditScorer() {
    const std::string& token = MatchState.PlayerToken;
    // An empty token must stop here: find("") succeeds on any line, which would credit the whole
    // of both squads.
    if (LineFlags.NoScoreLine || token.empty())
        return;
    const std::pair<platform::LineStore*, platform::Label*> sides[] = {
        {Form1->ListBox3.get(), Form1->Label5}, {Form1->ListBox4.get(), Form1->Label6}};
    // Both squads are searched to the end, and each squad line that holds the token adds an entry.
    for (const auto& [squad, events] : sides)
        for (long long i = 0; i < squad->count(); ++i)
            if (squad->line(i).find(token) != std::string_view::npos)
                appendEntry(events, token);
}

// The last squad line among lines [from, to) that the substitution line names by its key.
void findSubstituted(const platform::LineStore& squad, int from, int to, std::string& name) {
    for (int i = from; i < to; ++i) {
        const std::string_view member = squad.line(i);
        if (platform::contains(currentLine(), columns(member, 1, report::SquadKeyLength)))
            name = SquadName(member);
    }
}

void enterSubstitution() {
    std::string firstElevenName;
    std::string lastFiveName;
    if (!LineFlags.IsSubstitution)
        return;
    // The side code must equal a team's name exactly; otherwise no entry is made.
    const std::string side = match::fieldText(currentLine(), match::formatInUse().sideCode);
    const std::tuple<const std::string&, platform::LineStore*, platform::Label*> sides[] = {
        {MatchState.HomeTeam, Form1->ListBox3.get(), Form1->Label5},
        {MatchState.AwayTeam, Form1->ListBox4.get(), Form1->Label6}};
    // The two names are not cleared between the home and the away test.
    for (const auto& [team, squad, events] : sides) {
        if (side != team)
            continue;
        findSubstituted(*squad, 0, report::FirstElevenSize, firstElevenName);
        findSubstituted(*squad, report::FirstElevenSize, report::SquadSize, lastFiveName);
        // The name from the later squad lines comes first, as in "Jones->Smith (60)". A name that
        // was not found stays empty.
        appendEntry(events, lastFiveName + "->" + firstElevenName);
    }
}

} // namespace

std::string SquadName(std::string_view squadLine) {
    const std::string_view first = squadLine.substr(0, report::SquadNameLength);
    // Without a space find gives npos and all the characters taken are kept; a leading space gives
    // an empty name.
    return std::string(first.substr(0, first.find(' ')));
}

void FlashGoal() {
    platform::Label* commentary = Form1->Label4;
    // 15 rounds of 50 ms red and 50 ms yellow take 1500 ms, and the score changes only after them.
    for (int i = 0; i < 15; ++i) {
        commentary->setColor(clRed);
        commentary->repaintNow();
        platform::Sleep(50);
        commentary->setColor(clYellow);
        commentary->repaintNow();
        platform::Sleep(50);
    }
    commentary->setColor(clSilver);
}

void FlashCard(const QColor& color) {
    platform::Label* commentary = Form1->Label4;
    commentary->setColor(color);
    commentary->repaintNow();
    platform::Sleep(1300);
    commentary->setColor(clSilver);
}

void PresentCurrentLine() {
    Form1->Label4->setCaption(
        std::string(match::fieldText(currentLine(), match::formatInUse().commentaryText)));
    Form1->Label4->repaintNow();
    if (LineFlags.IsHalfTime)
        showHalfTime();
    // The minute is set before goals and substitutions, whose entries read it back from Label9.
    if (LineFlags.IsMinuteLine) {
        Form1->Label9->setCaption(match::fieldText(currentLine(), match::formatInUse().minute));
        Form1->Label9->repaintNow();
    }
    if (LineFlags.IsYellowCard)
        FlashCard(clYellow);
    if (LineFlags.IsRedCard)
        FlashCard(clRed);
    if (LineFlags.IsGoal) {
        FlashGoal();
        if (!LineFlags.NoScoreLine)
            takeScore();
        creditScorer();
    }
    enterSubstitution();
    // The cursor moves last, since the steps above read the line through it; playTick then
    // compares the new value with its stop line.
    ++MatchState.LineCursor;
}
