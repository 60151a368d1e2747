#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Builds one line of JSON by hand, so that the program's single-byte texts
/// can be written byte for byte: byte b becomes the character U+00bb.
class JsonWriter {
public:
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
    /// A value already written as JSON.
    JsonWriter& raw(std::string_view json);

    const std::string& text() const { return out_; }

private:
    void separate();

    std::string out_;
    bool first_ = true;
    bool afterKey_ = false;
};

/// The JSON string literal of a single-byte text.
std::string jsonString(std::string_view bytes);
/// The same literal, written at the end of `out`.
void appendJsonString(std::string& out, std::string_view bytes);
