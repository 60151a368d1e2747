/*
 * Reads, writes and chooses the layouts that say on which lines and columns of a match report each
 * piece of data stands. A format file is split into lines and words, and each line's first word
 * picks an entry in one table of keys, whose function stores the value; faults are thrown inside
 * the parser and leave it as a FormatError with file and line. Loaded formats are then tested
 * against a report by their detection rules, in order, with the built-in classic format as the
 * fallback. Line positions stay symbolic until a report's line count is known, so one format
 * serves reports of different lengths.
 */
#include "match/ReportFormat.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace match {

long long LinePosition::resolve(long long lineCount) const {
    return from == From::End ? lineCount - offset : offset;
}

// Columns count from 1, so {27, 11} takes columns 27 to 37. A line that ends inside the field
// gives the part it has, and one that ends before the field gives an empty text rather than an
// error.
std::string fieldText(std::string_view line, const Field& f) {
    // The column is compared with the line's size before the subtraction below, which keeps substr
    // from throwing on a start past the end.
    if (f.column < 1 || f.length <= 0 || static_cast<size_t>(f.column) > line.size())
        return {};
    std::string_view text =
        line.substr(static_cast<size_t>(f.column) - 1, static_cast<size_t>(f.length));
    // Only spaces at the end go; leading ones stay, and a field of nothing but spaces becomes
    // empty.
    if (f.trimTrailing) {
        const size_t end = text.find_last_not_of(' ');
        text = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
    }
    return std::string(text);
}

// Built on the first call and kept until the program ends, so callers may hold the reference. It
// sets only what it names here; the remaining members keep the defaults of ReportFormat.
const ReportFormat& classicFormat() {
    static const ReportFormat classic = [] {
        const auto end = LinePosition::end;
        ReportFormat f;
        f.name = "classic";
        f.dictionary = std::string(ProgramFolderPrefix) + "userdict.stat";
        f.firstCommentaryLine = 28;
        f.headerHome = {LinePosition::start(4), {27, 11}};
        f.headerAway = {LinePosition::start(4), {43, 11}};
        f.regularEndLine = end(84);
        f.footerLine = end(78);
        f.footerText = {24, 25};
        // This layout has no separate team code: name and code are read from the same cell, so the
        // side code of a substitution line is compared with the full cell text.
        f.homeName = f.homeCode = {end(40), {21, 25}};
        f.awayName = f.awayCode = {end(20), {21, 25}};
        // The squad starts on the line right after the home name at N-40, and its lines are read
        // downwards from here.
        f.homeSquad = end(39);
        f.awaySquad = end(18);
        // Distances from the report's end in Statistic order, the order of StatisticKeys; they are
        // not sorted, because the report lists its rows in another order.
        const long long rows[StatisticCount] = {54, 55, 52, 48, 50, 51};
        for (int s = 0; s < StatisticCount; ++s) {
            f.homeStatistics[s] = {end(rows[s]), {33, 2}};
            f.awayStatistics[s] = {end(rows[s]), {51, 2}};
        }
        f.shootoutStopBefore = 7;
        return f;
    }();
    return classic;
}

std::string FormatError::text() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

