/*
 * Decodes bytes and paths for a terminal through the text helpers, and measures and splits text
 * without keeping any state.
 */
#include "frontend/PlainText.h"

std::string printable(std::string_view bytes, text::TextEncoding encoding) {
    return text::shownText(bytes, encoding);
}

std::string printablePath(std::string_view path) {
    return text::shownName(path);
}

int displayWidth(std::string_view utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    int width = 0;
    while (p < end) {
        const size_t n = text::utf8Length(p, end);
        // Stepping one byte past an undecodable sequence keeps the loop moving to the end.
        if (n == 0) { // not from printable(): a byte as a character of its own
            ++width;
            ++p;
            continue;
        }
        if (!text::isMark(text::utf8CodePoint(p, n)))
            ++width;
        p += n;
    }
    return width;
}

// "a\n\nb\n" gives "a", "" and "b"; an empty caption gives no lines at all.
std::vector<std::string> captionLines(const std::string& caption) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = caption.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(caption.substr(from, end - from));
    if (from < caption.size())
        lines.push_back(caption.substr(from));
    return lines;
}
