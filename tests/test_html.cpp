// --html: the texts on their way into a page, the page's file and its data, and a round's
// folder, without a browser (test_browser.cpp plays the pages in one).
#include "MatchSupport.h"
#include "PageSupport.h"

#include "app/cli/html/HtmlMode.h"
#include "frontend/Json.h"
#include "frontend/PlainText.h"
#include "page/Page.h"
#include "page/Sha256.h"
#include "page/WebText.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using text::TextEncoding;

// The cases set the two decoders against each other where they could drift apart: bytes
// Windows-1252 leaves undefined, UTF-8 sequences cut short, control characters, and the line
// separators U+0085 and U+2028. No expected text is spelled out, so a change made alike to webText
// and printable passes here.
TEST(WebText, DecodesAsTheSummarysTextForm) {
    // The summary's text form decodes with Qt; the page's writer without. They must agree.
    const std::pair<std::string, TextEncoding> cases[] = {
        {"Plain ASCII, 3-2", TextEncoding::Windows1252},
        {"Caf\xE9 \x80 \x85 \x9F \xFF", TextEncoding::Windows1252},
        {"undefined \x81 \x8D \x8F \x90 \x9D", TextEncoding::Windows1252},
        {"controls \x01\t\x1B[31m\x7F and a line end\n", TextEncoding::Windows1252},
        {"Zo\xC3\xAB, \xE2\x82\xAC, \xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"cut short \xC3 and \xE2\x82", TextEncoding::Utf8},
        {"C1 \xC2\x85 and \xE2\x80\xA8", TextEncoding::Utf8},
    };
    for (const auto& [bytes, encoding] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(html::webText(bytes, encoding), printable(bytes, encoding));
    }
    // A text of the program's own making is read by its own bytes.
    EXPECT_EQ(html::webText("Zo\xC3\xAB"), "Zo\xC3\xAB");
    // A lone 0xEB is no UTF-8, as it opens a three-byte sequence that never comes, so the text is
    // read as Windows-1252, where 0xEB is ë, and comes out as C3 AB. The text above is valid UTF-8
    // with that same ë and keeps its bytes.
    EXPECT_EQ(html::webText("Zo\xEB"), "Zo\xC3\xAB");
}

TEST(WebText, NoTextEndsTheDataElementOrReadsAsMarkup) {
    // The text with a zero byte is built with its length, 10, because a std::string made from the
    // bare literal would stop at the zero and test just "nul ".
    const std::string cases[] = {
        "</script><script>alert(1)</script>",
        "<!-- <script>",
        "]]> & &amp; &lt;",
        "line\xE2\x80\xA8separator\xE2\x80\xA9paragraph",
        "quote \" backslash \\ tab \t nul",
        std::string("nul \0 byte", 10),
        "</SCRIPT >",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::string json;
        appendUtf8JsonString(json, text, true);
        // "<" and ">" must be escaped because an HTML parser looks for an end tag or a comment
        // inside a script element without regard to JSON's quotes. U+2028 and U+2029 are legal in
        // JSON, but older JavaScript takes them for line ends.
        for (const std::string forbidden : {"<", ">", "&", "\xE2\x80\xA8", "\xE2\x80\xA9"})
            EXPECT_EQ(json.find(forbidden), std::string::npos) << json;
        // And the text reads back as it was.
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromStdString("[" + json + "]"));
        // The string was wrapped in brackets because a JSON document here is read with an array or
        // an object at its top. If the escaping broke the JSON, the document would be null, and
        // stopping here shows the JSON itself rather than a misleading empty string.
        ASSERT_TRUE(doc.isArray()) << json;
        EXPECT_EQ(doc.array().at(0).toString().toStdString(), text);
    }
    // Both kinds of quote are escaped, so the result fits an attribute in either. The "&" is
    // turned into "&amp;" once: the ampersands that the other escapes bring in are not escaped
    // again.
    EXPECT_EQ(html::htmlEscaped("<a href=\"x\" title='y'>&</a>"),
              "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;&lt;/a&gt;");
}

TEST(WebText, TemplatesAreFilledInOnePass) {
    const std::pair<std::string, std::string> cases[] = {
        {"<p>@A@</p>", "<p>@B@</p>"}, // a value that names a placeholder stays as it is
        {"@A@@B@", "@B@b"},           // side by side
        {"mail a@b.c and @A@", "mail a@b.c and @B@"}, // a lone "@" is no placeholder
        {"@UNKNOWN@ @A@", "@UNKNOWN@ @B@"},
        {"no placeholder", "no placeholder"},
    };
    // A is replaced by text that looks like the placeholder of B. Replacing one name after the
    // other over the whole text would turn "<p>@A@</p>" into "<p>@B@</p>" and then into
    // "<p>b</p>"; a single pass never looks again at what it has put in.
    for (const auto& [text, filled] : cases)
        EXPECT_EQ(html::fillTemplate(text, {{"A", "@B@"}, {"B", "b"}}), filled) << text;
}

TEST(HtmlPages, PageNamesAreSafeAndDistinct) {
    // The order of the cases matters: pageName adds each name it gives to this list. The test
    // never does so itself, yet the second "01-derby" gets "-2". The list starts with "index.html"
    // because a round's index has that name, so a report called index.txt must step aside.
    std::vector<std::string> taken{"index.html"};
    const std::pair<std::string, std::string> cases[] = {
        {"round/01-derby.txt", "01-derby.html"},
        {"other/01-derby.txt", "01-derby-2.html"},
        {"index.txt", "index-2.html"},
        {"a b<script>&\"'.report.txt", "a_b_script____.report.html"},
        {".hidden", "match.hidden.html"},
        {"caf\xC3\xA9.txt", "caf__.html"},
    };
    // Just the last extension is dropped, so ".report" stays. Replacement goes byte by byte: the é
    // of "café" is two bytes in UTF-8 and leaves two underscores. A name that starts with a dot
    // gets "match" before it, so the page is not a hidden file.
    for (const auto& [report, name] : cases)
        EXPECT_EQ(html::pageName(report, taken), name) << report;
}

