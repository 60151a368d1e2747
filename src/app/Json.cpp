/*
 * Builds JSON text by appending to one string. The writer keeps no stack of open objects and
 * arrays: two flags, one for "nothing written at this level yet" and one for "a key was just
 * written", decide where commas go. Matching each begin with its end, and giving each key a value,
 * is left to the caller.
 */
#include "app/Json.h"

#include <cstdio>

std::string jsonString(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    out += '"';
    for (char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character below.
        const auto b = static_cast<unsigned char>(c);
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
            if (b < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", b);
                out += buf;
            } else if (b < 0x80) {
                out += static_cast<char>(b);
            } else { // U+0080 .. U+00FF in UTF-8
                // Each high byte is taken as the code point of the same number and becomes two
                // bytes: 0xE9 gives 0xC3, then 0xA9.
                out += static_cast<char>(0xC0 | (b >> 6));
                out += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
    }
    out += '"';
    return out;
}

// Runs before every key, value and opening bracket. For key a, value 1, key b in a new object, the
// first key gets no comma, the value follows its colon directly, and the second key gets ", ".
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_)
        out_ += ", ";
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
    // The closed object is itself an item of the level around it, so whatever follows there needs
    // a comma.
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
    out_ += jsonString(name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view bytes) {
    separate();
    out_ += jsonString(bytes);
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

// The text goes in unescaped and unchecked, so it must already be one complete JSON value.
JsonWriter& JsonWriter::raw(std::string_view json) {
    separate();
    out_ += json;
    return *this;
}
