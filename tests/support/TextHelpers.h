#pragma once

#include <map>
#include <string>
#include <vector>

namespace support {

/// The lines joined into one text, each followed by `end`.
std::string joined(const std::vector<std::string>& lines, const std::string& end);
/// A text's lines, split at "\n" only (a "\r" stays in its line); no line after a final "\n".
std::vector<std::string> splitLines(const std::string& text);

/// A JSON value of the tests' fixtures: null, a string, an array or an object (no numbers or
/// booleans). Strings are UTF-8; "\\uXXXX" escapes below U+0800 only.
struct Json {
    bool isNull = false;
    std::string text;
    std::vector<Json> array;
    std::map<std::string, Json> object;

    const Json& operator[](size_t i) const { return array.at(i); }
    const Json& operator[](const std::string& key) const { return object.at(key); }
};
/// Parses a fixture's JSON; throws std::runtime_error on anything else.
Json parseJson(const std::string& text);

} // namespace support