/// The page's script: the text of its last <script> element.
std::string pageScript(const std::string& page) {
    // The data elements open with "<script type=", so this search passes over them. The text is
    // returned byte for byte, line ends included, because a policy's hash covers exactly what
    // stands between the tags; trimming it would make each hash comparison fail. The 8 is the
    // length of "<script>".
    const size_t open = page.rfind("<script>");
    const size_t close = page.find("</script>", open);
    return page.substr(open + 8, close - open - 8);
}

/// The text of the page's <style> element.
std::string pageStyle(const std::string& page) {
    // As with the script, nothing is trimmed, since the result is hashed. The 7 is the length of
    // "<style>".
    const size_t open = page.find("<style>");
    const size_t close = page.find("</style>", open);
    return page.substr(open + 7, close - open - 7);
}

/// A SHA-256 in base64, as a Content-Security-Policy names it.
std::string hashOf(const QByteArray& text) {
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64().toStdString();
}
// Takes the string's bytes as they are, with no decoding between, so both overloads give the same
// hash for the same bytes.
std::string hashOf(const std::string& text) {
    return hashOf(QByteArray::fromStdString(text));
}

TEST(WebText, Sha256AgreesWithQtsAtEveryPaddingLength) {
    // The lengths around a block's end, where the padding takes one block or two.
    for (size_t length : {0, 1, 55, 56, 63, 64, 65, 119, 120, 1000}) {
        std::string bytes;
        // The step of 7 has no factor in common with 256, so the bytes run through 256 different
        // values before they repeat. Long inputs thus hold bytes above 0x7F too, where a signed
        // char handled wrongly would show.
        for (size_t i = 0; i < length; ++i)
            bytes += static_cast<char>(i * 7 + 3);
        EXPECT_EQ(html::base64(html::sha256(bytes)), hashOf(bytes)) << length;
    }
}

/// A text without the Unicode isolates FSI and PDI.
std::string withoutIsolates(std::string text) {
    // An isolate takes three bytes in UTF-8, so the whole sequence is erased and not one char. The
    // search starts again from the front after each removal and ends when none is left.
    for (const std::string isolate : {"\u2068", "\u2069"})
        for (size_t at; (at = text.find(isolate)) != std::string::npos;)
            text.erase(at, isolate.size());
    return text;
}

/// The board of the page's data after every step, and the scores its events tell.
struct FoldedData {
    QJsonObject board;
    QJsonObject playEnded, shootoutEnded;
};
FoldedData fold(const QJsonObject& data) {
    FoldedData f{data["board"].toObject(), {}, {}};
    auto apply = [&f](const QJsonValue& change) {
        const QJsonObject c = change.toObject();
        for (auto it = c.begin(); it != c.end(); ++it)
            f.board[it.key()] = it.value();
    };
    for (const QJsonValue& step : data["steps"].toArray()) {
        for (const QJsonValue& event : step["events"].toArray()) {
            if (event["event"] == "LineShown") // the line shown is the commentary
                f.board["commentary"] = event["text"];
            // An entry added goes at the end of its side's list unless the change gives it.
            const QString list = event["side"].toString() + "Entries";
            if (event["event"] == "EntryAdded" && !event["board"].toObject().contains(list)) {
                QJsonArray entries = f.board[list].toArray();
                entries.append(event["entry"]);
                f.board[list] = entries;
            }
            apply(event["board"]);
            if (event["event"] == "PlayEnded")
                f.playEnded = event.toObject();
            if (event["event"] == "ShootoutEnded")
                f.shootoutEnded = event.toObject();
        }
        apply(step["board"]);
    }
    return f;
}

// An element that is no string becomes an empty one instead of being dropped, so the list keeps
// its length and positions. A value that is no array gives an empty list.
std::vector<std::string> strings(const QJsonValue& array) {
    std::vector<std::string> list;
    for (const QJsonValue& v : array.toArray())
        list.push_back(v.toString().toStdString());
    return list;
}

// A missing key, a null or a number all read as an empty text. Where an empty text would let a
// check pass for nothing, the tests assert first that there is one.
std::string str(const QJsonValue& v) {
    return v.toString().toStdString();
}

/// The page's data, its changes folded in order, ends where the summary of its report does.
void expectTheSummarysEnd(const QJsonObject& data, const QJsonObject& summary,
                          TextEncoding encoding) {
    // Only the end state is compared, not the way there. An ASSERT that fails in this function
    // leaves the function alone; the calling test goes on.
    const FoldedData end = fold(data);
    for (const char* side : {"home", "away"}) {
        SCOPED_TRACE(side);
        const QJsonObject s = summary[side].toObject();
        const QString prefix = side;
        // The board keeps both sides in one flat object, with keys such as "homeName" and
        // "awayGoals", while the summary has an object for each side.
        EXPECT_EQ(str(end.board[prefix + "Name"]), support::shown(s["name"], encoding));
        EXPECT_EQ(strings(end.board[prefix + "Entries"]),
                  support::shownList(s["entries"], encoding));
        EXPECT_EQ(str(end.playEnded[side]), support::shown(s["score"], encoding));
        // The summary must give "shootout" as an explicit null when there was none. A missing key
        // is undefined in Qt's JSON, not null, and would lead into the other branch.
        if (s["shootout"].isNull()) {
            EXPECT_TRUE(end.shootoutEnded.isEmpty());
        } else {
            EXPECT_EQ(str(end.shootoutEnded[side]), support::shown(s["shootout"], encoding));
            // After a shootout the goals left on the board are those of the shootout, while the
            // score of play is kept in the PlayEnded event checked above.
            EXPECT_EQ(str(end.board[prefix + "Goals"]), support::shown(s["shootout"], encoding));
        }
        const QJsonObject statistics = s["statistics"].toObject();
        const QJsonArray names = data["statistics"]["names"].toArray();
        const QJsonArray values = data["statistics"][side].toArray();
        // The values are matched by name and not by position, because a QJsonObject gives its keys
        // in sorted order and the page lists them in its own. Equal counts are asserted first, so
        // that a statistic missing from the page cannot go unnoticed.
        ASSERT_EQ(names.size(), statistics.size());
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(str(values[i]), support::shown(statistics[names[i].toString()], encoding))
                << names[i].toString().toStdString();
    }
}

