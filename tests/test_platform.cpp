/*
 * Holds the code under the match to worked examples: splitting text into lines, wording errors for
 * a box, choosing and applying a text encoding, and writing JSON. Most tests pass bytes to one
 * function and compare the answer with a table. Where the input space is too large for a table, a
 * second, simpler implementation or Qt itself gives the expected answer, on random input from a
 * fixed seed so that a failure repeats. Only the test of failing handlers starts a whole program;
 * the others call the functions directly. No test depends on another, since each builds its own
 * store, writer or temporary folder.
 */
#include "TestSupport.h"

#include "frontend/Json.h"
#include "platform/Application.h"
#include "platform/Text.h"
#include "text/Bytes.h"
#include "text/Exceptions.h"
#include "text/LineStore.h"
#include "ui/Unit1.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

using text::LineStore;

namespace {

// Goes through count() and line() alone and copies each line, so the result stays good after the
// store is loaded again or cleared.
std::vector<std::string> linesOf(const LineStore& store) {
    std::vector<std::string> lines;
    for (long long i = 0; i < store.count(); ++i)
        lines.emplace_back(store.line(i));
    return lines;
}

// The text is a std::string, not a char pointer, so that a case can hold a NUL with bytes after
// it.
struct LineCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

TEST(LineStore, SplitsTextByTheLineEndRules) {
    using namespace std::string_literals;
    // In "mixed ends", CR LF ends "a", the lone CR ends an empty line, LF ends "b", the next CR LF
    // ends another empty line and "c" is left open: five lines. The cases with a NUL need the s
    // suffix, as a plain literal would stop at the NUL and the bytes after it would never reach
    // the store.
    const LineCase cases[] = {
        {"LF", "a\nbb\nccc", {"a", "bb", "ccc"}},
        {"CR LF", "a\r\nbb\r\nccc\r\n", {"a", "bb", "ccc"}},
        {"CR alone", "a\rbb\rccc", {"a", "bb", "ccc"}},
        {"mixed ends", "a\r\n\rb\n\r\nc", {"a", "", "b", "", "c"}},
        {"final line end starts no line", "a\nb\n", {"a", "b"}},
        {"empty line in the middle", "a\n\nb", {"a", "", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"NUL ends the text", "a\nb\0c\nd"s, {"a", "b"}},
        {"NUL at the start", "\0abc"s, {}},
        {"empty text", "", {}},
        {"a lone line end", "\n", {""}},
        {"spaces are kept", "  a  \n\t", {"  a  ", "\t"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineStore store;
        store.loadFromText(c.text);
        EXPECT_EQ(linesOf(store), c.lines);
    }
}

// The line rules written as plainly as possible, to hold the fast indexer to.
std::vector<std::string> splitPlainly(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    // True while current holds characters that no line end has closed. It decides whether the rest
    // becomes a line: "a\nb" gives two lines, and so does "a\nb\n".
    bool open = false;
    // A NUL ends the text just as its real end does, whatever follows it.
    for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            open = false;
            // CR LF counts as one line end, so its LF is skipped here; otherwise "a\r\nb" would
            // give an empty line between the two. LF CR gets no such step and stays two ends. The
            // size check covers a CR that is the last byte.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
            open = true;
        }
    }
    if (open)
        lines.push_back(current);
    return lines;
}

TEST(LineStore, AgreesWithThePlainRulesOnRandomText) {
    std::mt19937 random(2002);
    // Two of the five characters are line ends, so CR LF, LF CR and runs of empty lines turn up
    // often. NUL is left out; the table of cases above covers it.
    const char alphabet[] = {'a', 'b', '\r', '\n', ' '};
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 79, so empty texts are drawn as well.
        std::string text(random() % 80, ' ');
        for (char& c : text)
            c = alphabet[random() % 5];
        LineStore store;
        store.loadFromText(text);
        // An assertion rather than an expectation: the first text that differs ends the test
        // instead of adding up to 2000 reports.
        ASSERT_EQ(linesOf(store), splitPlainly(text))
            << "text of " << text.size() << " bytes, round " << round;
    }
}

TEST(LineStore, ReadsFilesAndKeepsLongLinesWhole) {
    support::TempDir dir;
    const std::string longLine(100000, 'x');
    LineStore store;
    // The last line has no line end and must still count, which makes three.
    store.loadFromFile(dir.write("r.txt", "first\r\n" + longLine + "\r\nlast"));
    ASSERT_EQ(store.count(), 3);
    EXPECT_EQ(store.line(1), longLine);
    EXPECT_EQ(store.line(2), "last");
}

TEST(LineStore, OutsideTheLinesIsTheListError) {
    LineStore store{"one", "two"};
    // With two lines the valid indexes are 0 and 1. The values lie just outside at both ends and
    // far outside.
    for (long long i : {-40LL, -1LL, 2LL, 1000LL}) {
        try {
            (void)store.line(i);
            // Reached only when line() returns. It records a failure without throwing, so the
            // handler below does not run for it.
            ADD_FAILURE() << "no error for line " << i;
        } catch (const text::EListError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "List index out of bounds (" + std::to_string(i) + ")");
        }
    }
    EXPECT_EQ(store.line(1), "two");
}

