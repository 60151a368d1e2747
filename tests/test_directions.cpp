// A text from outside keeps its directions to itself in every view's text: its explicit
// directional formatting characters pair up (one without its partner is shown as U+FFFD), so
// that between FSI and PDI (or in a <bdi>) nothing in it can end the isolate or reorder the
// text around it.

#include "DirectionSupport.h"
#include "MatchSupport.h"
#include "TextHelpers.h"

#include "app/cli/summary/Summary.h"
#include "frontend/PlainText.h"
#include "frontend/Round.h"
#include "match/Explain.h"
#include "page/WebText.h"
#include "text/Bytes.h"
#include "text/Exceptions.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace support::directions;
using support::Nesting;
using support::nestingOf;

// What an unpaired control is shown as.
const std::string Mark = "\uFFFD";

// A text without its controls and their marks: what is left of the name.
std::string withoutMarks(const std::string& shown) {
    std::string out = text::withoutDirections(shown);
    for (size_t at; (at = out.find(Mark)) != std::string::npos;)
        out.erase(at, Mark.size());
    return out;
}

// Every view's function from a report's or the system's bytes to the text it shows.
struct View {
    const char* name;
    std::function<std::string(const std::string&)> shown;
};
const std::vector<View>& views() {
    using text::TextEncoding;
    static const std::vector<View> all = {
        {"the windows and the summary (decodedText)",
         [](const std::string& b) { return text::decodedText(b, TextEncoding::Utf8); }},
        {"shownText", [](const std::string& b) { return text::shownText(b, TextEncoding::Utf8); }},
        {"a file name (shownName)", [](const std::string& b) { return text::shownName(b); }},
        {"the terminal (printable)",
         [](const std::string& b) { return printable(b, TextEncoding::Utf8); }},
        {"a path in the terminal (printablePath)",
         [](const std::string& b) { return printablePath(b); }},
        {"the pages and the web app (webText)",
         [](const std::string& b) { return html::webText(b, TextEncoding::Utf8); }},
        {"a message on a page (webText of the program's own)",
         [](const std::string& b) { return html::webText(b); }},
    };
    return all;
}

TEST(Directions, EveryViewKeepsEachControlAloneAndInPairsToItsText) {
    for (const View& view : views()) {
        for (const std::string& name : hostileNames()) {
            SCOPED_TRACE(std::string(view.name) + ": " + name);
            const std::string shown = view.shown(name);
            const Nesting n = nestingOf(shown);
            EXPECT_EQ(n.openAtEnd, 0);
            EXPECT_EQ(n.ignoredClosers, 0);
            // Between FSI and PDI, the text after the name stands outside every isolate and
            // embedding again.
            EXPECT_EQ(nestingOf(html::isolated(shown) + " v " + RLO).openAtEnd, 1);
            // Every character of the name is still there, in its order.
            EXPECT_EQ(withoutMarks(shown), text::withoutDirections(name));
            EXPECT_EQ(view.shown(shown), shown) << "balancing a balanced text changes it";
        }
    }
}

TEST(Directions, PairedControlsStayAndUnpairedOnesAreShownAsMarks) {
    const std::pair<std::string, std::string> cases[] = {
        // An isolate closed at the start, then an override never closed: both are seen, and
        // the name reads in its own order.
        {"Apes" + PDI + RLO + "United", "Apes" + Mark + Mark + "United"},
        {"Apes" + RLO + "United", "Apes" + Mark + "United"},
        {"Apes" + PDF + "United", "Apes" + Mark + "United"},
        {"Apes" + PDI + "United", "Apes" + Mark + "United"},
        {"Apes" + FSI + "United", "Apes" + Mark + "United"},
        {RLE + "Apes" + RLI + "United", Mark + "Apes" + Mark + "United"},
        // A PDF inside an isolate closes nothing outside it.
        {RLO + "Apes" + RLI + PDF + "United", Mark + "Apes" + Mark + Mark + "United"},
        // A PDI closes its isolate and ends the embeddings opened inside it unclosed.
        {RLI + "Apes" + RLO + "Uni" + PDI + "ted", RLI + "Apes" + Mark + "Uni" + PDI + "ted"},
        // What is paired already stays as it is.
        {"Apes " + RLO + "United" + PDF + " " + LRI + "FC" + PDI,
         "Apes " + RLO + "United" + PDF + " " + LRI + "FC" + PDI},
        // Each line of a text holds its own.
        {"Apes" + RLO + "\nUnited" + PDF, "Apes" + Mark + "\nUnited" + Mark},
        {"Apes" + RLO + "U" + PDF + "\n" + RLI + "FC" + PDI,
         "Apes" + RLO + "U" + PDF + "\n" + RLI + "FC" + PDI},
    };
    for (const auto& [bytes, shown] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(text::balancedDirections(bytes), shown);
        for (const View& view : views())
            EXPECT_EQ(view.shown(bytes), shown) << view.name;
    }
}

