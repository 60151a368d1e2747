/*
 * Builds reports and phrase dictionaries as text, drives a match through them, and turns its state
 * and events back into text that a test can compare. The usual path is a built text written into a
 * TempDir, its path given to expectOpens or expectOpeningFails, then ticks whose events TestMatch
 * gathers and describe words. Reports are laid out by line position, some counted from the start
 * and some from the end, so a line added or dropped in a builder moves whatever is counted across
 * it. fieldsOf and differences do for a match's whole state what describe does for one event.
 */
#include "MatchSupport.h"

#include "match/ReportFormat.h"
#include "play/PlayThrough.h"
#include "text/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <variant>

namespace support {

TempDir::TempDir() {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place with the name it picked, so it needs a writable
    // buffer, which afterwards holds the folder's real path.
    std::string buffer = pattern;
    if (!::mkdtemp(buffer.data()))
        throw std::runtime_error("cannot make a temporary folder");
    dir_ = buffer;
}

// The error_code overload reports a failed removal through `ec` instead of throwing, since an
// exception leaving a destructor would end the test program.
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string TempDir::path(const std::string& name) const {
    return dir_ + "/" + name;
}

// Binary mode keeps line ends such as "\r\n" byte for byte on every platform. The stream closes as
// the method returns, so the caller gets the path of a finished file; an earlier file of that name
// is replaced.
std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    const std::string p = path(name);
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, just as an empty
// file does.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Line k holds phrase list k, because dictionaryWith uses the PhraseList value as a line index:
// keep the order in step with that enumeration. Each name is padded to 18 characters and its
// phrases follow; the "Spare" line needs its trailing spaces, or a phrase put there would start
// too far left.
const char* const TestDictionary = "GoalPhrases       GOAL!\n"
                                   "Substitutions     Substitution:\n"
                                   "HalfTime          Half time\n"
                                   "Spare             \n"
                                   "Minute            Min.\n"
                                   "RegularEnd        Match over\n"
                                   "FullTimeCaption   Full time!\n"
                                   "ShootoutStart     PENALTIES\n"
                                   "ShootoutEnd       wins on penalties\n"
                                   "Footer            Venue\n"
                                   "YellowCards       booked\n"
                                   "RedCards          sent off\n";

std::string dictionaryWith(std::initializer_list<std::pair<PhraseList, std::string>> changes) {
    std::vector<std::string> lines;
    std::istringstream in(TestDictionary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The first 18 characters, the padded name, stay and the rest is replaced. If a list is named
    // twice, the last change wins.
    for (const auto& [list, text] : changes)
        lines[static_cast<size_t>(list)] = lines[static_cast<size_t>(list)].substr(0, 18) + text;
    std::string dictionary;
    for (const std::string& line : lines)
        dictionary += line + "\n";
    return dictionary;
}

std::vector<std::string> TestReport::defaultSquad(char first, const std::string& word) {
    std::vector<std::string> squad;
    for (int i = 0; i < 16; ++i) {
        char name[32];
        // The letter and the number advance together: 'A' with "Home" gives "A_Home01", "B_Home02"
        // and so on to "P_Home16".
        std::snprintf(name, sizeof name, "%c_%s%02d", first + i, word.c_str(), i + 1);
        std::string line = name;
        // Padding to 16 characters puts "squad" at column 17 whatever the length of the name; a
        // longer name would be cut.
        line.resize(16, ' ');
        squad.push_back(line + "squad");
    }
    return squad;
}

std::string minuteLine(int minute, const std::string& team, const std::string& text) {
    char head[32];
    // With a two-character minute and a three-letter team the head is 15 characters long: "Min. 17
    // :(HAW) ". A longer team code or a minute above 99 pushes the text to the right of column 16.
    std::snprintf(head, sizeof head, "Min. %2d :(%s) ", minute, team.c_str());
    return head + text;
}

std::string plainLine(const std::string& text) {
    // As wide as minuteLine's head with a three-letter team, so both kinds of line start their
    // text in the same column.
    return std::string(15, ' ') + text;
}

std::string reportWithoutItsRegularEnd() {
    std::vector<std::string> lines(60, "A_Home01        squad");
    lines[4] = "Fixture:                  Cup Round 1";
    lines[60 - 40] = "Home team:          HAW";
    lines[60 - 20] = "Away team:          GRN";
    std::string report;
    for (const std::string& line : lines)
        report += line + "\r\n";
    return report;
}

std::string buildReport(const TestReport& layout) {
    std::vector<std::string> lines(28);
    lines[0] = "MATCH REPORT";
    lines[4] = layout.header;
    lines.insert(lines.end(), layout.commentary.begin(), layout.commentary.end());
    const size_t n = lines.size() + 84;
    lines.resize(n);
    // Counts from the final length, so it may be used only once `lines` has been resized to n; k
    // runs from 1, the last line, to n.
    auto fromEnd = [&](size_t k) -> std::string& { return lines[n - k]; };
    fromEnd(84) = layout.regularEnd;
    fromEnd(78) = layout.footer;
    const char* stats[] = {"6 4", "5 3", "", "7 2", "1 0", "0 1", "", "9 13"}; // N-55 .. N-48
    for (int i = 0; i < 8; ++i) {
        // An empty entry leaves its line blank but still takes up its place, so the rows after it
        // keep their distance from the end.
        if (!*stats[i])
            continue;
        int home = 0, away = 0;
        std::sscanf(stats[i], "%d %d", &home, &away);
        char row[64];
        // The fixed width of two aligns one-digit and two-digit figures on their last digit, so "6
        // 4" and "9 13" fill the same columns.
        std::snprintf(row, sizeof row, "Statistic row                   %2d                %2d",
                      home, away);
        fromEnd(55 - i) = row;
    }
    fromEnd(40) = "Home team:          " + layout.homeTeam;
    for (size_t i = 0; i < 16; ++i)
        fromEnd(39 - i) = i < layout.homeSquad.size() ? layout.homeSquad[i] : "";
    fromEnd(20) = "Away team:          " + layout.awayTeam;
    // Starts at 18, not 19: one blank line separates the away team's line from its squad, unlike
    // the home side's.
    for (size_t i = 0; i < 16; ++i)
        fromEnd(18 - i) = i < layout.awaySquad.size() ? layout.awaySquad[i] : "";
    std::string text;
    for (const std::string& l : lines)
        text += l + layout.lineEnd;
    return text;
}

std::string storeText(const text::LineStore& store) {
    std::string text;
    for (long long i = 0; i < store.count(); ++i)
        text += std::string(store.line(i)) + "\n";
    return text;
}

namespace {
// The bar after each entry, not between entries, tells a list holding one empty phrase ("|") from
// an empty list ("").
std::string listText(const TPhraseList& list) {
    std::string text;
    for (const std::string& e : list)
        text += e + "|";
    return text;
}
std::string yesNo(bool b) {
    return b ? "yes" : "no";
}
} // namespace

// Copies everything into strings, so a snapshot stays as it was while the match goes on and can be
// compared with a later one. Keys differ by case: "homeGoals" is the board's text, "HomeGoals" the
// replay state's.
Fields fieldsOf(const match::Match& m) {
    const match::Board& b = m.board();
    const match::Controls& c = m.controls();
    const MatchState& s = m.state();
    Fields f = {
        {"homeName", b.homeName},
        {"awayName", b.awayName},
        {"headerHome", b.headerHome},
        {"headerAway", b.headerAway},
        {"footer", b.footer},
        {"commentary", b.commentary},
        {"homeEntries", b.homeEntries},
        {"awayEntries", b.awayEntries},
        {"homeGoals", b.homeGoals},
        {"awayGoals", b.awayGoals},
        {"minute", b.minute},
        {"openEnabled", yesNo(c.openEnabled)},
        {"playEnabled", yesNo(c.playEnabled)},
        {"playCaption", c.playCaption},
        {"statsEnabled", yesNo(c.statsEnabled)},
        {"reportLines.count", std::to_string(m.reportLines().count())},
        {"reportLines", storeText(m.reportLines())},
        {"homeSquad", storeText(m.squad(match::Side::Home))},
        {"awaySquad", storeText(m.squad(match::Side::Away))},
        {"dictionaryLines", storeText(m.dictionaryLines())},
        {"HomeTeam", s.HomeTeam},
        {"AwayTeam", s.AwayTeam},
        {"PlayerToken", s.PlayerToken},
        {"HomeGoals", s.HomeGoals},
        {"AwayGoals", s.AwayGoals},
        {"LineCursor", std::to_string(s.LineCursor)},
        {"TickInterval", std::to_string(s.TickInterval)},
        {"ShootoutCursor", std::to_string(s.ShootoutCursor)},
        {"ShootoutMatch", yesNo(m.shootoutMatch())},
        {"ShootoutStartLine", std::to_string(m.shootoutStartLine())},
    };
    for (int k = 0; k < PhraseListCount; ++k)
        f[phraseListName(k)] = listText(s.PhraseLists[static_cast<size_t>(k)]);
    return f;
}

std::string differences(const Fields& expected, const Fields& actual) {
    std::string out;
    // Only the expected keys are looked up, so `expected` may name just a few fields; extra keys
    // in `actual` go unreported.
    for (const auto& [key, value] : expected) {
        const auto it = actual.find(key);
        const std::string got = it == actual.end() ? "<missing>" : it->second;
        if (got != value)
            out += key + ": expected \"" + value + "\", got \"" + got + "\"\n";
    }
    return out;
}

match::Setup installedSetup(const std::string& formats, const std::string& programFolder) {
    // Takes whatever loadInstalledFormats writes to its stream, which is then dropped.
    std::ostringstream ignored;
    match::Setup setup;
    setup.formats = match::loadInstalledFormats({formats}, ignored);
    setup.programFolder = programFolder;
    return setup;
}

void playIntoTheShootout(match::Match& m) {
    // No ticker runs while the match waits for a press, so a press moves it on; otherwise the
    // running one is ticked. The step limit ends the loop for a match that never reaches
    // penalties, and the caller is not told which way it ended.
    for (int steps = 0; !m.shootoutStarted() && steps < 100000; ++steps) {
        if (const auto ticker = m.runningTicker())
            m.tick(*ticker);
        else
            m.pressPlay();
    }
}

// Writes straight into the match's fields through MatchProbe. Team names, footer, held lines and
// phrase lists stay as they were.
void showReplayInProgress(match::Match& m) {
    match::Board& board = match::MatchProbe::board(m);
    board.commentary = "Min. 64 commentary";
    board.homeEntries = "Scorer 12";
    board.awayEntries = "Scorer 40";
    board.homeGoals = "2";
    board.awayGoals = "1";
    board.minute = "64";
    match::MatchProbe::controls(m).playCaption = "Continue";
    match::MatchProbe::controls(m).statsEnabled = true;
    match::MatchProbe::state(m).LineCursor = 64;
}

TestMatch::TestMatch(const std::string& dictionaryPath)
    : m(match::Setup{dictionaryPath, {}, {}, {}}) {
    // Subscribing in the body means `events` already exists when the first event arrives. No
    // report is opened here; that is left to the test.
    m.subscribe(this);
}

bool TestMatch::playToTheEnd() {
    // playThrough's result tests true when the match stopped short, hence the negation.
    return !play::playThrough(m);
}

std::vector<std::string> TestMatch::tick(match::Ticker ticker, bool withTimers) {
    // Marks where this tick's events begin. They are appended to `events` and stay there, so
    // eventsOf still finds them after a tick has been described.
    const size_t first = events.size();
    m.tick(ticker);
    std::vector<std::string> described;
    for (size_t i = first; i < events.size(); ++i)
        if (withTimers || !std::holds_alternative<match::TimerChanged>(events[i]))
            described.push_back(describe(events[i]));
    return described;
}

std::vector<std::vector<std::string>> TestMatch::run(int limit) {
    std::vector<std::vector<std::string>> ticks;
    // The ticker is asked for anew each round, as a tick may stop the pace or switch to another. A
    // tick that told nothing still adds an empty list, so the size counts ticks.
    for (; m.runningTicker() && static_cast<int>(ticks.size()) < limit;)
        ticks.push_back(tick(*m.runningTicker()));
    return ticks;
}

std::string hex(match::Colour colour) {
    // Room for "#", six hex digits and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return text;
}

namespace {
const char* sideName(match::Side side) {
    return side == match::Side::Home ? "home" : "away";
}
const char* tickerName(match::Ticker ticker) {
    switch (ticker) {
    case match::Ticker::Play:
        return "play";
    case match::Ticker::PlayToPenalties:
        return "play-to-penalties";
    case match::Ticker::Shootout:
        return "shootout";
    }
    // Reached only by a value outside the enumeration; with no default case above, a compiler can
    // warn when a new ticker is not handled.
    return "?";
}
} // namespace

std::string describe(const match::Event& event) {
    using namespace match;
    // One overload for each kind of event, chosen by std::visit; a kind that no overload accepts
    // fails to compile. Tests compare these strings, so a changed wording changes what they must
    // expect.
    struct Describe {
        std::string operator()(const ReportOpened&) const { return "opened"; }
        std::string operator()(const LineShown& e) const { return "line " + e.text; }
        std::string operator()(const MinuteShown& e) const { return "minute " + e.minute; }
        std::string operator()(const HalfTime& e) const {
            return "half-time " + e.caption + " " + e.minute;
        }
        std::string operator()(const Flash& e) const {
            std::string out = "flash";
            for (const Flash::Step& s : e.steps)
                out += " " + hex(s.colour) + ":" + std::to_string(s.ms);
            // The resting colour is named only when it is not Silver, which keeps the common case
            // short.
            return out + (e.rest == Silver ? "" : " rest " + hex(e.rest));
        }
        std::string operator()(const Card& e) const { return "card " + hex(e.colour); }
        std::string operator()(const Goal& e) const {
            // A goal whose score was not read ends in " unread", as in "goal 1-0 unread".
            return "goal " + e.home + "-" + e.away + (e.scoreRead ? "" : " unread");
        }
        std::string operator()(const EntryAdded& e) const {
            return std::string("entry ") + sideName(e.side) +
                   (e.kind == EntryAdded::Scorer ? " scorer " : " substitution ") + e.entry;
        }
        std::string operator()(const PlayEnded& e) const {
            return "play-ended " + e.caption + " " + e.minute + " " + e.home + "-" + e.away +
                   (e.toPenalties ? " to penalties" : "");
        }
        std::string operator()(const ShootoutKick& e) const {
            return "kick " + e.text + " [" + e.taker + "] " + (e.scored ? "scored " : "") + e.home +
                   "-" + e.away;
        }
        std::string operator()(const ShootoutEnded& e) const {
            return "shootout-ended " + e.home + "-" + e.away;
        }
        std::string operator()(const TimerChanged& e) const {
            return std::string("timer ") + tickerName(e.ticker) + (e.enabled ? " on " : " off ") +
                   std::to_string(e.interval);
        }
        std::string operator()(const ErrorRaised& e) const { return "error " + e.message; }
    };
    return std::visit(Describe{}, event);
}

void expectOpens(TestMatch& game, const std::string& path) {
    // Clearing first makes the counts below belong to this opening alone.
    game.events.clear();
    try {
        game.m.openReport(path);
    } catch (const std::exception& e) {
        // Records a failure without leaving the test, so the checks below still run and show what
        // was told.
        ADD_FAILURE() << "opening " << path << " failed: " << e.what();
    }
    for (const match::ErrorRaised& e : game.eventsOf<match::ErrorRaised>())
        ADD_FAILURE() << "error told: " << e.message;
    EXPECT_EQ(1u, game.eventsOf<match::ReportOpened>().size());
}

void expectOpeningFails(TestMatch& game, const std::string& path, const std::string& message) {
    game.events.clear();
    try {
        game.m.openReport(path);
        ADD_FAILURE() << path << " opened, where it should fail with: " << message;
    } catch (const text::Exception& e) {
        EXPECT_EQ(message, e.what());
        const std::vector<match::ErrorRaised> told = game.eventsOf<match::ErrorRaised>();
        // told[0] may be read only when an event was told, so any other count is reported as a
        // number instead.
        if (told.size() == 1) {
            EXPECT_EQ(e.what(), told[0].message);
            EXPECT_EQ(e.explanation(), told[0].explanation);
        } else {
            ADD_FAILURE() << "the error was told " << told.size() << " times";
        }
    }
    EXPECT_TRUE(game.eventsOf<match::ReportOpened>().empty());
}

std::string withShootout(const std::vector<Kick>& kicks, const std::string& winner) {
    std::istringstream in(
        support::readFile(CORVANE_SAMPLES "/05-cup-sudden-death-player-tables.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Finds the first line holding the text, and throws if there is none, so a sample without its
    // markers stops the test instead of yielding a wrong report.
    const auto at = [&lines](const char* text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return i;
        throw std::runtime_error(std::string("no line holds ") + text);
    };
    const size_t banner = at("PENALTY SHOOTOUT"), won = at("wins the penalty shootout");
    std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<long>(banner) + 3);
    int home = 0, away = 0;
    for (size_t i = 0; i < kicks.size(); ++i) {
        out.push_back("          ...  PENALTY !! ");
        out.push_back("          ...  " + kicks[i].taker + " steps up");
        // Even positions in `kicks` are the home side's, odd ones the away side's. Two scored
        // kicks thus write "1-0" and then "1-1"; a miss writes no score line and leaves the tally
        // alone.
        if (kicks[i].scored) {
            (i % 2 ? away : home) += 1;
            out.push_back("          ...  GOAL !!");
            out.push_back("          ...  qua " + std::to_string(home) + "-" +
                          std::to_string(away) + " lyd...");
        } else {
            out.push_back("          ...  He hits the post");
        }
        out.push_back("");
    }
    out.push_back("");
    out.push_back("          ...  " + winner + " wins the penalty shootout");
    // Resumes after the sample's own winning line, which the line just added replaces, so the tail
    // keeps its distance from the end.
    out.insert(out.end(), lines.begin() + static_cast<long>(won) + 1, lines.end());
    std::string text;
    for (const std::string& line : out)
        text += line + "\n";
    return text;
}

std::string elevenTen() {
    const char* const home[] = {"O_Hembrel", "S_Traumeki", "A_Fenwoldi", "G_Ruskavon",
                                "C_Illobar", "W_Nastreyo", "I_Pewdelin", "K_Aldumore",
                                "K_Alvinsk", "H_Umbrosi",  "Y_Zunderai"};
    const char* const away[] = {"U_Marrowin", "D_Tesselko", "J_Orfanni", "N_Bluethar",
                                "F_Asgardin", "V_Ikkemore", "T_Wyllosa", "X_Pordrane",
                                "Q_Elvenhut", "S_Ocknell",  "R_Undsley"};
    std::vector<Kick> kicks;
    // Home kicks first in each round, as withShootout tells the sides apart by position. Ten
    // rounds bring 10-10; in the last, i = 10, home scores and `i < 10` is false for the away
    // side, leaving 11-10.
    for (int i = 0; i < 11; ++i) {
        kicks.push_back({home[i], true});
        kicks.push_back({away[i], i < 10});
    }
    return withShootout(kicks, "qua");
}

} // namespace support
