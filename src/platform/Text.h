#pragma once

#include <QString>
#include <string_view>

namespace platform {

/// Decodes single-byte Windows-1252 text for display.
QString fromWindows1252(std::string_view bytes);

/// Columns s, length n of a text, counted from 1: fewer characters when the
/// text ends earlier, empty when s lies beyond its end or below 1.
std::string_view columns(std::string_view text, long long s, long long n);

/// True when the phrase occurs in the text; an empty phrase occurs nowhere.
inline bool contains(std::string_view text, std::string_view phrase) {
    return !phrase.empty() && text.find(phrase) != std::string_view::npos;
}

} // namespace platform