TEST(LineStore, FilesThatCannotBeReadAreRefusedAndKeepTheLines) {
    support::TempDir dir;
    // An ordinary open of a pipe for reading waits until somebody writes to it. Nobody does here,
    // so the load has to refuse the pipe without waiting or the test would hang.
    const std::string fifo = dir.path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::mkdir(dir.path("folder").c_str(), 0700);
    for (const std::string& path : {dir.path("missing.txt"), dir.path("folder"), fifo}) {
        SCOPED_TRACE(path);
        LineStore store{"kept"};
        try {
            store.loadFromFile(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const text::EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
        }
        // A refused load must leave the old lines in place, so the store may not be emptied before
        // the file is known to be readable.
        EXPECT_EQ(linesOf(store), std::vector<std::string>{"kept"});
    }
}

TEST(LineStore, AddAndClear) {
    LineStore store;
    store.add("one");
    store.add("");
    for (int i = 0; i < 1000; ++i)
        store.add("line " + std::to_string(i));
    ASSERT_EQ(store.count(), 1002);
    EXPECT_EQ(store.line(1), "");
    EXPECT_EQ(store.line(1001), "line 999");
    store.clear();
    EXPECT_EQ(store.count(), 0);
}

TEST(ExceptionDisplay, AppendsAFullStopAfterCharactersAboveIt) {
    // The last character is compared with the full stop, 0x2E. Letters, digits and the slash
    // (0x2F) lie above it and get a stop; the closing bracket (0x29), the comma (0x2C) and the
    // stop itself do not. An empty message has no last character and stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Cannot open file x.txt", "Cannot open file x.txt."},
        {"Out of memory", "Out of memory."},
        {"ends in a digit 7", "ends in a digit 7."},
        {"List index out of bounds (-40)", "List index out of bounds (-40)"},
        {"already ends.", "already ends."},
        {"ends in a comma,", "ends in a comma,"},
        {"ends in a slash/", "ends in a slash/."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(text::exceptionDisplayText(message), shown) << message;
}

// What a front end without a window shows for the error it caught.
TEST(ExceptionDisplay, TheErrorBeingHandledIsShownAsItsBoxWouldShowIt) {
    // currentExceptionText() takes no argument and works on the exception being handled, so it has
    // to be called inside the catch block.
    const auto shown = [](const std::function<void()>& fail) {
        try {
            fail();
        } catch (...) {
            return text::currentExceptionText();
        }
        return std::string("nothing thrown");
    };
    // The full stop goes to the message, and the explanation follows after a blank line.
    text::EFOpenError explained("x.txt");
    explained.explain("Check the name.");
    EXPECT_EQ(shown([&] { throw explained; }), "Cannot open file x.txt.\n\nCheck the name.");
    EXPECT_EQ(shown([] { throw std::bad_alloc(); }), "Out of memory.");
    EXPECT_EQ(shown([] { throw std::runtime_error("plain failure"); }), "plain failure.");
    // An int is no std::exception, so there is no message to show: it passes out through the
    // lambda to the caller.
    EXPECT_THROW(shown([] { throw 7; }), int);
}

TEST(ExceptionDisplay, AHandlerThatFailsIsShownAndTheProgramGoesOn) {
    support::TempDir dir;
    support::TestProgram prog(dir.write("userdict.stat", support::TestDictionary));
    auto& app = prog.application();
    bool after = false;
    // Each exception has to end inside dispatch(); one that escaped would end the test before the
    // later handlers ran.
    app.dispatch("Form1.Test", [] { throw text::EListError(-5); });
    app.dispatch("Form1.Test", [] { throw std::bad_alloc(); });
    app.dispatch("Form1.Test", [] { throw std::runtime_error("plain failure"); });
    app.dispatch("Form1.Test", [] { throw text::EAbort(); });
    app.dispatch("Form1.Test", [&] { after = true; });
    const auto boxes = prog.boxes();
    // Four handlers throw but only three boxes appear, because EAbort ends its handler silently.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "List index out of bounds (-5)");
    EXPECT_EQ(boxes[1].text, "Out of memory.");
    EXPECT_EQ(boxes[2].text, "plain failure.");
    for (const auto& b : boxes) {
        EXPECT_EQ(b.caption, "Corvane");
        EXPECT_EQ(b.icon, platform::BoxIcon::Error);
    }
    EXPECT_TRUE(after);
}

TEST(Text, ColumnsCountFromOneAndNeverFail) {
    const std::string line = "abcdef";
    // The arguments are the first column and the number of columns. A count past the end is cut,
    // so 5 and 10 give "ef". A start outside the line gives nothing and is not moved to the
    // nearest column: 0 and 2 give "", not "a".
    EXPECT_EQ(text::columns(line, 1, 3), "abc");
    EXPECT_EQ(text::columns(line, 5, 10), "ef");
    EXPECT_EQ(text::columns(line, 6, 1), "f");
    EXPECT_EQ(text::columns(line, 7, 1), "");
    EXPECT_EQ(text::columns(line, 0, 2), "");
    EXPECT_EQ(text::columns(line, -3, 2), "");
    EXPECT_EQ(text::columns("", 1, 1), "");
}

TEST(Text, Windows1252IsDecodedForTheScreen) {
    // 0xE9 means the same in Latin-1, but 0x80, 0x93 and 0x94 are control characters there, so the
    // second check tells the two encodings apart.
    EXPECT_EQ(platform::fromWindows1252("caf\xE9"), QString::fromUtf8("café"));
    EXPECT_EQ(platform::fromWindows1252("\x80 \x93x\x94"), QString::fromUtf8("€ “x”"));
    EXPECT_EQ(platform::fromWindows1252("<b>&amp;"), QString("<b>&amp;"));
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    text::TextEncoding expected;
};

TEST(Text, AFileIsShownAsUtf8OnlyWhenItIsValidUtf8WithHighBytes) {
    using enum text::TextEncoding;
    const std::string ascii(40, 'a');
    // UTF-8 needs at least one high byte and no malformed sequence anywhere; plain ASCII reads the
    // same either way and counts as Windows-1252. The malformed cases include forms that a loose
    // decoder accepts: C0 AF is an overlong slash, ED A0 80 would be the surrogate U+D800 and F4
    // 90 80 80 would be U+110000.
    const EncodingCase cases[] = {
        {"empty", "", Windows1252},
        {"ASCII only", "Hawks 2 Grange 1\r\n", Windows1252},
        {"two-byte character", "Atl\xC3\xA9tico", Utf8},
        {"three- and four-byte characters", "\xE2\x82\xAC 5 \xF0\x9F\x98\x80", Utf8},
        {"after long ASCII", ascii + "\xC3\xA9" + ascii, Utf8},
        {"Windows-1252 accent", "Atl\xE9tico", Windows1252},
        {"one bad byte after valid UTF-8", "Atl\xC3\xA9tico\n" + ascii + "caf\xE9", Windows1252},
        {"cut at the end", ascii + "\xC3", Windows1252},
        {"lone continuation byte", "a\x80z", Windows1252},
        {"overlong form", "\xC0\xAF", Windows1252},
        {"overlong three-byte form", "\xE0\x80\xAF", Windows1252},
        {"surrogate", "\xED\xA0\x80", Windows1252},
        {"above U+10FFFF", "\xF4\x90\x80\x80", Windows1252},
        {"0xFF", "\xFF", Windows1252},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::displayEncoding(c.bytes), c.expected) << c.name;
}

TEST(Text, Utf8IsDecodedForTheScreenWithoutCharactersCutByColumns) {
    using enum text::TextEncoding;
    EXPECT_EQ(platform::decodeForDisplay("Atl\xC3\xA9tico", Utf8), QString::fromUtf8("Atlético"));
    EXPECT_EQ(platform::decodeForDisplay("Atl\xC3\xA9tico", Windows1252),
              QString::fromUtf8("AtlÃ©tico"));
    EXPECT_EQ(platform::decodeForDisplay("\xF0\x9F\x98\x80!", Utf8), QString::fromUtf8("😀!"));
    // A column boundary through a character at either end, or in the middle of a list.
    const std::string name = "M\xC3\xBCnchen \xC3\xA9";
    // The name has 11 bytes and the cut takes 8 from offset 2. It starts with BC, the second half
    // of one character, and ends with C3, the first half of another. Both halves vanish without a
    // replacement character.
    EXPECT_EQ(platform::decodeForDisplay(name.substr(2, name.size() - 3), Utf8),
              QString::fromUtf8("nchen "));
    EXPECT_EQ(platform::decodeForDisplay("a\xC3 (12)\nb", Utf8), QString("a (12)\nb"));
}

// A box shows a path as the file system names it; a report's own bytes as the window does.
TEST(Text, MessagesShowPathsAsTheFileSystemNamesThem) {
    // The first path is split after \xA9 because a hex escape takes in every hex digit that
    // follows, and the "c" of the next word is one. In the second path E9 is not valid UTF-8 and
    // must still show as an accented letter.
    const std::pair<std::string, const char*> cases[] = {
        {"Cannot open file /home/me/T\xC3\xA9l\xC3\xA9"
         "chargements/r.txt",
         "Cannot open file /home/me/Téléchargements/r.txt"},
        {"Cannot open file /home/me/caf\xE9"
         ".txt",
         "Cannot open file /home/me/café.txt"},
        {"List index out of bounds (-40).", "List index out of bounds (-40)."},
    };
    for (const auto& [bytes, shown] : cases)
        EXPECT_EQ(platform::messageText(bytes), QString::fromUtf8(shown)) << bytes;
}

// The terminal's texts are made without Qt; they agree with what Qt makes of the same bytes.
TEST(Text, TerminalTextsAgreeWithQt) {
    // Covers every code point, surrogates included, and reports only the mismatches.
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        if (text::isMark(c) != QChar::isMark(c))
            ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c);
    // A path's bytes as the system names files, control characters made U+FFFD.
    const auto qtName = [](const std::string& bytes) {
        QString name = QFile::decodeName(QByteArray::fromStdString(bytes));
        for (QChar& c : name)
            if ((c.unicode() < 0x20 && c != '\n') || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
                c = QChar(0xFFFD);
        return name.toStdString();
    };
    std::vector<std::string> names = {
        "plain.txt",        "caf\xC3\xA9",  "caf\xE9",  "\xE2\x82",
        "\xE2\x82z",        "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80",
        "\xF0\x9F\x98\x80", "\x1b[31m",     "\xC2\x85", "a\xFFb",
    };
    std::mt19937 random(7);
    for (int i = 0; i < 500; ++i) {
        std::string bytes(random() % 12, '\0');
        // One byte in four is forced into 0x80 to 0xBF, the continuation bytes of UTF-8, so that
        // whole and nearly whole sequences come up more often than even chances would give.
        for (char& b : bytes)
            b = static_cast<char>(random() % 4 == 0 ? random() % 0x40 + 0x80 : random() % 256);
        names.push_back(bytes);
    }
    for (const std::string& bytes : names)
        EXPECT_EQ(text::shownName(bytes), qtName(bytes))
            << QByteArray::fromStdString(bytes).toHex().toStdString();
}

TEST(LineStore, DecidesHowItsTextIsShownOverTheWholeFile) {
    support::TempDir dir;
    LineStore store;
    EXPECT_EQ(store.encoding(), text::TextEncoding::Windows1252);
    store.loadFromFile(dir.write("u.txt", "line 1\r\nAtl\xC3\xA9tico\r\n"));
    EXPECT_EQ(store.encoding(), text::TextEncoding::Utf8);
    // One Windows-1252 byte anywhere decides for the whole file.
    store.loadFromFile(dir.write("w.txt", "Atl\xC3\xA9tico\r\nline 2\r\ncaf\xE9\r\n"));
    EXPECT_EQ(store.encoding(), text::TextEncoding::Windows1252);
    // The text ends at a NUL: what follows it decides nothing.
    store.loadFromText(std::string("Atl\xC3\xA9tico\0\xFF", 11));
    // The length 11 counts nine bytes of text, the NUL and the 0xFF; without it the string would
    // stop at the NUL and the case would test nothing.
    EXPECT_EQ(store.encoding(), text::TextEncoding::Utf8);
    // An added line is weighed together with those already held, so one bad byte turns the answer
    // for the whole store.
    store.add("caf\xE9");
    EXPECT_EQ(store.encoding(), text::TextEncoding::Windows1252);
    store.clear();
    store.add("plain");
    EXPECT_EQ(store.encoding(), text::TextEncoding::Windows1252);
}

TEST(Json, BytesAreWrittenAsLatin1CharactersWithEscapes) {
    // Byte E9 is taken as U+00E9 and written as C3 A9, so the output is valid UTF-8 whatever the
    // bytes were.
    EXPECT_EQ(jsonString("caf\xE9"), "\"caf\xC3\xA9\"");
    EXPECT_EQ(jsonString("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\"");
    // Bytes 0x00-0x1F are escaped, 0x20-0x7F written as they are, 0x80-0xFF as two UTF-8 bytes.
    EXPECT_EQ(jsonString("\x1f"), "\"\\u001f\"");
    EXPECT_EQ(jsonString(" \x7f"), "\" \x7f\"");
    EXPECT_EQ(jsonString(std::string(1, '\0')), "\"\\u0000\"");
    EXPECT_EQ(jsonString("\x80\xff"), "\"\xC2\x80\xC3\xBF\"");
    // The writer puts in the commas, colons and spaces itself; the caller only keeps each begin
    // paired with its end and gives a key before each value of an object.
    JsonWriter w;
    w.beginObject()
        .key("t")
        .value(int64_t{5})
        .key("list")
        .beginArray()
        .value(true)
        .value("x")
        .endArray()
        .endObject();
    EXPECT_EQ(w.text(), "{\"t\": 5, \"list\": [true, \"x\"]}");
}

// Written for a page's script, no text can end the script or read as markup, whichever way it
// is written: as bytes or as UTF-8.
TEST(Json, ForAScriptNoTextHoldsMarkup) {
    const std::string hostile = "</script><!--&>";
    JsonWriter w(JsonWriter::Style::ForScript);
    w.beginArray().value(hostile).utf8(hostile).endArray();
    const std::string escaped = "\"\\u003c/script\\u003e\\u003c!--\\u0026\\u003e\"";
    EXPECT_EQ(w.text(), "[" + escaped + "," + escaped + "]");
    EXPECT_EQ(jsonString(hostile), "\"" + hostile + "\"") << "as the summary writes it";
}

} // namespace