TEST(HtmlPages, EverySamplesPageIsSelfContainedAndHoldsTheMatchTheSummaryShows) {
    for (const std::string& sample : support::Samples) {
        SCOPED_TRACE(sample);
        const std::string report = std::string(CORVANE_SAMPLES) + "/" + sample;
        // One report without -o: its page on standard output.
        const support::ProgramRun run =
            support::runCorvane({"--html", QString::fromStdString(report)});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string& page = run.out;
        EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_LE(page.size(), 260u * 1000u);

        // Nothing from outside: every picture a data: URL, no address of any kind.
        std::string withoutData = page;
        static const QRegularExpression dataUrl("data:image/(png|jpeg);base64,[A-Za-z0-9+/=]+");
        withoutData = QString::fromStdString(withoutData).replace(dataUrl, "DATA").toStdString();
        for (const char* address : {"http:", "https:", "//", "ftp:", "url(\"h"})
            EXPECT_EQ(withoutData.find(address), std::string::npos) << address;
        static const QRegularExpression sources("(src|href)=\"([^\"]*)\"");
        for (auto it = sources.globalMatch(QString::fromStdString(withoutData)); it.hasNext();) {
            const auto m = it.next();
            EXPECT_TRUE(m.captured(2) == "DATA" || m.captured(2) == "index.html")
                << m.captured(0).toStdString();
        }

        // The policy allows the page's own script and style sheet, by their hashes, and
        // nothing else.
        const QByteArray script = QByteArray::fromStdString(pageScript(page));
        EXPECT_NE(page.find("content=\"default-src 'none'; script-src 'sha256-" + hashOf(script) +
                            "'; style-src 'sha256-" + hashOf(pageStyle(page)) + "'; img-src"),
                  std::string::npos);
        EXPECT_EQ(page.find("unsafe-"), std::string::npos);
        // The script makes no markup and runs no string as code.
        for (const char* sink : {"innerHTML", "outerHTML", "insertAdjacentHTML", "document.write",
                                 "eval(", "Function(", "setTimeout(\"", "javascript:"})
            EXPECT_EQ(script.indexOf(sink), -1) << sink;
        // The data element holds no "<" at all, so nothing in it can end it.
        const std::string open = "<script type=\"application/json\" id=\"match-data\">";
        const size_t dataFrom = page.find(open) + open.size();
        EXPECT_EQ(page.find('<', dataFrom), page.find("</script>", dataFrom));

        // The data, its changes folded in order, ends where the summary does.
        const QJsonObject data = support::pageData(page);
        ASSERT_FALSE(data.isEmpty());
        expectTheSummarysEnd(data, support::summaryOf(report), support::encodingOf(report));
        // Every tick is of a pace on the slider's interval, which the page reads after it; no
        // pace change in the data is only that.
        QJsonObject paces = data["paces"].toObject();
        QString ticker;
        for (const QJsonValue& step : data["steps"].toArray()) {
            const bool tick = !step.toObject().contains("operation");
            EXPECT_TRUE(tick || step["operation"] == "pressPlay");
            if (step.toObject().contains("ticker"))
                ticker = step["ticker"].toString();
            for (const QJsonValue& e : step["events"].toArray()) {
                if (e["event"] != "TimerChanged")
                    continue;
                const QJsonObject before = paces[e["ticker"].toString()].toObject();
                EXPECT_FALSE(before["enabled"] == e["enabled"] && before["interval"] == "speed" &&
                             e["interval"] == "speed" && !e.toObject().contains("board"))
                    << QJsonDocument(e.toObject()).toJson().toStdString();
                paces[e["ticker"].toString()] = e.toObject();
            }
            if (tick) {
                ASSERT_FALSE(ticker.isEmpty());
                EXPECT_EQ(paces[ticker].toObject()["interval"], "speed") << ticker.toStdString();
            }
        }
        // A flash given as a cycle takes as long as the window's: 1.5 s for a goal, 1.3 s for
        // a card.
        for (const QJsonValue& step : data["steps"].toArray()) {
            for (const QJsonValue& e : step["events"].toArray()) {
                if (e["event"] != "Flash")
                    continue;
                const bool cycle = e.toObject().contains("cycle");
                int ms = 0;
                for (const QJsonValue& s : e[cycle ? "cycle" : "steps"].toArray())
                    ms += s[1].toInt();
                if (cycle) {
                    EXPECT_GE(e["times"].toInt(), 2);
                    ms *= e["times"].toInt();
                }
                EXPECT_EQ(ms, e["kind"] == "goal" ? 1500 : 1300)
                    << e["kind"].toString().toStdString();
            }
        }
    }
}

/// The bytes of a page's data for a match of `goals` goals (and as many substitutions and
/// lines of play), a minute apart where the report's minutes allow.
size_t pageDataBytes(const support::TempDir& dir, int goals) {
    support::TestReport layout;
    for (int i = 0; i < goals; ++i) {
        const int minute = 1 + i % 89;
        const std::string side = i % 2 ? "GRN" : "HAW";
        const std::string n = std::to_string(i);
        layout.commentary.push_back(support::minuteLine(minute, side, "A long ball forward " + n));
        layout.commentary.push_back(
            support::minuteLine(minute, side, "GOAL! S_Scorer" + n + " shoots"));
        layout.commentary.push_back(
            support::minuteLine(minute, side, "Substitution: P_On" + n + " on for B_Off" + n));
    }
    const std::string report =
        dir.write("goals-" + std::to_string(goals) + ".txt", support::buildReport(layout));
    const std::string dictionary = dir.write("test.stat", support::TestDictionary);
    const support::ProgramRun run =
        support::runCorvane({"--dictionary", QString::fromStdString(dictionary), "--html",
                             QString::fromStdString(report)});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string open = "<script type=\"application/json\" id=\"match-data\">";
    const size_t from = run.out.find(open);
    EXPECT_NE(from, std::string::npos);
    return run.out.find("</script>", from) - from - open.size();
}

