/*
 * Turns text and values into JSON, appending straight to a string. Two routines write string
 * literals: one reads each byte as a character of its own, the other takes text already in UTF-8
 * and passes its multi-byte sequences through. The writer's methods chain, and each one that
 * starts a key or value first calls separate(), which decides from two flags whether a comma is
 * due. Nesting isn't checked, so callers must pair begin with end and follow each key with one
 * value.
 */
#include "frontend/Json.h"

#include <cstdio>

namespace {

// Bytes from 0x80 up are not plain because they grow to two bytes in UTF-8.
bool plainByte(unsigned char b, bool forScript) {
    return b >= 0x20 && b < 0x80 && b != '"' && b != '\\' &&
           !(forScript && (b == '<' || b == '>' || b == '&'));
}

} // namespace

void appendJsonString(std::string& out, std::string_view bytes, bool forScript) {
    out += '"';
    size_t i = 0;
    while (i < bytes.size()) {
        // Runs of bytes written as they are go in at once.
        size_t run = i;
        while (run < bytes.size() && plainByte(static_cast<unsigned char>(bytes[run]), forScript))
            ++run;
        out.append(bytes.data() + i, run - i);
        if (run == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes[run]);
        i = run + 1;
        switch (b) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            // The markup characters get here only with forScript; otherwise plainByte has already
            // taken them into a run.
            if (b < 0x20 || b == '<' || b == '>' || b == '&') {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", b);
                out += buf;
            } else { // U+0080 .. U+00FF in UTF-8
                // Byte 0xE9, for example, becomes 0xC3 0xA9.
                out += static_cast<char>(0xC0 | (b >> 6));
                out += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
    }
    out += '"';
}

std::string jsonString(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    appendJsonString(out, bytes);
    return out;
}

void appendUtf8JsonString(std::string& out, std::string_view utf8, bool forScript) {
    out += '"';
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (forScript && b == '\n') {
            out += "\\n";
        } else if (b < 0x20 || (forScript && (b == '<' || b == '>' || b == '&'))) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", b);
            out += escape;
        } else if (forScript && b == 0xE2 && i + 2 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
            // U+2028 and U+2029 end a line in older JavaScript.
            out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // The loop's own ++i passes the third byte of the sequence.
            i += 2;
        } else {
            out += static_cast<char>(b);
        }
    }
    out += '"';
}

// In {"a":1,"b":2} the first key finds first_ set and writes no comma, each value only uses up
// afterKey_, and the second key writes the comma.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_)
        out_ += style_ == Style::Readable ? ", " : ",";
    first_ = false;
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    // The closed object is itself an item of whatever encloses it, so the next item there needs a
    // comma. This is why one flag serves any depth.
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    if (style_ == Style::Readable) {
        appendJsonString(out_, name);
        out_ += ": ";
    } else {
        // Here the name is read as UTF-8, but in the Readable style as single bytes, so a key
        // beyond ASCII must suit the style.
        appendUtf8JsonString(out_, name, true);
        out_ += ':';
    }
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::utf8(std::string_view text) {
    separate();
    appendUtf8JsonString(out_, text, style_ == Style::ForScript);
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view bytes) {
    separate();
    appendJsonString(out_, bytes, style_ == Style::ForScript);
    return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    return *this;
}

// The text goes in unescaped and unchecked, so it must be one complete JSON value.
JsonWriter& JsonWriter::raw(std::string_view json) {
    separate();
    out_ += json;
    return *this;
}