namespace {

// The statistics' keys after "home-" and "away-", in Statistic order.
constexpr const char* StatisticKeys[StatisticCount] = {
    "shots-on-target", "shots-off-target", "corners", "fouls", "yellow-cards", "red-cards"};

// A fault in the line being read; the parser adds the file and line.
struct Bad {
    // The finished message without its place; parseReportFormat catches it and supplies file name
    // and line number.
    std::string message;
};
// A key followed by the wrong number or kind of words: the message shows how it is written.
struct Usage {};

// A value as it stands in a message: quoted, and cut short when long.
std::string shown(std::string_view token) {
    constexpr size_t Longest = 40;
    return "'" + std::string(token.substr(0, Longest)) + (token.size() > Longest ? "...'" : "'");
}

// Words separated by spaces or tabs; "..." is one word that may hold spaces;
// "#" at the start of a word begins a comment that runs to the end of the line.
std::vector<std::string> words(std::string_view line) {
    // The words are copies, so they outlive the line. Quotes are removed and nothing is escaped,
    // which means a quoted text can't hold a quote itself; "" gives an empty word, which the keys
    // that need a text refuse on their own.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line[i] == '#') {
            // Reached only where a word would begin, so a "#" inside an unquoted word, as in a#b,
            // stays part of it.
            break;
        } else if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                throw Bad{"a quoted text has no closing \""};
            // A "#" may follow the closing quote directly and starts a comment; any other
            // character would run two words together and is refused.
            if (close + 1 < line.size() &&
                std::string_view(" \t#").find(line[close + 1]) == std::string_view::npos)
                throw Bad{"a space must follow a quoted text"};
            out.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // Without a later space or tab the search gives npos, which min turns into the end of
            // the line.
            const size_t stop = std::min(line.find_first_of(" \t", i), line.size());
            const std::string_view word = line.substr(i, stop - i);
            if (word.find('"') != std::string_view::npos)
                throw Bad{"a quote inside the word " + shown(word)};
            out.emplace_back(word);
            i = stop;
        }
    }
    return out;
}

// Reads all of the text as a plain decimal number of at least `least`. The type sets the upper
// limit: 9999999999 is too large as an int but fits a long long.
template <typename T> T number(std::string_view text, T least) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a minus sign and stops quietly at the first character it can't use, so
    // signs and leftovers such as the x in 12x are refused here. This test comes before the range
    // test, so an overlong number with leftovers is called bad, not too large.
    if (text.empty() || text[0] == '-' || text[0] == '+' || end != text.data() + text.size() ||
        ec == std::errc::invalid_argument)
        throw Bad{"bad number " + shown(text)};
    if (ec == std::errc::result_out_of_range)
        throw Bad{"number " + shown(text) + " is too large"};
    if (value < least)
        throw Bad{"number " + shown(text) + " is below " + std::to_string(least)};
    return value;
}

// Accepts 12 for a line from the start, N-12 for one from the end and, where allowed, none, which
// becomes a default LinePosition.
LinePosition linePosition(std::string_view text, bool noneAllowed) {
    if (text == "none") {
        if (!noneAllowed)
            throw Bad{"none is not allowed here: a line is needed"};
        return {};
    }
    // This must come before the digit test below, which would refuse the N. N-0 would resolve to
    // the line count itself, one past the last line.
    if (text.starts_with("N-")) {
        const long long k = number<long long>(text.substr(2), 0);
        if (k == 0)
            throw Bad{"line N-0 lies past the end: the last line is N-1"};
        return LinePosition::end(k);
    }
    // Only the first character is tested, to give a message that explains how lines are written;
    // number() checks the rest.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        throw Bad{"bad line " + shown(text) + ": write a line number from 0, or N-k" +
                  (noneAllowed ? ", or none" : "")};
    return LinePosition::start(number<long long>(text, 0));
}

// FIRST-LAST [trim], from word i on, up to the end of the words.
Field field(const std::vector<std::string>& w, size_t i) {
    // Word i must exist, as it is read unchecked; cell() and setField() test the word count first.
    const std::string_view text = w[i];
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        throw Bad{"bad field " + shown(text) + ": write FIRST-LAST, e.g. 21-45"};
    const int first = number<int>(text.substr(0, dash), 0);
    const int last = number<int>(text.substr(dash + 1), 0);
    // Tested before the order of the two columns, so 0-0 is reported for its start. It also keeps
    // the length below within int, since first is at least 1 by then.
    if (first == 0)
        throw Bad{"field " + shown(text) + " starts at column 0: columns count from 1"};
    if (last < first)
        throw Bad{"field " + shown(text) + " has length 0: its last column comes before its first"};
    // Both columns are included: 21-45 becomes column 21 with length 45 - 21 + 1 = 25.
    Field f{first, last - first + 1, false};
    if (i + 1 < w.size()) {
        // The only word that may follow the columns is trim, and it must be the last one.
        if (w[i + 1] != "trim" || i + 2 < w.size())
            throw Usage{};
        f.trimTrailing = true;
    }
    return f;
}

