// The main window's "Open File": reading a report and showing its header.
#include "input/OpenReport.h"

#include "input/PhraseDictionary.h"
#include "match/MatchState.h"
#include "match/ReportLayout.h"
#include "platform/Text.h"
#include "ui/Unit1.h"

using platform::columns;

namespace {
std::string field(std::string_view line, report::Field f) {
    return std::string(columns(line, f.column, f.length));
}
} // namespace

void TForm1::SpeedButton1Click() {
    if (!OpenDialog1->execute())
        return;
    SpeedButton3->setEnabled(false);
    LoadPhraseDictionary();
    ResetDisplay();
    try {
        ListBox1->loadFromFile(OpenDialog1->fileName());
        ReadMatchHeader();
    } catch (...) {
        // Left enabled over a report that could not be read, "Kick Off" would
        // only fail, and its press would lock "Open File" for the rest of the run.
        SpeedButton2->setEnabled(false);
        throw;
    }
    ReadSquads();
}

void ResetDisplay() {
    for (auto* label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4, Form1->Label5,
                        Form1->Label6, Form1->Label7, Form1->Label8, Form1->Label9})
        label->setCaption(std::string());
    Form1->ListBox1->clear();
    Form1->SpeedButton2->setCaption("Kick Off");
    MatchState.LineCursor = report::FirstCommentaryLine;
}

void ReadMatchHeader() {
    const platform::LineStore& lines = *Form1->ListBox1;
    const long long n = lines.count();
    const std::string home = field(lines.line(n - report::HomeTeamFromEnd), report::TeamName);
    const std::string away = field(lines.line(n - report::AwayTeamFromEnd), report::TeamName);

    const TPhraseList& footers = MatchState.PhraseLists[FooterPhrases];
    std::string footerPhrase;
    std::string footerText;
    if (!footers[0].empty()) {
        const std::string_view footerLine = lines.line(n - report::FooterFromEnd);
        // The earliest entry of the list that the line contains, not the leftmost in the line.
        for (const std::string& phrase : footers) {
            if (phrase.empty())
                break;
            if (platform::contains(footerLine, phrase)) {
                footerPhrase = phrase;
                footerText = field(footerLine, report::FooterText);
                break;
            }
        }
    }

    MatchState.HomeTeam = home;
    MatchState.AwayTeam = away;
    Form1->Label1->setCaption(home);
    Form1->Label2->setCaption(away);
    const std::string_view header = lines.line(report::HeaderLine);
    Form1->Label12->setCaption(field(header, report::HeaderField1));
    Form1->Label13->setCaption(field(header, report::HeaderField2));
    if (!footerPhrase.empty())
        Form1->Label3->setCaption(footerPhrase + " - " + footerText);
    Form1->Label7->setCaption("0");
    Form1->Label8->setCaption("0");
    Form1->Label9->setCaption("0");
    Form1->SpeedButton2->setEnabled(true);
}

void ReadSquads() {
    platform::LineStore& lines = *Form1->ListBox1;
    const long long n = lines.count();
    Form1->ListBox3->clear();
    Form1->ListBox4->clear();
    for (int i = 0; i < report::SquadSize; ++i)
        Form1->ListBox3->add(lines.line(n - report::HomeSquadFromEnd + i));
    for (int i = 0; i < report::SquadSize; ++i)
        Form1->ListBox4->add(lines.line(n - report::AwaySquadFromEnd + i));
}
