// The main window's "Open File": reading a report and showing its header.
#include "input/OpenReport.h"

#include "input/PhraseDictionary.h"
#include "match/MatchState.h"
#include "match/ReportFormat.h"
#include "match/ReportLayout.h"
#include "platform/Text.h"
#include "ui/Unit1.h"

#include <exception>

using match::cellText;
using match::formatInUse;

void TForm1::SpeedButton1Click() {
    if (!OpenDialog1->execute())
        return;
    SpeedButton3->setEnabled(false);
    // The chosen file is read once: its lines choose the report's format and
    // then become the report. A file that cannot be read counts as classic and
    // fails below, where reading the report fails.
    platform::LineStore chosen;
    std::exception_ptr readFailure;
    try {
        chosen.loadFromFile(OpenDialog1->fileName());
    } catch (...) {
        readFailure = std::current_exception();
    }
    const match::ReportFormat& format = LayoutFormat ? *LayoutFormat
                                        : readFailure
                                            ? match::classicFormat()
                                            : match::chooseFormat(InstalledFormats, chosen);
    // Only once its dictionary has been read does a format replace the one in
    // use, so a failed dictionary leaves the report opened before ready.
    LoadPhraseDictionary(format);
    match::setFormatInUse(format);
    ResetDisplay();
    try {
        if (readFailure)
            std::rethrow_exception(readFailure);
        *ListBox1 = std::move(chosen);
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
    MatchState.LineCursor = static_cast<int32_t>(formatInUse().firstCommentaryLine);
}

void ReadMatchHeader() {
    const match::ReportFormat& format = formatInUse();
    const platform::LineStore& lines = *Form1->ListBox1;
    const std::string home = cellText(lines, format.homeName);
    const std::string away = cellText(lines, format.awayName);
    const std::string homeCode = cellText(lines, format.homeCode);
    const std::string awayCode = cellText(lines, format.awayCode);

    const TPhraseList& footers = MatchState.PhraseLists[FooterPhrases];
    std::string footerPhrase;
    std::string footerText;
    if (!footers[0].empty() && !format.footerLine.isNone()) {
        const std::string_view footerLine = lines.line(format.footerLine.resolve(lines.count()));
        // The earliest entry of the list that the line contains, not the leftmost in the line.
        for (const std::string& phrase : footers) {
            if (phrase.empty())
                break;
            if (platform::contains(footerLine, phrase)) {
                footerPhrase = phrase;
                footerText = match::fieldText(footerLine, format.footerText);
                break;
            }
        }
    }

    MatchState.HomeTeam = homeCode;
    MatchState.AwayTeam = awayCode;
    Form1->Label1->setCaption(home);
    Form1->Label2->setCaption(away);
    Form1->Label12->setCaption(cellText(lines, format.headerHome));
    Form1->Label13->setCaption(cellText(lines, format.headerAway));
    if (!footerPhrase.empty())
        Form1->Label3->setCaption(footerPhrase + " - " + footerText);
    Form1->Label7->setCaption("0");
    Form1->Label8->setCaption("0");
    Form1->Label9->setCaption("0");
    Form1->SpeedButton2->setEnabled(true);
}

void ReadSquads() {
    const match::ReportFormat& format = formatInUse();
    platform::LineStore& lines = *Form1->ListBox1;
    const long long n = lines.count();
    Form1->ListBox3->clear();
    Form1->ListBox4->clear();
    for (int i = 0; i < report::SquadSize; ++i)
        Form1->ListBox3->add(lines.line(format.homeSquad.resolve(n) + i));
    for (int i = 0; i < report::SquadSize; ++i)
        Form1->ListBox4->add(lines.line(format.awaySquad.resolve(n) + i));
}