// Here none stands for the whole cell and takes no columns, so it is accepted only as the single
// word after the key. Everywhere else it is a usage fault, and linePosition() never sees it from
// here; noneAllowed then only alters its message.
Cell cell(const std::vector<std::string>& w, bool noneAllowed) {
    if (w.size() == 2 && w[1] == "none" && noneAllowed)
        return {};
    if (w.size() < 3 || w[1] == "none")
        throw Usage{};
    return {linePosition(w[1], noneAllowed), field(w, 2)};
}

// One of two words after the key: false for the first, true for the second.
bool either(const std::vector<std::string>& w, const char* no, const char* yes) {
    // Both spellings are checked, so a typing error is reported instead of counting as the first
    // choice.
    if (w.size() != 2 || (w[1] != no && w[1] != yes))
        throw Usage{};
    return w[1] == yes;
}

// Exactly one value after the key.
const std::string& single(const std::vector<std::string>& w) {
    if (w.size() != 2)
        throw Usage{};
    return w[1];
}

// The keys: how each is written and where its value goes. A key that is not
// required keeps the built-in classic value when left out.
struct Key {
    // The first word of a line, matched exactly and with regard to case.
    std::string name;
    // What follows the name in a message, so it must describe what apply accepts.
    std::string usage;
    bool required;
    bool repeats;
    // Gets all words of the line, the key itself as w[0], and stores the value in f; it reports
    // faults by throwing Bad or Usage.
    std::function<void(const std::vector<std::string>& w, ReportFormat& f)> apply;
};

// The member is a template argument, so each use in the table is an ordinary function that needs
// no capture.
template <Cell ReportFormat::*member, bool NoneAllowed>
void setCell(const std::vector<std::string>& w, ReportFormat& f) {
    f.*member = cell(w, NoneAllowed);
}
template <LinePosition ReportFormat::*member>
void setLine(const std::vector<std::string>& w, ReportFormat& f) {
    f.*member = linePosition(single(w), false);
}
template <Field ReportFormat::*member>
void setField(const std::vector<std::string>& w, ReportFormat& f) {
    // field() reads its first word unchecked, so a key without a value has to be caught here.
    if (w.size() < 2)
        throw Usage{};
    f.*member = field(w, 1);
}
template <long long ReportFormat::*member>
void setCount(const std::vector<std::string>& w, ReportFormat& f) {
    f.*member = number<long long>(single(w), 0);
}

