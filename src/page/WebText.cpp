/*
 * Prepares text for a page: bytes become shown text, HTML is escaped, templates are filled and
 * digests encoded. The functions share no state and return new strings. fillTemplate inserts
 * values exactly as given, so a caller must escape them first where the page needs it.
 */
#include "page/WebText.h"

#include "text/Bytes.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace html {

std::string webText(std::string_view bytes, text::TextEncoding encoding) {
    return text::shownText(bytes, encoding);
}

// For text whose encoding is not known from a report: it is chosen from these bytes alone.
std::string webText(std::string_view bytes) {
    return webText(bytes, text::displayEncoding(bytes));
}

std::string isolated(std::string_view utf8) {
    // The Unicode marks for first strong isolate and its end, so that a right-to-left name does
    // not reorder the text around it.
    return "\u2068" + std::string(utf8) + "\u2069";
}

namespace {
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty `from` is found at every position, so the loop would never end.
    if (from.empty() || from == to)
        return;
    // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}
} // namespace

std::string withFileName(std::string message, const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // The isolated form goes first: if it contains the bare path, replacing that first would keep
    // it from being found.
    replaceAll(message, text::isolatedPart(path), text::isolatedPart(name));
    replaceAll(message, path, name);
    return message;
}

std::string htmlEscaped(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Going byte by byte keeps UTF-8 whole, since the bytes of a multi-byte character are all
    // above the ASCII range.
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string fillTemplate(std::string_view text,
                         const std::vector<std::pair<std::string_view, std::string_view>>& values) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    while (from < text.size()) {
        const size_t at = text.find('@', from);
        if (at == std::string_view::npos)
            break;
        const size_t end = text.find('@', at + 1);
        if (end == std::string_view::npos)
            break;
        const std::string_view name = text.substr(at + 1, end - at - 1);
        const std::pair<std::string_view, std::string_view>* value = nullptr;
        for (const auto& v : values)
            if (v.first == name)
                value = &v;
        if (!value) {
            // Not a placeholder: the "@" stays, and the search goes on from the next one.
            out.append(text.substr(from, end - from));
            // The closing "@" may open a real placeholder: with X as "1", "a@b @X@" first yields
            // "a@b ", then "1".
            from = end;
            continue;
        }
        out.append(text.substr(from, at - from));
        // The value is not searched, so an "@" inside it stays.
        out.append(value->second);
        from = end + 1;
    }
    out.append(text.substr(from));
    return out;
}

std::string base64(std::string_view bytes) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four digits for each three bytes begun: a 32-byte digest takes 44.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Through uint8_t, since a negative char would otherwise set the higher bits of n.
        const uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) |
                           (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        out += digits[n >> 18];
        out += digits[(n >> 12) & 63];
        out += digits[(n >> 6) & 63];
        out += digits[n & 63];
    }
    // One byte left gives two digits and "==": "M" becomes "TQ==". With nothing left, no padding
    // is added.
    if (i + 1 == bytes.size()) {
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        out += digits[n >> 18];
        out += digits[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t n =
            (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        out += digits[n >> 18];
        out += digits[(n >> 12) & 63];
        out += digits[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

} // namespace html
