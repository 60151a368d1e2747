#include "frontend/PlainText.h"

std::string printable(std::string_view bytes, text::TextEncoding encoding) {
    return text::shownText(bytes, encoding);
}

std::string printablePath(std::string_view path) {
    return text::shownName(path);
}

namespace {
// The marks and formatting characters that steer the direction of text: a terminal gives
// them no column.
bool isDirectionMark(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}
} // namespace

int displayWidth(std::string_view utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    int width = 0;
    while (p < end) {
        const size_t n = text::utf8Length(p, end);
        if (n == 0) { // not from printable(): a byte as a character of its own
            ++width;
            ++p;
            continue;
        }
        const char32_t c = text::utf8CodePoint(p, n);
        if (!text::isMark(c) && !isDirectionMark(c))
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