// Adding a key takes an entry here and a matching line in formatFileText(), or the setting is lost
// when a format is written out.
std::vector<Key> makeKeys() {
    const std::string cellOrNone = "LINE FIRST-LAST [trim] | none";
    const std::string cellUsage = "LINE FIRST-LAST [trim]";
    std::vector<Key> keys = {
        {"name", "NAME", true, false,
         [](const auto& w, ReportFormat& f) {
             f.name = single(w);
             if (f.name.empty())
                 throw Bad{"the format's name is empty"};
         }},
        {"dictionary", "FILE", true, false,
         [](const auto& w, ReportFormat& f) {
             // A missing or empty file name gets its own message; too many words fall through to
             // single() and its usage message.
             if (w.size() == 1 || (w.size() == 2 && w[1].empty()))
                 throw Bad{"missing dictionary name"};
             f.dictionary = single(w);
         }},
        {"detect", "LINE \"TEXT\"", false, true,
         [](const auto& w, ReportFormat& f) {
             if (w.size() != 3)
                 throw Usage{};
             if (w[2].empty())
                 throw Bad{"the text to detect is empty"};
             // Rules add up over repeated lines, and formatMatches() demands all of them.
             f.detection.push_back({linePosition(w[1], false), w[2]});
         }},
        {"first-commentary-line", "LINE-NUMBER", true, false,
         setCount<&ReportFormat::firstCommentaryLine>},
        {"header-home", cellOrNone, true, false, setCell<&ReportFormat::headerHome, true>},
        {"header-away", cellOrNone, true, false, setCell<&ReportFormat::headerAway, true>},
        {"regular-end-line", "LINE", true, false, setLine<&ReportFormat::regularEndLine>},
        {"footer", cellOrNone, true, false,
         [](const auto& w, ReportFormat& f) {
             const Cell c = cell(w, true);
             // One key fills two members. For none, the default cell leaves footerLine as none,
             // which ReadMatchHeader() tests before it looks for a footer.
             f.footerLine = c.line;
             f.footerText = c.field;
         }},
        {"home-name", cellUsage, true, false, setCell<&ReportFormat::homeName, false>},
        {"away-name", cellUsage, true, false, setCell<&ReportFormat::awayName, false>},
        {"home-code", cellUsage, true, false, setCell<&ReportFormat::homeCode, false>},
        {"away-code", cellUsage, true, false, setCell<&ReportFormat::awayCode, false>},
        {"home-squad", "LINE", true, false, setLine<&ReportFormat::homeSquad>},
        {"away-squad", "LINE", true, false, setLine<&ReportFormat::awaySquad>},
        {"shootout-stop-before", "LINES", true, false, setCount<&ReportFormat::shootoutStopBefore>},
        {"commentary-text", "FIRST-LAST [trim]", false, false,
         setField<&ReportFormat::commentaryText>},
        {"minute", "FIRST-LAST [trim]", false, false, setField<&ReportFormat::minute>},
        {"side-code", "FIRST-LAST [trim]", false, false, setField<&ReportFormat::sideCode>},
        {"shootout-score-columns", "HOME-COLUMN AWAY-COLUMN", false, false,
         [](const auto& w, ReportFormat& f) {
             if (w.size() != 3)
                 throw Usage{};
             // Columns count from 1, hence the lower limit.
             f.shootoutHomeScoreColumn = number<int>(w[1], 1);
             f.shootoutAwayScoreColumn = number<int>(w[2], 1);
         }},
        {"shootout-score", "columns | dash", false, false,
         [](const auto& w, ReportFormat& f) {
             f.shootoutScore = either(w, "columns", "dash")
                                   ? ReportFormat::ShootoutScore::AroundDash
                                   : ReportFormat::ShootoutScore::Columns;
         }},
        {"stoppage-minutes", "no | yes", false, false,
         [](const auto& w, ReportFormat& f) { f.stoppageMinutes = either(w, "no", "yes"); }},
        {"spare-lines-whole", "no | yes", false, false,
         [](const auto& w, ReportFormat& f) { f.spareLinesWhole = either(w, "no", "yes"); }},
        {"substitutions-by", "keys | names", false, false,
         [](const auto& w, ReportFormat& f) {
             f.substitutionsByName = either(w, "keys", "names");
         }},
        {"trim-statistics", "no | yes", false, false,
         [](const auto& w, ReportFormat& f) { f.trimStatistics = either(w, "no", "yes"); }},
        {"cards-from", "table | commentary", false, false,
         [](const auto& w, ReportFormat& f) {
             f.cards = either(w, "table", "commentary") ? ReportFormat::Cards::Commentary
                                                        : ReportFormat::Cards::Table;
         }},
    };
    // Each statistic gets a home and an away key. The index is captured by value, because the
    // functions run long after this loop has ended.
    for (int s = 0; s < StatisticCount; ++s) {
        keys.push_back(
            {std::string("home-") + StatisticKeys[s], cellOrNone, true, false,
             [s](const auto& w, ReportFormat& f) { f.homeStatistics[s] = cell(w, true); }});
        keys.push_back(
            {std::string("away-") + StatisticKeys[s], cellOrNone, true, false,
             [s](const auto& w, ReportFormat& f) { f.awayStatistics[s] = cell(w, true); }});
    }
    return keys;
}