// A long line of openers, deeper than any renderer nests, is marked as deep as it goes.
TEST(Directions, OpenersBeyondAnyDepthAreAllMarked) {
    constexpr int Depth = 100000;
    std::string deep, marks;
    for (int i = 0; i < Depth; ++i) {
        deep += (i % 2 ? RLI : RLO);
        marks += Mark;
    }
    std::string pdfs, pdfMarks;
    for (int i = 0; i < 1000; ++i) {
        pdfs += PDF;
        pdfMarks += Mark;
    }
    // The PDFs after the innermost isolate close nothing, and nothing is closed.
    EXPECT_EQ(text::balancedDirections(deep + "x" + pdfs), marks + "x" + pdfMarks);
    EXPECT_EQ(
        nestingOf(text::shownText(deep + "x" + PDI + PDI, text::TextEncoding::Utf8)).openAtEnd, 0);
}

TEST(Directions, TextsWithoutControlsAreShownByteForByteAsBefore) {
    const std::string texts[] = {"Apes United", "", "Caf\u00e9 \u2013 \u201cquoted\u201d \u20ac5",
                                 "\u05d4\u05e4\u05d5\u05e2\u05dc \u200f(3)",
                                 "\u0627\u0644\u0623\u0647\u0644\u064a"};
    for (const std::string& t : texts) {
        EXPECT_EQ(text::balancedDirections(t), t);
        EXPECT_EQ(text::isolatedPart(t, text::TextEncoding::Utf8), t);
        EXPECT_FALSE(text::holdsDirections(t));
    }
    // Bytes that form no character are kept where they stand.
    EXPECT_EQ(text::balancedDirections("a\xE2\x80" + RLO + "b"), "a\xE2\x80" + Mark + "b");
}

TEST(Directions, Windows1252HoldsNoControlSoNothingChanges) {
    // The UTF-8 bytes of an override, in a report that is not UTF-8, are three characters.
    const std::string bytes = "Apes\xE9" + PDI + RLO + "United";
    ASSERT_EQ(text::displayEncoding(bytes), text::TextEncoding::Windows1252);
    EXPECT_EQ(text::decodedText(bytes, text::TextEncoding::Windows1252),
              "Apes\u00e9\u00e2\u0081\u00a9\u00e2\u20ac\u00aeUnited");
    EXPECT_EQ(text::isolatedPart(bytes, text::TextEncoding::Windows1252), bytes);
    EXPECT_EQ(text::isolatedPart(bytes), bytes);
    // No byte decodes to a character that steers the direction of text.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_FALSE(text::holdsDirections(text::decodedText(one, text::TextEncoding::Windows1252)))
            << b;
    }
}

TEST(Directions, APartOfALongerTextIsIsolatedOnlyWhenItHoldsControls) {
    EXPECT_EQ(text::isolatedPart("A_Home01", text::TextEncoding::Utf8), "A_Home01");
    EXPECT_EQ(text::isolatedPart("A_" + PDI + RLO + "Ho", text::TextEncoding::Utf8),
              FSI + "A_" + Mark + Mark + "Ho" + PDI);
    EXPECT_EQ(text::isolatedPart("match" + RLO + "txt.exe"),
              FSI + "match" + Mark + "txt.exe" + PDI);
}

// Paired controls take no column; the mark of an unpaired one takes one.
TEST(Directions, ATerminalGivesTheControlsNoColumn) {
    EXPECT_EQ(displayWidth(printable("Apes" + PDI + RLO + "United", text::TextEncoding::Utf8)), 12);
    EXPECT_EQ(displayWidth(printable("Apes" + RLO + "United" + PDF, text::TextEncoding::Utf8)), 10);
    EXPECT_EQ(displayWidth(FSI + "ab\u200f" + PDI), 2);
}

