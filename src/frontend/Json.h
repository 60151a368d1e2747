#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Builds one line of JSON by hand, for every JSON the program writes. A program's
/// single-byte text is written byte for byte (`value`): byte b becomes the character U+00bb;
/// a text already decoded goes in as UTF-8 (`utf8`).
class JsonWriter {
public:
    enum class Style {
        /// ", " and ": " between members: script mode, the summary.
        Readable,
        /// "," and ":", and every UTF-8 text fit to stand in a web page's <script> element
        /// (see appendUtf8JsonString).
        ForScript,
    };
    explicit JsonWriter(Style style = Style::Readable) : style_(style) {}

    /// Starts again with no text, keeping the room the text had.
    void clear() {
        out_.clear();
        first_ = true;
        afterKey_ = false;
    }
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    /// A member's key; its value follows.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view bytes);
    JsonWriter& value(const char* bytes) { return value(std::string_view(bytes)); }
    JsonWriter& value(int64_t number);
    JsonWriter& value(int number) { return value(static_cast<int64_t>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null() { return raw("null"); }
    /// A text in UTF-8.
    JsonWriter& utf8(std::string_view text);
    /// A value already written as JSON.
    JsonWriter& raw(std::string_view json);

    const std::string& text() const { return out_; }

private:
    void separate();

    Style style_;
    std::string out_;
    bool first_ = true;
    bool afterKey_ = false;
};

/// A UTF-8 text as a JSON string literal at the end of `out`: " and \ escaped, control
/// characters as \u escapes. For a <script> element (`forScript`), also the line end as \n, and
/// < > & and U+2028, U+2029 as \u escapes, so that nothing in the text can end the element or
/// read as markup.
void appendUtf8JsonString(std::string& out, std::string_view utf8, bool forScript = false);

/// The JSON string literal of a single-byte text.
std::string jsonString(std::string_view bytes);
/// The same literal, written at the end of `out`; `forScript`: with "<", ">" and "&" escaped,
/// so that it can stand inside a page's script.
void appendJsonString(std::string& out, std::string_view bytes, bool forScript = false);