/// Each entry is written once: the data of a match grows in step with its report, however
/// many goals and substitutions its lists come to hold.
TEST(HtmlPages, APagesDataGrowsInStepWithItsEntries) {
    support::TempDir dir;
    const size_t base = pageDataBytes(dir, 0);
    const size_t some = pageDataBytes(dir, 200) - base;
    const size_t twice = pageDataBytes(dir, 400) - base;
    // A list written whole at each entry would make twice the entries take four times the bytes.
    EXPECT_LT(twice, some * 21 / 10) << some << " bytes for 200 entries, " << twice << " for 400";
    EXPECT_GT(twice, some * 19 / 10) << some << " bytes for 200 entries, " << twice << " for 400";
}

TEST(HtmlPages, LayoutAndDictionaryWorkAsForTheSummary) {
    const std::string formats = std::string(CORVANE_SAMPLES) + "/../formats/";
    const std::string samples = std::string(CORVANE_SAMPLES) + "/";
    const std::pair<QStringList, std::string> cases[] = {
        {{"--layout", QString::fromStdString(formats + "player-tables.format")},
         samples + "01-derby-decided-in-play.txt"},
        {{"--dictionary", QString::fromStdString(formats + "player-tables.stat")},
         samples + "01-derby-decided-in-play.txt"},
        {{"--layout", QString::fromStdString(formats + "classic.format")},
         samples + "04-league-player-tables.txt"},
        // A dictionary that is not there: the summary's error.
        {{"--dictionary", "/no/such/dictionary.stat"}, samples + "01-derby-decided-in-play.txt"},
    };
    for (const auto& [options, report] : cases) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const QString path = QString::fromStdString(report);
        // The same options and report go through --summary, and what it gives is the expectation
        // for the page. Its exit status is not checked, because one case is meant to fail and is
        // told by the "error" in the JSON.
        const support::ProgramRun summaryRun =
            support::runCorvane(QStringList{"--summary", "--json"} + options + QStringList{path});
        const QJsonObject summary =
            QJsonDocument::fromJson(QByteArray::fromStdString(summaryRun.out)).object();
        const support::ProgramRun run =
            support::runCorvane(QStringList{"--html"} + options + QStringList{path});
        // Depends on the summary writing "error" as null when all went well; a missing key would
        // be undefined and count as a failure.
        if (summary["error"].isNull()) {
            ASSERT_EQ(run.status, 0) << run.err;
            expectTheSummarysEnd(support::pageData(run.out), summary, support::encodingOf(report));
        } else {
            const std::string error = str(summary["error"]);
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.out.empty());
            // Just the first line of the error is looked for. Without a line end, find gives npos
            // and substr takes the whole text, so errors of one line work too.
            EXPECT_NE(run.err.find("corvane: " + report + ": " + error.substr(0, error.find('\n'))),
                      std::string::npos)
                << run.err;
        }
    }
}