// The table is built once and then never changes, so the parser can keep pointers into it and use
// an entry's index for its own records.
const std::vector<Key>& keys() {
    static const std::vector<Key> all = makeKeys();
    return all;
}

// The text's lines: they end at CR, at LF or at CR LF.
std::vector<std::string_view> textLines(std::string_view text) {
    // The views point into the text, which must outlive them. Empty lines are kept so that line
    // numbers in messages agree with the file, but a line end at the very end of the text adds no
    // further line.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        // CR LF is skipped as one line end; a lone CR or LF takes one character. At the end of the
        // text the comparison finds nothing, and the step of 1 ends the loop.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

} // namespace

// Stops at the first fault, so the result is either a complete format or one error. The file name
// serves only for messages; nothing is read from disk here.
std::variant<ReportFormat, FormatError> parseReportFormat(std::string_view text,
                                                          const std::string& fileName) {
    ReportFormat f;
    // Runs parallel to keys(); 0 means not given, which works because line numbers start at 1.
    std::vector<int> seenOn(keys().size(), 0); // the line each key was given on
    const std::vector<std::string_view> lines = textLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNumber = static_cast<int>(std::min<size_t>(n + 1, INT32_MAX));
        // Declared outside the try block because the handler for Usage needs it. Usage is thrown
        // only from apply, by which time the key has been found.
        const Key* key = nullptr;
        try {
            const std::vector<std::string> w = words(lines[n]);
            // Blank lines and lines holding only a comment.
            if (w.empty())
                continue;
            const auto found = std::find_if(keys().begin(), keys().end(),
                                            [&](const Key& k) { return k.name == w[0]; });
            if (found == keys().end())
                throw Bad{"unknown key " + shown(w[0])};
            key = &*found;
            int& seen = seenOn[static_cast<size_t>(found - keys().begin())];
            if (seen && !key->repeats)
                throw Bad{"'" + key->name + "' is given twice (first on line " +
                          std::to_string(seen) + ")"};
            seen = lineNumber;
            key->apply(w, f);
        } catch (const Bad& bad) {
            return FormatError{fileName, lineNumber, bad.message};
        } catch (const Usage&) {
            return FormatError{fileName, lineNumber,
                               "write '" + key->name + " " + key->usage + "'"};
        }
    }
    for (size_t k = 0; k < keys().size(); ++k) {
        if (keys()[k].required && !seenOn[k]) {
            const Key& key = keys()[k];
            const std::string what =
                key.name == "dictionary" ? "missing dictionary name: " : "missing key: ";
            return FormatError{fileName, 0, what + "write '" + key.name + " " + key.usage + "'"};
        }
    }
    return f;
}

// Parses the file and then settles where its dictionary lies, which parseReportFormat() can't do,
// as it takes the file name only as a label.
std::variant<ReportFormat, FormatError> loadReportFormat(const std::string& path) {
    std::error_code ec;
    std::ifstream in;
    // A path that is no regular file, such as a folder, is never opened; the error code overload
    // keeps a failed query from throwing.
    if (fs::is_regular_file(path, ec))
        in.open(path, std::ios::binary);
    std::ostringstream text;
    // Inserting a stream buffer that yields no characters sets the fail state of `text`. That
    // catches the stream left unopened above, and it also makes an empty file count as unreadable.
    if (!in || !(text << in.rdbuf()) || in.bad())
        return FormatError{path, 0, "cannot be read"};
    auto result = parseReportFormat(text.view(), path);
    if (auto* f = std::get_if<ReportFormat>(&result)) {
        f->sourcePath = path;
        // The prefix is kept as written, because Match::phraseDictionaryPath() recognises it and
        // puts the program's folder in its place.
        if (f->dictionary.rfind(ProgramFolderPrefix, 0) == 0)
            return result; // found in the program's folder when it is read
        // A relative name counts from the format file's folder, not the working directory: d.stat
        // named in formats/a.format becomes formats/d.stat, made absolute. An absolute name
        // replaces the folder.
        const fs::path dictionary = fs::absolute(fs::path(path).parent_path() / f->dictionary, ec);
        // Removes parts such as ".." and also works when the file doesn't exist, so a missing
        // dictionary shows up only when it is read. If tidying fails, the plain absolute path is
        // used.
        const fs::path tidy = fs::weakly_canonical(dictionary, ec);
        f->dictionary = (ec ? dictionary : tidy).string();
    }
    return result;
}

