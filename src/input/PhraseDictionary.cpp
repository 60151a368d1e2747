#include "input/PhraseDictionary.h"

#include "match/MatchState.h"
#include "match/ReportFormat.h"
#include "platform/Application.h"
#include "ui/Unit1.h"

namespace {

// Splits a line's text from its first phrase column at ":" into the list's
// entries. Nothing is trimmed; an empty field leaves its entry empty; fields
// after the twentieth have no entry to go to and are dropped.
void fillList(std::string_view line, TPhraseList& list) {
    if (line.size() < FirstPhraseColumn)
        return;
    std::string_view rest = line.substr(FirstPhraseColumn - 1);
    for (size_t e = 0; e < list.size(); ++e) {
        const size_t colon = rest.find(':');
        list[e] = std::string(rest.substr(0, colon));
        if (colon == std::string_view::npos)
            return;
        rest.remove_prefix(colon + 1);
    }
}
} // namespace

std::string PhraseDictionaryPath(const match::ReportFormat& format) {
    if (Form1->DictionaryPath)
        return *Form1->DictionaryPath;
    if (!format.dictionary.empty())
        return format.dictionary;
    return platform::app().exeDir() + "/userdict.stat";
}

void LoadPhraseDictionary(const match::ReportFormat& format) {
    Form1->ListBox5->loadFromFile(PhraseDictionaryPath(format));
    for (auto& list : MatchState.PhraseLists)
        list.fill(std::string());
    for (int k = 0; k < PhraseListCount; ++k)
        fillList(Form1->ListBox5->line(k), MatchState.PhraseLists[static_cast<size_t>(k)]);
}
