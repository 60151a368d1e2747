/*
 * Joins and splits lines of text and reads the small JSON dialect of the fixtures. parseJson
 * drives a JsonReader, a recursive descent parser whose methods share one position in the text:
 * value picks a branch by the next character and calls itself for nested items. Errors found by
 * the reader go through fail, which names the position reached.
 */
#include "TextHelpers.h"

#include <cctype>
#include <stdexcept>

#include <sstream>

namespace support {

std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& l : lines)
        text += l + end;
    return text;
}

// Undoes joined with "\n" as long as no line holds a newline itself. Empty lines in the middle are
// kept: "a\n\nb" gives three lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace support

namespace support {

namespace {
// Holds a reference, so the text must outlive the reader. `at` is the next byte to read.
struct JsonReader {
    const std::string& s;
    size_t at = 0;

    [[noreturn]] void fail() const {
        throw std::runtime_error("bad JSON at " + std::to_string(at));
    }
    void space() {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])))
            ++at;
    }
    // Skips white space even when it then returns false; the position moves past `c` only on a
    // match.
    bool take(char c) {
        space();
        if (at < s.size() && s[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    std::string string() {
        if (!take('"'))
            fail();
        std::string out;
        while (at < s.size() && s[at] != '"') {
            char c = s[at++];
            if (c == '\\') {
                if (at >= s.size())
                    fail();
                c = s[at++];
                // Escapes without a branch here, such as \" and \\, stand for the character after
                // the backslash.
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
                else if (c == 'u') {
                    const unsigned code = std::stoul(s.substr(at, 4), nullptr, 16);
                    at += 4;
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        // Two bytes of UTF-8: 0xE9 becomes 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        fail();
                    }
                    // The bytes are already in `out`, so the common append below must be passed
                    // over.
                    continue;
                }
            }
            out += c;
        }
        if (!take('"'))
            fail();
        return out;
    }
    Json value() {
        Json v;
        space();
        if (s.compare(at, 4, "null") == 0) {
            at += 4;
            v.isNull = true;
        } else if (at < s.size() && s[at] == '"') {
            v.text = string();
        } else if (take('[')) {
            if (!take(']')) {
                // A value must follow each comma, so ["a",] fails at the bracket.
                do
                    v.array.push_back(value());
                while (take(','));
                if (!take(']'))
                    fail();
            }
        } else if (take('{')) {
            if (!take('}')) {
                do {
                    std::string key = string();
                    if (!take(':'))
                        fail();
                    // emplace leaves an existing entry alone: of two equal keys the first one's
                    // value stays.
                    v.object.emplace(std::move(key), value());
                } while (take(','));
                if (!take('}'))
                    fail();
            }
        } else {
            fail();
        }
        return v;
    }
};
} // namespace

Json parseJson(const std::string& text) {
    JsonReader reader{text};
    Json v = reader.value();
    // White space may follow the value; anything else after it is an error.
    reader.space();
    if (reader.at != text.size())
        reader.fail();
    return v;
}

} // namespace support