// A path that holds an override is isolated in every message that names it, so that the rest
// of the sentence keeps its order.
TEST(Directions, AMessageIsolatesThePathItNames) {
    const std::string path = "/tmp/match" + RLO + "txt.exe";
    const std::string isolatedPath = FSI + "/tmp/match" + Mark + "txt.exe" + PDI;
    const std::string messages[] = {
        text::EFOpenError(path).what(),  explainUnreadableReport(path),
        explainShortDictionary(path, 3), explainNotText(path),
        explainTooLarge("report", path),
    };
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        EXPECT_NE(message.find(isolatedPath), std::string::npos);
        EXPECT_EQ(nestingOf(message).openAtEnd, 0);
        EXPECT_EQ(text::decodedText(message, text::displayEncoding(message)), message);
    }
    EXPECT_EQ(explainNotText("/tmp/match.txt").find(FSI), std::string::npos);

    // On a page, the path gives way to the file's name alone, kept to itself as the path was.
    const std::pair<std::string, std::string> pages[] = {
        {path, "The report " + FSI + "match" + Mark + "txt.exe" + PDI + " is not a text"},
        {"/tmp/match.txt", "The report match.txt is not a text"},
    };
    for (const auto& [file, shown] : pages) {
        const std::string named = html::withFileName(explainNotText(file), file);
        EXPECT_EQ(named.rfind(shown, 0), 0u) << named;
        EXPECT_EQ(named.find("/tmp/"), std::string::npos) << named;
    }
}

// A scorer whose name holds a PDI and then an RLO: the entry keeps the name to itself, and
// the minute after it reads as a minute.
TEST(Directions, AnEntryIsolatesTheNameBeforeItsMinute) {
    support::TempDir dir;
    const std::string dictionary = dir.write("userdict.stat", support::TestDictionary);
    support::TestReport report;
    const std::string scorer = "A_" + PDI + RLO + "Ho";
    report.homeSquad[0] = scorer + std::string(16 - scorer.size(), ' ') + "squad";
    report.commentary = {support::minuteLine(30, "HAW", scorer + " scores a GOAL!"),
                         support::plainLine("Score: HAW 1-0 GRN"),
                         support::plainLine("Play restarts.")};
    const std::string path = dir.write("report.txt", support::buildReport(report));

    support::TestMatch game(dictionary);
    game.m.openReport(path);
    game.m.pressPlay();
    game.tick(match::Ticker::Play);
    const std::string entry = FSI + "A_" + Mark + Mark + "Ho" + PDI + " (30)";
    EXPECT_EQ(game.m.board().homeEntries, entry + "\n");
    EXPECT_EQ(nestingOf(game.m.board().homeEntries).openAtEnd, 0);

    // The summary's text and its JSON: every line holds its own.
    match::Setup setup;
    setup.dictionary = dictionary;
    const MatchSummary summary = summariseReport(path, setup);
    ASSERT_FALSE(summary.error) << *summary.error;
    for (const std::string& line : support::splitLines(summaryText(summary))) {
        SCOPED_TRACE(line);
        EXPECT_EQ(nestingOf(line).openAtEnd, 0);
        EXPECT_EQ(nestingOf(line).ignoredClosers, 0);
    }
    EXPECT_NE(summaryText(summary).find(entry), std::string::npos) << summaryText(summary);

    // In the round's row, the scorer's name stands on its own in the row's sentence.
    frontend::Round round({path}, setup);
    round.pressPlay();
    const auto shown = [](std::string_view b) {
        return text::shownText(b, text::TextEncoding::Utf8);
    };
    for (int i = 0; i < 100 && frontend::latestText(round.row(0), shown).empty(); ++i)
        round.step();
    const std::string latest = frontend::latestText(round.row(0), shown);
    EXPECT_EQ(latest, "30' Goal: " + FSI + "A_" + Mark + Mark + "Ho" + PDI + " (HAW), 1\u20130");
    EXPECT_EQ(nestingOf(latest).openAtEnd, 0) << latest;
    EXPECT_EQ(nestingOf(latest).ignoredClosers, 0) << latest;
}

} // namespace