namespace {
// The reverse of linePosition(): an offset of 84 from the end is written as N-84.
std::string positionText(const LinePosition& p) {
    if (p.isNone())
        return "none";
    return (p.from == LinePosition::From::End ? "N-" : "") + std::to_string(p.offset);
}
std::string columnsText(const Field& f) {
    // The reverse of field(): column 21 with length 25 gives 21-45, as the last column is
    // included.
    return std::to_string(f.column) + "-" + std::to_string(f.column + f.length - 1) +
           (f.trimTrailing ? " trim" : "");
}
std::string cellText(const Cell& c) {
    return c.line.isNone() ? "none" : positionText(c.line) + " " + columnsText(c.field);
}
} // namespace

// Writes the format in the syntax parseReportFormat() reads, optional keys included, so the text
// doesn't depend on defaults. The dictionary appears as the format holds it, which after
// loadReportFormat() can be an absolute path; sourcePath is not written.
std::string formatFileText(const ReportFormat& f) {
    std::ostringstream out;
    out << "name \"" << f.name << "\"\n"
        << "dictionary \"" << f.dictionary << "\"\n";
    // Texts are quoted because they may hold spaces or a "#", which would otherwise split them or
    // start a comment.
    for (const DetectionRule& rule : f.detection)
        out << "detect " << positionText(rule.line) << " \"" << rule.text << "\"\n";
    out << "first-commentary-line " << f.firstCommentaryLine << "\n"
        << "header-home " << cellText(f.headerHome) << "\n"
        << "header-away " << cellText(f.headerAway) << "\n"
        << "regular-end-line " << positionText(f.regularEndLine) << "\n"
        << "footer " << cellText({f.footerLine, f.footerText}) << "\n"
        << "home-name " << cellText(f.homeName) << "\n"
        << "away-name " << cellText(f.awayName) << "\n"
        << "home-code " << cellText(f.homeCode) << "\n"
        << "away-code " << cellText(f.awayCode) << "\n"
        << "home-squad " << positionText(f.homeSquad) << "\n"
        << "away-squad " << positionText(f.awaySquad) << "\n";
    for (int s = 0; s < StatisticCount; ++s)
        out << "home-" << StatisticKeys[s] << " " << cellText(f.homeStatistics[s]) << "\n"
            << "away-" << StatisticKeys[s] << " " << cellText(f.awayStatistics[s]) << "\n";
    out << "shootout-stop-before " << f.shootoutStopBefore << "\n"
        << "commentary-text " << columnsText(f.commentaryText) << "\n"
        << "minute " << columnsText(f.minute) << "\n"
        << "side-code " << columnsText(f.sideCode) << "\n"
        << "shootout-score-columns " << f.shootoutHomeScoreColumn << " "
        << f.shootoutAwayScoreColumn << "\n"
        << "shootout-score "
        << (f.shootoutScore == ReportFormat::ShootoutScore::AroundDash ? "dash" : "columns") << "\n"
        << "stoppage-minutes " << (f.stoppageMinutes ? "yes" : "no") << "\n"
        << "spare-lines-whole " << (f.spareLinesWhole ? "yes" : "no") << "\n"
        << "substitutions-by " << (f.substitutionsByName ? "names" : "keys") << "\n"
        << "trim-statistics " << (f.trimStatistics ? "yes" : "no") << "\n"
        << "cards-from " << (f.cards == ReportFormat::Cards::Commentary ? "commentary" : "table")
        << "\n";
    return out.str();
}

