// The web pages played in a real browser: Chromium headless, on virtual time so that a whole
// match plays in a moment, its page read back as the browser left it. Without Chromium
// every case is skipped, saying so.
#include "MatchSupport.h"
#include "PageSupport.h"

#include "match/Match.h"
#include "page/WebText.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using text::TextEncoding;

/// Chromium, from $CORVANE_CHROMIUM or the path; empty when there is none.
QString chromium() {
    // A value that is not itself the path of an executable is looked up as a program name on the
    // path, so both a full path and a bare name work. If that finds nothing the result is empty
    // and the cases are skipped: the usual names below are tried only when the variable is unset
    // or empty.
    const QString given = qEnvironmentVariable("CORVANE_CHROMIUM");
    if (!given.isEmpty())
        return QFileInfo(given).isExecutable() ? given : QStandardPaths::findExecutable(given);
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// This is a macro and not a function because GTEST_SKIP returns from the function it stands in, so
// it has to expand in the test's own body. The do-while makes it one statement that takes a
// semicolon.
#define NEEDS_CHROMIUM()                                                                           \
    do {                                                                                           \
        if (chromium().isEmpty())                                                                  \
            GTEST_SKIP() << "Chromium not found (Debian's package chromium, or "                   \
                            "$CORVANE_CHROMIUM): the browser tests are skipped";                   \
    } while (false)

/// A whole match at normal speed takes a few minutes of the page's time; this is ample.
constexpr int VirtualTimeMs = 30 * 60 * 1000;

/// A page and the address's fragment it is opened with.
struct PageToOpen {
    std::string file;
    std::string fragment;
};

/// The pages as the browser holds them once the virtual time has passed: all at once in the
/// run's one Chromium, through tests/browser/dom.mjs, where Node.js is there (a ctest run
/// starts that Chromium, BrowserInput.StartChromium; by hand, dom.mjs starts one of its own),
/// else one after another as Chromium's own --dump-dom prints them.
std::vector<std::string> pagesInBrowser(const std::vector<PageToOpen>& pages) {
    QStringList urls;
    for (const PageToOpen& page : pages)
        urls << "file://" + QString::fromStdString(page.file) + "#" +
                    QString::fromStdString(page.fragment);
    std::vector<std::string> doms;
#ifdef CORVANE_NODE
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("CORVANE_SHARED_BROWSER"))
        env.insert("CORVANE_SHARED_BROWSER", CORVANE_SHARED_BROWSER);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(CORVANE_NODE, QStringList{CORVANE_DOM_SCRIPT, QString::number(VirtualTimeMs)} + urls);
    p.waitForFinished(240000);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << "tests/browser/dom.mjs failed";
    for (const QJsonValue& dom : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        doms.push_back(dom.toString().toStdString());
#else
    for (const QString& url : urls) {
        support::TempDir profile;
        QProcess p;
        p.start(chromium(),
                {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + QString::fromStdString(profile.path("profile")),
                 "--virtual-time-budget=" + QString::number(VirtualTimeMs), "--dump-dom", url});
        p.waitForFinished(240000);
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        doms.push_back(p.readAllStandardOutput().toStdString());
    }
#endif
    EXPECT_EQ(doms.size(), pages.size());
    doms.resize(pages.size());
    return doms;
}

std::string pageInBrowser(const std::string& file, const std::string& fragment) {
    return pagesInBrowser({{file, fragment}}).front();
}

std::string pageOf(const std::string& report, const support::TempDir& dir,
                   const std::string& name = "page.html") {
    const std::string page = dir.path(name);
    const support::ProgramRun run = support::runCorvane(
        {"--html", QString::fromStdString(report), "-o", QString::fromStdString(page)});
    EXPECT_EQ(run.status, 0) << run.err;
    return page;
}

/// The samples' pages, each opened with its fragment, as the browser holds them once the
/// virtual time has passed; all at once.
std::vector<std::string>
samplesInBrowser(const std::vector<std::pair<std::string, std::string>>& samplesAndFragments) {
    support::TempDir dir;
    std::vector<PageToOpen> pages;
    for (const auto& [sample, fragment] : samplesAndFragments)
        pages.push_back({pageOf(std::string(CORVANE_SAMPLES) + "/" + sample, dir,
                                "page" + std::to_string(pages.size()) + ".html"),
                         fragment});
    return pagesInBrowser(pages);
}

/// Reads the browser's serialised page by the ids the page gives its parts.
class Dom {
public:
    explicit Dom(std::string html) : html_(std::move(html)) {}

    /// The text of the element with this id (one without elements inside).
    std::string text(const std::string& id) const {
        const size_t at = find(id);
        // The marker makes a comparison fail with the missing id in its message, where an empty
        // string would look like an element without text.
        if (at == std::string::npos)
            return "(no #" + id + ")";
        // Takes what lies between the end of the opening tag and the next "<": <span
        // id="minute">55</span> gives "55". This relies on no attribute after the id holding a
        // ">".
        const size_t start = html_.find('>', at) + 1;
        return unescaped(html_.substr(start, html_.find('<', start) - start));
    }
    /// The opening tag of the element with this id.
    std::string tag(const std::string& id) const {
        // A missing element gives an empty tag, so hidden() and disabled() both answer false for
        // it.
        const size_t at = find(id);
        if (at == std::string::npos)
            return {};
        // The position found lies inside the opening tag, so the nearest "<" before it is where
        // the tag starts.
        const size_t start = html_.rfind('<', at);
        return html_.substr(start, html_.find('>', at) - start + 1);
    }
    /// The texts of the items of the list with this id; for an item of several parts, its last.
    std::vector<std::string> items(const std::string& id) const {
        std::vector<std::string> list;
        const size_t at = find(id);
        if (at == std::string::npos)
            return list;
        // The list ends at the first closing tag of its own kind, so its items must not hold
        // another list of that kind.
        const size_t end = html_.find("</" + tagName(at) + ">", at);
        for (size_t item = html_.find("<li", at); item < end; item = html_.find("<li", item + 1)) {
            const size_t close = html_.find("</li>", item);
            // Walks back from </li> over the closing tags to reach the last text. In
            // <li><b>17</b><i>GOAL!</i></li> the character before </li> is ">", so textEnd moves
            // to </i>; the one before that is "!", and the walk stops. The text then starts after
            // the nearest ">" before it, giving "GOAL!". A ">" within the text is serialised as
            // &gt; and cannot be taken for a tag. An item must end in some text, or the walk goes
            // on past its own <li>.
            size_t textEnd = close;
            while (html_[textEnd - 1] == '>')
                textEnd = html_.rfind('<', textEnd - 1);
            const size_t textStart = html_.rfind('>', textEnd) + 1;
            list.push_back(unescaped(html_.substr(textStart, textEnd - textStart)));
        }
        return list;
    }
    // Only the attribute's name is looked for, as the browser serialises a set boolean attribute
    // with an empty value, hidden="".
    bool hidden(const std::string& id) const {
        return tag(id).find(" hidden") != std::string::npos;
    }
    bool disabled(const std::string& id) const {
        return tag(id).find(" disabled") != std::string::npos;
    }
    const std::string& html() const { return html_; }

private:
    // The space in front and the closing quote make the match exact: "play" finds neither
    // id="play-score" nor an attribute whose name merely ends in id. The position returned is that
    // of the space, which lies within the opening tag; tag(), tagName() and items() depend on
    // that.
    size_t find(const std::string& id) const { return html_.find(" id=\"" + id + "\""); }
    std::string tagName(size_t at) const {
        const size_t start = html_.rfind('<', at) + 1;
        return html_.substr(start, html_.find_first_of(" >", start) - start);
    }
    static std::string unescaped(std::string s) {
        // &amp; must come last. A text that reads "&lt;" is serialised as "&amp;lt;"; with &amp;
        // replaced first it would turn into "&lt;" and then wrongly into "<".
        for (const auto& [entity, text] : {std::pair{"&lt;", "<"},
                                           {"&gt;", ">"},
                                           {"&quot;", "\""},
                                           {"&#39;", "'"},
                                           {"&nbsp;", "\xC2\xA0"},
                                           {"&amp;", "&"}})
            for (size_t at; (at = s.find(entity)) != std::string::npos;)
                s.replace(at, std::string(entity).size(), text);
        return s;
    }
    std::string html_;
};

std::string str(const QJsonValue& v) {
    return v.toString().toStdString();
}

/// The page at the end of play, against the summary of the same report.
void expectTheEndOfTheSummary(const Dom& dom, const std::string& report) {
    const QJsonObject summary = support::summaryOf(report);
    const TextEncoding encoding = support::encodingOf(report);
    // An ASSERT here leaves only this function, and the test that called it goes on.
    ASSERT_TRUE(summary["error"].isNull()) << str(summary["error"]);
    // The home side's shoot-out score is null when there was none. This decides both which score
    // the boxes should hold and whether the note with the score of play should be visible.
    const bool shootout = !summary["home"]["shootout"].isNull();
    for (const char* side : {"home", "away"}) {
        SCOPED_TRACE(side);
        const QJsonObject s = summary[side].toObject();
        const std::string id = side;
        EXPECT_EQ(dom.text(id + "-name"), support::shown(s["name"], encoding));
        EXPECT_EQ(dom.items(id + "-entries"), support::shownList(s["entries"], encoding));
        // The score boxes hold the shoot-out's score after one, the score of play otherwise.
        EXPECT_EQ(dom.text(id + "-goals"),
                  support::shown(s[shootout ? "shootout" : "score"], encoding));
        // The page numbers its statistics by row, so these names must stand in the order of the
        // page's rows: "corners", the third, is compared with stat-home-2 and stat-away-2.
        int row = 0;
        for (const char* name : {"shots on target", "shots off target", "corners", "fouls",
                                 "yellow cards", "red cards"})
            EXPECT_EQ(dom.text("stat-" + id + "-" + std::to_string(row++)),
                      support::shown(s["statistics"][QString(name)], encoding))
                << name;
    }
    EXPECT_EQ(dom.hidden("play-score-note"), !shootout);
    if (shootout) {
        // The note joins both scores of play with an en dash, the home side's first, as in 1–1.
        EXPECT_EQ(dom.text("play-score"), support::shown(summary["home"]["score"], encoding) +
                                              "\u2013" +
                                              support::shown(summary["away"]["score"], encoding));
    }
    EXPECT_FALSE(dom.hidden("stats")) << "the statistics are shown at the end";
    EXPECT_TRUE(dom.disabled("play"));
    EXPECT_FALSE(dom.disabled("view-stats"));
    // The log keeps the lines shown so far, so at the end its last line has to be the one still
    // standing as the commentary.
    const std::vector<std::string> log = dom.items("log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), dom.text("commentary"));
}

TEST(Browser, EverySamplePlaysToTheEndTheSummaryShows) {
    NEEDS_CHROMIUM();
    // Played through, and, for one, shown at its end at once.
    std::vector<std::pair<std::string, std::string>> cases;
    for (const std::string& sample : support::Samples)
        cases.emplace_back(sample, "autoplay");
    cases.emplace_back(support::Samples.back(), "end");
    const std::vector<std::string> doms = samplesInBrowser(cases);
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& [sample, fragment] = cases[i];
        SCOPED_TRACE(sample + "#" + fragment);
        const std::string report = std::string(CORVANE_SAMPLES) + "/" + sample;
        const Dom dom(doms[i]);
        expectTheEndOfTheSummary(dom, report);
        EXPECT_NE(dom.tag("log").find("aria-live=\"polite\""), std::string::npos) << dom.tag("log");
    }
}

/// The number a minute shows ("  7" is 7); 0 when it shows none.
int minuteOf(const std::string& minute) {
    // A minute that is blank or does not begin with a digit counts as 0, so atMinute() never takes
    // it for a later minute. stoi stops at the first character that is no digit, so "45+2" would
    // count as 45.
    const size_t digits = minute.find_first_not_of(' ');
    if (digits == std::string::npos || minute[digits] < '0' || minute[digits] > '9')
        return 0;
    return std::stoi(minute.substr(digits));
}

/// The engine itself, replayed here as the window would be, to see a moment of the match:
/// its board, and the commentary lines shown so far.
class EngineReplay final : public match::Subscriber {
public:
    explicit EngineReplay(const std::string& report) : match_(setup()) {
        // Subscribing comes first, so that log_ misses no line from the opening of the report on.
        // The encoding is read after the report is opened, since it belongs to that report.
        match_.subscribe(this);
        match_.openReport(report);
        encoding_ = match_.reportLines().encoding();
        match_.pressPlay();
    }
    // log_ is declared after match_ and so is destroyed before it. Unsubscribing first makes sure
    // the match sends no event to an object already partly gone.
    ~EngineReplay() override { match_.unsubscribe(this); }

    // Holds copies, so a moment stays as it was while the match plays on.
    struct Moment {
        match::Board board;
        std::vector<std::string> log;
    };
    /// Plays until the half-time stop.
    Moment toHalfTime() {
        // The second condition ends the loop when nothing is running any more, which also keeps an
        // empty ticker from being dereferenced. The caller therefore has to check that half time
        // was really reached.
        while (match_.phase() != match::Phase::HalfTime && match_.runningTicker())
            match_.tick(*match_.runningTicker());
        return {match_.board(), log_};
    }
    /// The match as it stood at the end of the minute: everything before the first line of a
    /// later minute.
    Moment atMinute(int minute) {
        // Whether a minute is over shows only when a line of a later one appears, so the last
        // state is kept in hand at each step. For minute 55, with lines at 52, 54 and 58, the tick
        // that shows 58 ends the search and the state after 54 is returned.
        Moment before{match_.board(), log_};
        for (;;) {
            const auto ticker = match_.runningTicker();
            if (ticker && *ticker != match::Ticker::Shootout) {
                match_.tick(*ticker);
                if (minuteOf(match_.board().minute) > minute)
                    return before;
            } else if (!ticker && match_.controls().playEnabled) {
                // Play has stopped but can be continued, as at half time, so the replay presses
                // the button itself to reach minutes of the second half.
                match_.pressPlay();
            } else {
                // Either the shoot-out has begun, which belongs to no minute, or the match is
                // over: the last state kept is the answer.
                return before;
            }
            // Saved only after the check above, so that it never holds a line of a later minute.
            before = {match_.board(), log_};
        }
    }
    std::string shown(const std::string& text) const { return html::webText(text, encoding_); }
    std::vector<std::string> shownLines(const std::string& text) const {
        // The board holds a side's entries as one text with a line for each. An empty text gives
        // an empty list, and a final line break adds no empty entry, which is how the page's list
        // items come out too.
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(shown(line));
        return lines;
    }

    void onEvent(const match::Event& event) override {
        // Three kinds of event put a line in the log: a commentary line, the half-time caption and
        // the caption at the end of play. For other events the text stays empty and nothing is
        // added.
        std::string text;
        if (const auto* e = std::get_if<match::LineShown>(&event))
            text = e->text;
        else if (const auto* e = std::get_if<match::HalfTime>(&event))
            text = e->caption;
        else if (const auto* e = std::get_if<match::PlayEnded>(&event))
            text = e->caption;
        if (!text.empty())
            log_.push_back(text);
    }

private:
    static match::Setup setup() {
        std::ostringstream ignored;
        match::Setup s;
        s.formats = match::loadInstalledFormats({CORVANE_FORMATS}, ignored);
        s.programFolder = CORVANE_PROGRAM_FOLDER;
        return s;
    }
    match::Match match_;
    // A starting value only; the constructor replaces it with the encoding of the opened report.
    TextEncoding encoding_ = TextEncoding::Windows1252;
    // The texts as the engine gave them, still in the report's encoding; expectMoment() converts
    // them before comparing.
    std::vector<std::string> log_;
};

// Compares the page with the engine's moment. The engine's texts go through shown() first, because
// the board and log hold the report's own bytes while the page holds web text.
void expectMoment(const Dom& dom, const EngineReplay& engine, const EngineReplay::Moment& moment) {
    const match::Board& board = moment.board;
    EXPECT_EQ(dom.text("minute"), engine.shown(board.minute));
    EXPECT_EQ(dom.text("commentary"), engine.shown(board.commentary));
    EXPECT_EQ(dom.text("home-goals"), engine.shown(board.homeGoals));
    EXPECT_EQ(dom.text("away-goals"), engine.shown(board.awayGoals));
    EXPECT_EQ(dom.items("home-entries"), engine.shownLines(board.homeEntries));
    EXPECT_EQ(dom.items("away-entries"), engine.shownLines(board.awayEntries));
    std::vector<std::string> log;
    for (const std::string& line : moment.log)
        log.push_back(engine.shown(line));
    EXPECT_EQ(dom.items("log"), log);
}

TEST(Browser, AMinuteInTheAddressShowsTheMatchAsItStoodThen) {
    NEEDS_CHROMIUM();
    const std::pair<std::string, int> cases[] = {{"01-derby-decided-in-play.txt", 55},
                                                 {"02-cup-tie-penalties.txt", 70},
                                                 {"04-league-player-tables.txt", 30}};
    std::vector<std::pair<std::string, std::string>> pages;
    for (const auto& [sample, minute] : cases)
        pages.emplace_back(sample, "min=" + std::to_string(minute));
    const std::vector<std::string> doms = samplesInBrowser(pages);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& [sample, minute] = cases[i];
        SCOPED_TRACE(sample + " at " + std::to_string(minute));
        const std::string report = std::string(CORVANE_SAMPLES) + "/" + sample;
        const Dom dom(doms[i]);
        EngineReplay engine(report);
        const EngineReplay::Moment moment = engine.atMinute(minute);
        ASSERT_GT(minuteOf(moment.board.minute), minute - 10);
        expectMoment(dom, engine, moment);
        // It waits there: nothing played on while the virtual time passed.
        EXPECT_EQ(dom.text("play"), "Continue");
        EXPECT_FALSE(dom.disabled("play"));
        EXPECT_TRUE(dom.hidden("stats"));
    }
}