TEST(HtmlPages, ARoundListsEveryMatchAndEveryFailureAndTheOthersGoOn) {
    support::TempDir dir;
    const std::string samples = CORVANE_SAMPLES;
    std::filesystem::create_directories(dir.path("other"));
    std::filesystem::copy_file(samples + "/02-cup-tie-penalties.txt",
                               dir.path("other/01-derby-decided-in-play.txt"));
    const std::string shortReport = dir.write("cut <short>.txt", "Only\nthree\nlines\n");
    const std::vector<std::string> reports = {samples + "/01-derby-decided-in-play.txt",
                                              dir.path("missing.txt"), shortReport,
                                              dir.path("other/01-derby-decided-in-play.txt")};
    QStringList args{"--html"};
    for (const std::string& r : reports)
        args << QString::fromStdString(r);
    args << "-o" << QString::fromStdString(dir.path("round"));
    const support::ProgramRun run = support::runCorvane(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());

    const std::string index = support::readFile(dir.path("round/index.html"));
    const auto pages = std::filesystem::directory_iterator(dir.path("round"));
    // The two pages, the index and the page that plays the round at once, linked from it.
    EXPECT_EQ(std::distance(std::filesystem::begin(pages), std::filesystem::end(pages)), 4);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path("round/play-the-round.html")));
    EXPECT_NE(index.find("<a href=\"play-the-round.html\">Play the round</a>"), std::string::npos);
    // The matches, in the order given, each linked to its page with its teams and scores.
    const std::pair<std::string, std::string> matches[] = {
        {"01-derby-decided-in-play.html", reports[0]},
        {"01-derby-decided-in-play-2.html", reports[3]}};
    size_t at = 0;
    for (const auto& [page, report] : matches) {
        SCOPED_TRACE(page);
        const QJsonObject summary = support::summaryOf(report);
        const std::string link = "<a href=\"" + page + "\"><bdi>" + str(summary["home"]["name"]) +
                                 "</bdi> v <bdi>" + str(summary["away"]["name"]) + "</bdi></a>";
        const size_t found = index.find(link, at);
        ASSERT_NE(found, std::string::npos) << link;
        at = found;
        const std::string score =
            str(summary["home"]["score"]) + "\u2013" + str(summary["away"]["score"]);
        // The score, hidden until the reader asks for the results.
        EXPECT_NE(index.find("<td class=\"score\"><span class=\"result\" hidden=\"\">" + score +
                                 "</span></td>",
                             found),
                  std::string::npos);
        // How it ended, each name between the isolates.
        const std::string final = str(summary["final"]);
        ASSERT_FALSE(final.empty());
        size_t line =
            index.find("<span class=\"result\" hidden=\"\"><br><span class=\"final\">", found);
        ASSERT_NE(line, std::string::npos);
        line = index.find("<span class=\"final\">", line);
        ASSERT_NE(line, std::string::npos);
        const std::string shown = index.substr(line + 20, index.find("</span>", line) - line - 20);
        EXPECT_EQ(withoutIsolates(shown), html::htmlEscaped(final));
        EXPECT_NE(shown.find("\u2068" + html::htmlEscaped(str(summary["home"]["name"])) + "\u2069"),
                  std::string::npos);
        EXPECT_EQ(withoutIsolates(str(
                      support::pageData(support::readFile(dir.path("round/" + page)))["final"])),
                  final);
        const QJsonObject data = support::pageData(support::readFile(dir.path("round/" + page)));
        EXPECT_TRUE(data["round"].toBool());
        EXPECT_EQ(str(data["file"]), std::filesystem::path(report).filename().string());
        EXPECT_EQ(support::readFile(dir.path("round/" + page)).find(CORVANE_SAMPLES),
                  std::string::npos);
    }
    // The failures: their errors, as the summary gives them but with the report's name for its
    // path, escaped, and told on standard error with the path.
    for (const std::string& report : {reports[1], reports[2]}) {
        SCOPED_TRACE(report);
        const std::string error = str(support::summaryOf(report)["error"]);
        ASSERT_NE(error.find(report), std::string::npos);
        const QString nameOnly = QString::fromStdString(error).replace(
            QString::fromStdString(report),
            QString::fromStdString(std::filesystem::path(report).filename().string()));
        EXPECT_NE(index.find(html::htmlEscaped(nameOnly.toStdString())), std::string::npos)
            << index;
        EXPECT_NE(index.find("<bdi class=\"file\">" +
                             html::htmlEscaped(std::filesystem::path(report).filename().string()) +
                             "</bdi>"),
                  std::string::npos);
        EXPECT_NE(run.err.find("corvane: " + report + ": " + error.substr(0, error.find('\n'))),
                  std::string::npos)
            << run.err;
    }
    // No folder of the machine that wrote it.
    EXPECT_EQ(index.find(dir.path("")), std::string::npos);
    EXPECT_EQ(index.find(samples), std::string::npos);
    // One script, its own, allowed by its hash alone.
    const size_t script = index.find("<script>");
    ASSERT_NE(script, std::string::npos);
    EXPECT_EQ(index.find("<script", script + 1), std::string::npos);
    EXPECT_NE(html::indexPagePolicy().find(
                  "script-src 'sha256-" +
                  hashOf(index.substr(script + 8, index.find("</script>", script) - script - 8)) +
                  "'"),
              std::string::npos);
    EXPECT_NE(index.find("content=\"" + html::indexPagePolicy() + "\""), std::string::npos);
    EXPECT_NE(html::indexPagePolicy().find("style-src 'sha256-" + hashOf(pageStyle(index)) + "'"),
              std::string::npos);
    EXPECT_EQ(index.find("unsafe-"), std::string::npos);

    // One report into a folder that exists: its page and an index of it alone.
    const std::string single = dir.path("single");
    std::filesystem::create_directories(single);
    const support::ProgramRun one = support::runCorvane(
        {"--html", QString::fromStdString(reports[0]), "-o", QString::fromStdString(single)});
    EXPECT_EQ(one.status, 0) << one.err;
    const std::string singleIndex = support::readFile(single + "/index.html");
    EXPECT_NE(singleIndex.find("<a href=\"01-derby-decided-in-play.html\">"), std::string::npos);
    EXPECT_EQ(singleIndex.find("<tr class=\"failed\">"), std::string::npos);
    EXPECT_TRUE(
        support::pageData(support::readFile(single + "/01-derby-decided-in-play.html"))["round"]
            .toBool());
}

/// Every file under a folder with its bytes.
std::map<std::string, std::string> filesUnder(const std::string& folder) {
    // A map, so that two snapshots compare by path and content whatever order the file system
    // lists them in. A symbolic link is noted as such and not read through: a link replaced by a
    // real file then shows as a difference even if the bytes are the same. Folders themselves are
    // not recorded.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files[entry.path().string()] =
                entry.is_symlink() ? "(link)" : support::readFile(entry.path());
    return files;
}