bool ruleHolds(const DetectionRule& rule, const text::LineStore& lines) {
    // An empty text would be found in every line, so such a rule counts as not holding.
    if (rule.line.isNone() || rule.text.empty())
        return false;
    const long long i = rule.line.resolve(lines.count());
    // The range is tested before the line is read: N-78 in a report of 50 lines resolves to -28,
    // which makes the rule fail instead of raising an error. The text may stand anywhere in the
    // line.
    return i >= 0 && i < lines.count() && lines.line(i).find(rule.text) != std::string_view::npos;
}

// All rules must hold. A format without rules matches no report, since otherwise it would match
// every one and hide the formats after it.
bool formatMatches(const ReportFormat& format, const text::LineStore& lines) {
    for (const DetectionRule& rule : format.detection)
        if (!ruleHolds(rule, lines))
            return false;
    return !format.detection.empty();
}

// The order of the result matters, because chooseFormat() takes the first match: folders come in
// the order given, and files in sorted order within each.
std::vector<ReportFormat> loadInstalledFormats(const std::vector<std::string>& folders,
                                               std::ostream& err) {
    std::vector<ReportFormat> formats;
    for (const std::string& folder : folders) {
        std::error_code ec;
        std::vector<fs::path> files;
        // A folder that can't be read sets ec and simply adds no formats; an error midway ends the
        // listing but keeps the files found so far.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".format")
                files.push_back(it->path());
        // Directory iteration has no set order, so without sorting the chosen format could differ
        // between machines.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            auto result = loadReportFormat(file.string());
            // One faulty file costs only itself: its error goes to err and the others still load.
            if (auto* f = std::get_if<ReportFormat>(&result))
                formats.push_back(std::move(*f));
            else
                err << "corvane: format skipped: " << std::get<FormatError>(result).text() << "\n";
        }
    }
    return formats;
}

// Finds a format whose rules counted from the start all hold while one counted from the end fails,
// as in a report that lost its last lines. The pointer leads into `formats` and is null when there
// is no such format.
const ReportFormat* cutShortLookalike(const std::vector<ReportFormat>& formats,
                                      const text::LineStore& lines) {
    // A full match by any format comes first, so a report that one format accepts is never refused
    // for resembling another.
    for (const ReportFormat& f : formats)
        if (formatMatches(f, lines))
            return nullptr;
    for (const ReportFormat& f : formats) {
        bool fromStart = false, startHolds = true, endHolds = true;
        for (const DetectionRule& rule : f.detection) {
            const bool holds = ruleHolds(rule, lines);
            if (rule.line.from == LinePosition::From::Start) {
                fromStart = true;
                startHolds = startHolds && holds;
            } else {
                endHolds = endHolds && holds;
            }
        }
        // fromStart is needed because startHolds begins as true: a format with only end rules
        // would otherwise fit nearly any report.
        if (fromStart && startHolds && !endHolds)
            return &f;
    }
    return nullptr;
}

// The result refers to an element of `formats` or to the classic format, so the list must outlive
// its use.
const ReportFormat& chooseFormat(const std::vector<ReportFormat>& formats,
                                 const text::LineStore& lines) {
    for (const ReportFormat& f : formats)
        if (formatMatches(f, lines))
            return f;
    return classicFormat();
}

// An absent cell gives an empty text without touching the report. Otherwise the resolved line
// number goes to LineStore::line() without the range test that ruleHolds() makes.
std::string cellText(const text::LineStore& lines, const Cell& cell) {
    if (cell.line.isNone())
        return std::string();
    return fieldText(lines.line(cell.line.resolve(lines.count())), cell.field);
}

} // namespace match