TEST(Browser, KickOffPlaysUpToTheHalfTimeStopAndWaitsThere) {
    NEEDS_CHROMIUM();
    const std::string samples[] = {"01-derby-decided-in-play.txt",
                                   "05-cup-sudden-death-player-tables.txt"};
    const std::vector<std::string> doms =
        samplesInBrowser({{samples[0], "kickoff"}, {samples[1], "kickoff"}});
    for (size_t i = 0; i < std::size(samples); ++i) {
        const std::string& sample = samples[i];
        SCOPED_TRACE(sample);
        const std::string report = std::string(CORVANE_SAMPLES) + "/" + sample;
        const Dom dom(doms[i]);
        EngineReplay engine(report);
        const EngineReplay::Moment moment = engine.toHalfTime();
        ASSERT_EQ(moment.board.commentary, "Half time whistle");
        expectMoment(dom, engine, moment);
        EXPECT_EQ(dom.text("play"), "Continue");
        EXPECT_FALSE(dom.disabled("play"));
        EXPECT_TRUE(dom.disabled("view-stats"));
        EXPECT_EQ(dom.items("log").back(), "Half time whistle");
    }
}

/// Replaces the text of a report's line from column `column` on.
void replaceText(std::string& report, const std::string& lineHolding, size_t column,
                 const std::string& text) {
    const size_t at = report.find(lineHolding);
    ASSERT_NE(at, std::string::npos) << lineHolding;
    // On the first line there is no line break before it; rfind then gives npos, and adding 1
    // wraps it to 0, the start of the report.
    const size_t start = report.rfind('\n', at) + 1;
    const size_t end = report.find_first_of("\r\n", at);
    // Columns count from 1, so column 16 keeps the first 15 characters. The rest of the line goes,
    // up to but not including its line ending, and the new text may be longer or shorter. The
    // column must lie within the line.
    report.replace(start + column - 1, end - (start + column - 1), text);
}

