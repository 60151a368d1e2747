// Opening a report: its format, its phrase dictionary, its header and its squads.
#include "match/Explain.h"
#include "match/Match.h"
#include "match/ReportLayout.h"
#include "text/Exceptions.h"

#include <exception>
#include <fstream>
#include <new>

namespace match {

namespace {

/// The column at which a dictionary line's phrases begin; columns before it are ignored.
constexpr int FirstPhraseColumn = 19;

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

std::string Match::phraseDictionaryPath(const ReportFormat& format) const {
    if (setup_.dictionary)
        return *setup_.dictionary;
    const std::string_view inProgramFolder = ProgramFolderPrefix;
    if (format.dictionary.rfind(inProgramFolder, 0) == 0)
        return setup_.programFolder + "/" + format.dictionary.substr(inProgramFolder.size());
    if (!format.dictionary.empty())
        return format.dictionary;
    return setup_.programFolder + "/userdict.stat";
}

void Match::LoadPhraseDictionary(const ReportFormat& format) {
    dictionary_.loadFromFile(phraseDictionaryPath(format));
    for (auto& list : state_.PhraseLists)
        list.fill(std::string());
    for (int k = 0; k < PhraseListCount; ++k)
        fillList(dictionary_.line(k), state_.PhraseLists[static_cast<size_t>(k)]);
}

// Reads the format's phrase dictionary, saying what is wrong with it when that fails.
void Match::loadDictionaryOf(const ReportFormat& format) {
    const std::string path = phraseDictionaryPath(format);
    try {
        LoadPhraseDictionary(format);
    } catch (text::EFOpenError& e) {
        e.explain(explainUnreadableDictionary(path, format));
        throw;
    } catch (text::EListError& e) {
        e.explain(explainShortDictionary(path, dictionary_.count()));
        throw;
    } catch (const std::bad_alloc&) {
        text::EOutOfMemory tooLarge;
        tooLarge.explain(explainTooLarge("phrase dictionary", path));
        throw tooLarge;
    }
}

void Match::openReport(const std::string& path) {
    reading([&] { open(path, std::nullopt); });
}

void Match::openReportText(std::string_view text, const std::string& name) {
    reading([&] { open(name, text); });
}

namespace {

/// The first bytes of the file (or the text) a report was read from.
std::string headOf(const std::string& path, std::optional<std::string_view> text) {
    constexpr size_t Head = 4096;
    std::string head;
    if (text) {
        head = std::string(text->substr(0, Head));
    } else if (std::ifstream in{path, std::ios::binary}) {
        head.resize(Head);
        in.read(head.data(), static_cast<std::streamsize>(Head));
        head.resize(static_cast<size_t>(in.gcount()));
    }
    return head;
}

} // namespace

void Match::open(const std::string& path, std::optional<std::string_view> text) {
    controls_.statsEnabled = false;
    // The chosen file is read once: its lines choose the report's format and
    // then become the report. A file that cannot be read counts as classic and
    // fails below, where reading the report fails.
    text::LineStore chosen;
    std::exception_ptr readFailure;
    try {
        if (text)
            chosen.loadFromText(*text);
        else
            chosen.loadFromFile(path);
    } catch (text::EFOpenError& e) {
        e.explain(explainUnreadableReport(path));
        readFailure = std::current_exception();
    } catch (const std::bad_alloc&) {
        text::EOutOfMemory tooLarge;
        tooLarge.explain(explainTooLarge("report", path));
        readFailure = std::make_exception_ptr(tooLarge);
    }
    // A report that begins as one of the formats' but does not end as it does is refused
    // rather than read by the classic layout, which would make nonsense of it.
    const ReportFormat* lookalike =
        setup_.layout || readFailure ? nullptr : cutShortLookalike(setup_.formats, chosen);
    const ReportFormat& format = setup_.layout ? *setup_.layout
                                 : readFailure ? classicFormat()
                                 : lookalike   ? *lookalike
                                               : chooseFormat(setup_.formats, chosen);
    // Only once its dictionary has been read does a format replace the one in
    // use, so a failed dictionary leaves the report opened before ready.
    loadDictionaryOf(format);
    format_ = format;
    reportPath_.clear();
    ResetDisplay();
    const bool footerRead = !state_.PhraseLists[FooterPhrases][0].empty();
    // A NUL that more text follows would leave the report cut short where it stands: told as
    // what it is, before anything is read by a layout.
    const auto nul = readFailure ? std::nullopt : chosen.nulBeforeText();
    if (nul && looksLikeTextBut(headOf(path, text), '\0')) {
        controls_.playEnabled = false;
        text::Exception damaged(nulByteMessage(nul->line, nul->column));
        damaged.explain(explainNulByte(path, nul->line, nul->offset));
        throw damaged;
    }
    if (lookalike) {
        controls_.playEnabled = false;
        text::Exception cutShort(cutShortMessage(chosen.count()));
        cutShort.explain(explainCutShort(path, *lookalike));
        throw cutShort;
    }
    try {
        if (readFailure)
            std::rethrow_exception(readFailure);
        report_ = std::move(chosen);
        reportPath_ = path;
        ReadMatchHeader();
    } catch (text::EListError& e) {
        e.explain(explainOpening(path, text, footerRead));
        controls_.playEnabled = false;
        throw;
    } catch (...) {
        // Left enabled over a report that could not be read, "Kick Off" would
        // only fail, and its press would lock "Open File" for the rest of the run.
        controls_.playEnabled = false;
        throw;
    }
    try {
        ReadSquads();
    } catch (text::EListError& e) {
        e.explain(explainOpening(path, text, footerRead));
        throw;
    }
    tell(ReportOpened{});
}

// Why a report could not be opened: no text at all, a report of a known layout changed or cut
// short, or too short for the layout it was read by.
std::string Match::explainOpening(const std::string& path, std::optional<std::string_view> text,
                                  bool footerRead) const {
    if (looksBinary(headOf(path, text)))
        return explainNotText(path);
    if (!setup_.layout)
        for (const ReportFormat& f : setup_.formats)
            if (f.name != format_.name)
                for (const DetectionRule& rule : f.detection)
                    if (ruleHolds(rule, report_))
                        return explainChangedLayout(path, report_.count(), f);
    return explainShortReport(path, report_.count(), format_, false, footerRead);
}

void Match::ResetDisplay() {
    const std::string headerHome = board_.headerHome, headerAway = board_.headerAway;
    board_ = Board{};
    // The header fields are the report's until another report's replace them.
    board_.headerHome = headerHome;
    board_.headerAway = headerAway;
    report_.clear();
    halfTimeShown_ = false;
    shootoutStarted_ = false;
    controls_.playCaption = "Kick Off";
    waiting_ = false;
    state_.LineCursor = static_cast<int32_t>(format_.firstCommentaryLine);
}

void Match::ReadMatchHeader() {
    const text::LineStore& lines = report_;
    const std::string home = cellText(lines, format_.homeName);
    const std::string away = cellText(lines, format_.awayName);
    const std::string homeCode = cellText(lines, format_.homeCode);
    const std::string awayCode = cellText(lines, format_.awayCode);

    const TPhraseList& footers = state_.PhraseLists[FooterPhrases];
    std::string footerPhrase;
    std::string footerText;
    if (!footers[0].empty() && !format_.footerLine.isNone()) {
        const std::string_view footerLine = lines.line(format_.footerLine.resolve(lines.count()));
        // The earliest entry of the list that the line contains, not the leftmost in the line.
        for (const std::string& phrase : footers) {
            if (phrase.empty())
                break;
            if (text::contains(footerLine, phrase)) {
                footerPhrase = phrase;
                footerText = fieldText(footerLine, format_.footerText);
                break;
            }
        }
    }

    state_.HomeTeam = homeCode;
    state_.AwayTeam = awayCode;
    board_.homeName = home;
    board_.awayName = away;
    board_.headerHome = cellText(lines, format_.headerHome);
    board_.headerAway = cellText(lines, format_.headerAway);
    if (!footerPhrase.empty())
        board_.footer = footerPhrase + " - " + footerText;
    board_.homeGoals = "0";
    board_.awayGoals = "0";
    board_.minute = "0";
    controls_.playEnabled = true;
}

void Match::ReadSquads() {
    const long long n = report_.count();
    homeSquad_.clear();
    awaySquad_.clear();
    for (int i = 0; i < report::SquadSize; ++i)
        homeSquad_.add(report_.line(format_.homeSquad.resolve(n) + i));
    for (int i = 0; i < report::SquadSize; ++i)
        awaySquad_.add(report_.line(format_.awaySquad.resolve(n) + i));
}

} // namespace match