TEST(HtmlWriting, AnInputIsNeverWrittenOverUnderAnyName) {
    support::TempDir dir;
    const std::string samples = std::string(CORVANE_SAMPLES) + "/";
    const std::string formats = samples + "../formats/";
    // The inputs are copies in the temporary folder, so a run that did write over one would not
    // damage the samples.
    const std::string report =
        dir.write("victim.txt", support::readFile(samples + "01-derby-decided-in-play.txt"));
    const std::string other =
        dir.write("other.txt", support::readFile(samples + "02-cup-tie-penalties.txt"));
    const std::string dictionary =
        dir.write("words.stat", support::readFile(formats + "player-tables.stat"));
    const std::string layout =
        dir.write("layout.format", support::readFile(formats + "classic.format"));
    std::filesystem::create_symlink(report, dir.path("link.html"));
    // A hard link is the same file under a second name with nothing in its path to resolve, so
    // comparing paths, even canonical ones, would not notice it. The files themselves have to be
    // compared.
    std::filesystem::create_hard_link(report, dir.path("hard.html"));
    std::filesystem::create_directories(dir.path("round"));
    // The dictionary lies exactly where the round's index would be written. The folder's name
    // given to -o says nothing of this clash; it appears only once the names of the files to write
    // are known.
    const std::string roundIndex =
        dir.write("round/index.html", support::readFile(formats + "player-tables.stat"));
    // A report already called derby.html yields a page of that same name, so with its own folder
    // as the target it would be replaced by its page.
    const std::string reportAsPage =
        dir.write("round/derby.html", support::readFile(samples + "01-derby-decided-in-play.txt"));
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    const std::pair<QStringList, std::string> cases[] = {
        {{"--html", q(report), "-o", q(report)}, report},
        {{"--html", q(report), "-o", q(dir.path("link.html"))}, report},
        {{"--html", q(report), "-o", q(dir.path("hard.html"))}, report},
        {{"--html", q(report), "-o", q(dir.path("./sub/../victim.txt"))}, report},
        {{"--dictionary", q(dictionary), "--html", q(report), "-o", q(dictionary)}, dictionary},
        {{"--layout", q(layout), "--html", q(report), "-o", q(layout)}, layout},
        {{"--html", q(report), q(other), "-o", q(report)}, report},
        // In a round's folder: the index, and a page named after its report.
        {{"--dictionary", q(roundIndex), "--html", q(report), q(other), "-o", q(dir.path("round"))},
         roundIndex},
        {{"--html", q(other), q(reportAsPage), "-o", q(dir.path("round"))}, reportAsPage},
    };
    // The path "./sub/../victim.txt" can be opened only if "sub" exists, since the system walks
    // through it. The folder is made before the snapshot and before the first run.
    std::filesystem::create_directories(dir.path("sub"));
    // Taken once everything is set up and compared after each case, so a file changed by one run
    // would show at once, as would a temporary file left behind.
    const auto before = filesUnder(dir.path(""));
    for (const auto& [args, input] : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const support::ProgramRun run = support::runCorvane(args);
        // 2 is for a command line that is refused before anything is done; a run that starts and
        // then fails to write ends with 1.
        EXPECT_EQ(run.status, 2);
        // The message names the input by the path it was given as, also where -o used a link or a
        // roundabout path to it.
        EXPECT_NE(run.err.find(" is the input " + input + ": it is not written over"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.out.empty());
        // Nothing written, nothing left behind.
        EXPECT_EQ(filesUnder(dir.path("")), before);
    }
}

TEST(HtmlWriting, AFileThatCannotBeWrittenWholeLeavesNoPartAndSaysWhy) {
    // A page is some 200 KB: with files limited to 64 KB, every page fails and the index does
    // not; the process's file size limit fails a write as a full disk does.
    constexpr unsigned long Limit = 64 * 1024;
    const std::string tooLarge = std::strerror(EFBIG);
    support::TempDir dir;
    const std::string samples = std::string(CORVANE_SAMPLES) + "/";
    std::filesystem::create_directories(dir.path("round"));
    dir.write("round/02-cup-tie-penalties.html", "last week's page");

    const support::ProgramRun round = support::runCorvane(
        {"--html", QString::fromStdString(samples + "01-derby-decided-in-play.txt"),
         QString::fromStdString(samples + "02-cup-tie-penalties.txt"), "-o",
         QString::fromStdString(dir.path("round"))},
        support::RunConditions{Limit, {}});
    EXPECT_EQ(round.status, 1);
    for (const char* page : {"01-derby-decided-in-play.html", "02-cup-tie-penalties.html"}) {
        EXPECT_NE(round.err.find("corvane: cannot write " + dir.path("round/") + page + ": " +
                                 tooLarge + "\n"),
                  std::string::npos)
            << round.err;
    }
    // The page written before is as it was, and no part of a new one is left.
    const auto files = filesUnder(dir.path("round"));
    // The round's page (smaller than the limit) is written beside them.
    ASSERT_EQ(files.size(), 3u) << files.rbegin()->first;
    EXPECT_EQ(files.count(dir.path("round/play-the-round.html")), 1u);
    EXPECT_EQ(files.at(dir.path("round/02-cup-tie-penalties.html")), "last week's page");
    const std::string index = files.at(dir.path("round/index.html"));
    EXPECT_NE(index.find("Cannot write the page 01-derby-decided-in-play.html: " + tooLarge + "."),
              std::string::npos)
        << index;

    // One page to a file, and to a standard output that cannot take it.
    const QString report = QString::fromStdString(samples + "03-league-thrashing.txt");
    const support::ProgramRun single = support::runCorvane(
        {"--html", report, "-o", QString::fromStdString(dir.path("single.html"))},
        support::RunConditions{Limit, {}});
    EXPECT_EQ(single.status, 1);
    EXPECT_NE(single.err.find("corvane: cannot write " + dir.path("single.html") + ": " + tooLarge),
              std::string::npos)
        << single.err;
    // Standard output to a file beyond the size limit fails as a full disk would.
    support::TempDir elsewhere;
    const support::ProgramRun full = support::runCorvane(
        {"--html", report},
        support::RunConditions{Limit, QString::fromStdString(elsewhere.path("out.html"))});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "corvane: cannot write the page to standard output: " + tooLarge + "\n");
    EXPECT_EQ(filesUnder(dir.path("")).size(), 3u); // the round's three files, nothing more
}