TEST(Browser, AReportsTextsAreShownAsTextAndRunNothing) {
    NEEDS_CHROMIUM();
    // The player-tables layout's team names have 30 columns, its commentary 100.
    std::string report =
        support::readFile(std::string(CORVANE_SAMPLES) + "/04-league-player-tables.txt");
    const std::string home = "<img src=x onerror=alert(1)>";
    const std::string away = "<b id=injected>Town</b>";
    // Pads the home name to 31 columns, its 30 and one between, so that the away name starts at
    // column 32. The home name has 28 characters and gets 3 spaces; it must not be longer than 31,
    // or the unsigned count would wrap.
    const std::string names = home + std::string(31 - home.size(), ' ') + away;
    replaceText(report, "Saint Aldric Harbourside Union Brackenfold Town", 1, names);
    // The first two would end an inline script early if the report stood unescaped in one, and the
    // second would then change the title. The third tries an event handler, and also holds a
    // letter beyond ASCII and U+2028, which older JavaScript took as a line break inside a string
    // literal.
    const std::string lines[] = {
        "</script><script>alert(1)</script>",
        "</script><script>document.title='ran'</script>",
        "<img src=x onerror=\"document.body.id='ran'\"> Zo\xC3\xAB, line\xE2\x80\xA8separator",
    };
    replaceText(report, "L_Prenduil reads it and cuts it out", 16, lines[0]);
    replaceText(report, "Cleared away by K_Ostavir", 16, lines[1]);
    replaceText(report, "It flies over the bar", 16, lines[2]);
    support::TempDir dir;
    const std::string path = dir.write("hostile.txt", report);
    // Read as Windows-1252, the bytes of the ë and the separator would show as other characters
    // and the third line would not be found.
    ASSERT_EQ(support::encodingOf(path), TextEncoding::Utf8);

    const Dom dom(pageInBrowser(pageOf(path, dir), "autoplay"));
    EXPECT_EQ(dom.text("home-name"), home);
    EXPECT_EQ(dom.text("away-name"), away);
    const std::vector<std::string> log = dom.items("log");
    for (const std::string& line : lines)
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    // Nothing ran, and nothing was read as markup.
    EXPECT_NE(dom.html().find("<title>\u2068&lt;img src=x onerror=alert(1)&gt;\u2069 v \u2068&lt;b "
                              "id=injected&gt;Town&lt;/b&gt;\u2069</title>"),
              std::string::npos);
    // The browser puts quotes around the attributes of real elements, while the report's text has
    // none. So id="injected" could only come from an element made out of the name, and the same
    // holds for the image below.
    EXPECT_EQ(dom.html().find("id=\"injected\""), std::string::npos);
    EXPECT_EQ(dom.html().find("<body id="), std::string::npos);
    EXPECT_EQ(dom.html().find("<img src=\"x\""), std::string::npos);
    // Escaped text reads &lt;script and is not counted, so a count above the expected two would
    // mean a report's text had become a script element or stood raw inside one.
    size_t scripts = 0;
    for (size_t at = 0; (at = dom.html().find("<script", at)) != std::string::npos; ++at)
        ++scripts;
    EXPECT_EQ(scripts, 2u);
    // And the page played on to the end as the summary has it.
    expectTheEndOfTheSummary(dom, path);
}

} // namespace