TEST(HtmlWriting, OnlyRegularFilesAreReplacedAndLinksStayLinks) {
    namespace fs = std::filesystem;
    support::TempDir dir;
    const QString report =
        QString::fromStdString(std::string(CORVANE_SAMPLES) + "/03-league-thrashing.txt");
    const support::ProgramRun expected = support::runCorvane({"--html", report});
    ASSERT_EQ(expected.status, 0) << expected.err;
    const std::string& page = expected.out;
    const auto toPath = [&](const char* name) { return QString::fromStdString(dir.path(name)); };

    // "-o -" is standard output, and makes no file named "-".
    const support::ProgramRun dash =
        support::runCorvane({"--html", report, "-o", "-"}, QString::fromStdString(dir.path("")));
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_TRUE(dash.out == page);
    EXPECT_FALSE(fs::exists(dir.path("-")));
    const support::ProgramRun dashRound = support::runCorvane({"--html", report, report, "-o", "-"},
                                                              QString::fromStdString(dir.path("")));
    EXPECT_EQ(dashRound.status, 2);
    EXPECT_NE(dashRound.err.find("-o - is standard output"), std::string::npos) << dashRound.err;

    // A link, relative or absolute, to a page or to where a page will be: the link stays a
    // link and its target takes the page.
    dir.write("old.html", "last week's page");
    fs::create_symlink("old.html", dir.path("relative.html"));
    fs::create_directories(dir.path("pages"));
    fs::create_symlink(dir.path("pages/new.html"), dir.path("absolute.html"));
    fs::create_symlink("relative.html", dir.path("chained.html"));
    for (const auto& [link, target] :
         {std::pair{"relative.html", "old.html"}, std::pair{"absolute.html", "pages/new.html"},
          std::pair{"chained.html", "old.html"}}) {
        SCOPED_TRACE(link);
        const support::ProgramRun run = support::runCorvane({"--html", report, "-o", toPath(link)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::is_symlink(dir.path(link)));
        EXPECT_TRUE(support::readFile(dir.path(target)) == page);
    }
    // A loop of links is told, and nothing is made.
    fs::create_symlink("loop-b.html", dir.path("loop-a.html"));
    fs::create_symlink("loop-a.html", dir.path("loop-b.html"));
    const support::ProgramRun loop =
        support::runCorvane({"--html", report, "-o", toPath("loop-a.html")});
    EXPECT_EQ(loop.status, 1);
    EXPECT_NE(
        loop.err.find("cannot write " + dir.path("loop-a.html") + ": " + std::strerror(ELOOP)),
        std::string::npos)
        << loop.err;

    // A named pipe stays a pipe, and its reader gets the page.
    const std::string fifo = dir.path("page.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The test holds a writer of its own until the program has ended, so that the reader
    // sees the end of the pipe only once every writer is gone, whatever the program did.
    const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int ownWriter = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(readEnd, 0);
    ASSERT_GE(ownWriter, 0);
    std::string got;
    std::thread reader([&] {
        char buffer[65536];
        for (;;) {
            pollfd p{readEnd, POLLIN, 0};
            ::poll(&p, 1, -1);
            const ssize_t n = ::read(readEnd, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                break;
            if (n > 0)
                got.append(buffer, static_cast<size_t>(n));
        }
    });
    const support::ProgramRun piped =
        support::runCorvane({"--html", report, "-o", QString::fromStdString(fifo)});
    ::close(ownWriter);
    reader.join();
    ::close(readEnd);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(got == page) << got.size() << " bytes read of " << page.size();
    struct stat s {};
    ASSERT_EQ(::lstat(fifo.c_str(), &s), 0);
    EXPECT_TRUE(S_ISFIFO(s.st_mode));

    // A socket cannot be written into; it is told, and left as it was.
    const std::string socketPath = dir.path("page.socket");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const support::ProgramRun socketRun =
        support::runCorvane({"--html", report, "-o", QString::fromStdString(socketPath)});
    ::close(sock);
    EXPECT_EQ(socketRun.status, 1);
    EXPECT_NE(socketRun.err.find("cannot write " + socketPath + ": it is a socket, not a file"),
              std::string::npos)
        << socketRun.err;
    ASSERT_EQ(::lstat(socketPath.c_str(), &s), 0);
    EXPECT_TRUE(S_ISSOCK(s.st_mode));
}

TEST(HtmlPages, WithSharedArtAFoldersPagesShareOneArtworkFile) {
    support::TempDir dir;
    const std::string samples = std::string(CORVANE_SAMPLES) + "/";
    const QString derby = QString::fromStdString(samples + "01-derby-decided-in-play.txt");
    const QString penalties = QString::fromStdString(samples + "02-cup-tie-penalties.txt");
    const support::ProgramRun run =
        support::runCorvane({"--html", derby, penalties, "--shared-art", "-o",
                             QString::fromStdString(dir.path("round"))});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string art = support::readFile(dir.path("round/corvane-art.svg"));
    EXPECT_EQ(art.rfind("<svg ", 0), 0u);
    // Each view is a named part of the one picture. The pages pick it by the fragment of the
    // address, as in "corvane-art.svg#main", so these ids and the pages' src values have to change
    // together.
    for (const char* view : {"<view id=\"main\"", "<view id=\"stats\""})
        EXPECT_NE(art.find(view), std::string::npos) << view;
    EXPECT_NE(art.find("href=\"data:image/jpeg;base64,"), std::string::npos);
    for (const char* name : {"01-derby-decided-in-play.html", "02-cup-tie-penalties.html"}) {
        SCOPED_TRACE(name);
        const std::string page = support::readFile(dir.path("round/") + name);
        // The large JPEG pictures must have moved out to the shared file; other small data:
        // pictures may stay in the page, and the policy below still allows them.
        EXPECT_EQ(page.find("data:image/jpeg"), std::string::npos);
        EXPECT_NE(page.find("src=\"corvane-art.svg#main\""), std::string::npos);
        EXPECT_NE(page.find("src=\"corvane-art.svg#stats\""), std::string::npos);
        EXPECT_NE(page.find("content=\"" + html::matchPagePolicy(html::Art::Shared) + "\""),
                  std::string::npos);
        // A picture from a file beside the page is not a data: URL, so without 'self' the browser
        // would block it.
        EXPECT_NE(html::matchPagePolicy(html::Art::Shared).find("img-src data: 'self';"),
                  std::string::npos);
        EXPECT_LT(page.size(), 100u * 1000u);
    }
    // A single page holds its artwork: --shared-art is refused for it, and nothing is written.
    const std::pair<QStringList, std::string> refused[] = {
        {{"--html", derby, "--shared-art", "-o", QString::fromStdString(dir.path("one.html"))},
         "corvane: --shared-art is for a folder of pages"},
        {{"--html", derby, "--shared-art"}, "corvane: --shared-art goes with --html and -o FOLDER"},
        {{"--summary", derby, "--shared-art"},
         "corvane: --shared-art goes with --html and -o FOLDER"},
    };
    for (const auto& [args, error] : refused) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const support::ProgramRun r = support::runCorvane(args);
        EXPECT_EQ(r.status, 2);
        // Only the start of the message is fixed, so help or a hint may follow it.
        EXPECT_EQ(r.err.rfind(error, 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // The path that the first refused run was given.
    EXPECT_FALSE(std::filesystem::exists(dir.path("one.html")));
}

// --web-app: one page holding the player, the artwork and the engine, from nothing outside.
TEST(WebApp, IsOnePageWithTheEngineInsideAndNothingFromOutside) {
    const std::string engine = std::string(CORVANE_PROGRAM_FOLDER) + "/web";
    if (!std::filesystem::exists(engine + "/corvane-engine.wasm"))
        GTEST_SKIP() << "built without emscripten: no web app's engine";
    support::TempDir dir;
    const std::string folder = dir.path("app");
    const support::ProgramRun run =
        support::runCorvane({"--web-app", QString::fromStdString(folder)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"index.html"});
    const std::string page = support::readFile(folder + "/index.html");

    // The engine inside, as built: its WebAssembly in base64, its script as the text that
    // the page's script starts the engine's worker from, which no script element runs.
    const std::string wasm = support::readFile(engine + "/corvane-engine.wasm");
    EXPECT_NE(page.find("<script type=\"application/wasm\" id=\"engine-wasm\">" +
                        html::base64(wasm) + "</script>"),
              std::string::npos);
    const std::string workerStart = "<script type=\"text/plain\" id=\"engine-script\">";
    const size_t worker = page.find(workerStart);
    ASSERT_NE(worker, std::string::npos);
    const std::string workerScript = page.substr(
        worker + workerStart.size(), page.find("</script>", worker) - worker - workerStart.size());
    EXPECT_EQ(workerScript.rfind(support::readFile(engine + "/corvane-engine.js"), 0), 0u);
    const std::string script = pageScript(page);
    EXPECT_EQ(script.find("CorvaneEngine({"), std::string::npos) << "the engine in the page";
    EXPECT_EQ(script.rfind("/* What every player of the pages shares", 0), 0u)
        << "the players' shared part first";
    EXPECT_LT(script.find("/* Plays back a match"), script.find("/* The web app:"))
        << "the page's player before the web app";
    // The policy: this script by its hash, WebAssembly, a worker the script makes, this style
    // sheet, nothing else.
    EXPECT_NE(page.find("content=\"default-src 'none'; script-src 'sha256-" + hashOf(script) +
                        "' 'wasm-unsafe-eval'; worker-src data:; style-src 'sha256-" +
                        hashOf(pageStyle(page)) +
                        "'; img-src data:; base-uri 'none'; form-action 'none'\""),
              std::string::npos);
    EXPECT_EQ(page.find("unsafe-inline"), std::string::npos);
    EXPECT_EQ(page.find("'unsafe-eval'"), std::string::npos);
    for (const std::string* text : {&script, &workerScript})
        for (const char* sink : {"innerHTML", "outerHTML", "insertAdjacentHTML", "document.write",
                                 "eval(", "new Function(", "setTimeout(\"", "javascript:"})
            EXPECT_EQ(text->find(sink), std::string::npos) << sink;
    static const QRegularExpression sources("(src|href)=\"([^\"]*)\"");
    for (auto it = sources.globalMatch(QString::fromStdString(page)); it.hasNext();) {
        const auto m = it.next();
        EXPECT_TRUE(m.captured(2).startsWith("data:") || m.captured(2) == "index.html")
            << m.captured(0).left(80).toStdString();
    }
    // No match's data: the app plays what the browser reads.
    EXPECT_NE(page.find("<script type=\"application/json\" id=\"match-data\"></script>"),
              std::string::npos);
}

TEST(WebApp, AnEngineScriptThatWouldEndThePagesScriptIsRefused) {
    // An HTML parser ends a script at "</script" in any case of letters, even before the ">"
    // arrives, and "<!--" can change how it reads a following "<script". Escaping would alter the
    // engine's code, so webAppPage gives no page at all.
    for (const char* script : {"a </script> b", "a </SCRIPT b", "a <!-- b"})
        EXPECT_FALSE(html::webAppPage({script, "wasm"})) << script;
    EXPECT_TRUE(html::webAppPage({"var CorvaneEngine = 1;", "wasm"}));
}

TEST(WebApp, TheCommandLineIsCheckedAndAFolderThatIsAFileRefused) {
    support::TempDir dir;
    const QString derby =
        QString::fromStdString(std::string(CORVANE_SAMPLES) + "/01-derby-decided-in-play.txt");
    const QString app = QString::fromStdString(dir.path("app"));
    const std::pair<QStringList, std::string> refused[] = {
        {{"--web-app", app, derby}, "corvane: --web-app takes no report"},
        {{"--web-app", app, "--dictionary", derby}, "corvane: --web-app takes no --dictionary"},
        {{"--web-app", app, "--html", derby},
         "corvane: --summary, --tty, --html, --web-app and --script cannot be given together"},
        {{"--web-app"}, "corvane: --web-app needs an argument"},
    };
    for (const auto& [args, error] : refused) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const support::ProgramRun r = support::runCorvane(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind(error, 0), 0u) << r.err;
    }
    // None of the refused command lines may have made the folder, not even the one that also named
    // a report.
    EXPECT_FALSE(std::filesystem::exists(dir.path("app")));
    // A folder that is a file is left as it was.
    const std::string file = dir.write("taken", "a file");
    const support::ProgramRun r = support::runCorvane({"--web-app", QString::fromStdString(file)});
    // The command line is in order here and the failure comes from the file system, hence 1 and
    // not 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is a file, not a folder"), std::string::npos) << r.err;
    EXPECT_EQ(support::readFile(file), "a file");
    // Without its engine (a Corvane built without emscripten), it says so and writes nothing.
    std::ostringstream err;
    // Called directly and not through the program, because the program looks for its own engine
    // and may find one. The "no-engine" folder is never made, so this case runs the same on every
    // build.
    EXPECT_EQ(html::runWebApp(dir.path("app"), dir.path("no-engine"), err), 1);
    EXPECT_NE(err.str().find("this Corvane was built without it"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir.path("app")));
}

} // namespace
