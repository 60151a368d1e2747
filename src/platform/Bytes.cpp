/*
 * Decides how a text's bytes are to be read and decodes single characters of either encoding.
 * displayEncoding walks the text with utf8Length, and utf8CodePoint relies on a length that
 * utf8Length has approved, as it checks nothing itself.
 */
#include "platform/Bytes.h"

#include <cstdint>
#include <cstring>

namespace platform {

// The length of the well-formed UTF-8 character at p (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF), or 0 when none starts there.
size_t utf8Length(const unsigned char* p, const unsigned char* end) {
    // Reads the first byte at once, so p must lie before end.
    const unsigned char b = p[0];
    const size_t left = static_cast<size_t>(end - p);
    auto tail = [&](size_t i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (b < 0x80)
        return 1;
    // 0xC0 and 0xC1 are missing because they could only encode characters below U+0080.
    if (b >= 0xC2 && b <= 0xDF)
        return tail(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // E0 A0 begins at U+0800, the first character that needs three bytes; ED 9F ends at
        // U+D7FF, just before the surrogates.
        if (!tail(1) || !tail(2) || (b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] > 0x9F))
            return 0;
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // F0 90 begins at U+10000 and F4 8F ends at U+10FFFF.
        if (!tail(1) || !tail(2) || !tail(3) || (b == 0xF0 && p[1] < 0x90) ||
            (b == 0xF4 && p[1] > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

char16_t fromWindows1252(unsigned char byte) {
    // 0x80..0x9F; 0 marks the five undefined codes.
    static constexpr char16_t highControls[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // 0x80 gives U+20AC. Every other byte, the undefined ones included, keeps its number: 0x81
    // gives U+0081, 0xE9 gives U+00E9.
    if (byte >= 0x80 && byte < 0xA0 && highControls[byte - 0x80] != 0)
        return highControls[byte - 0x80];
    return byte;
}

char32_t utf8CodePoint(const unsigned char* p, size_t length) {
    static constexpr unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The lead byte gives its low bits, each further byte six more: E2 82 AC goes from 2 to 0x82
    // to 0x20AC.
    char32_t c = p[0] & leadMask[length];
    for (size_t i = 1; i < length; ++i)
        c = (c << 6) | (p[i] & 0x3F);
    return c;
}

TextEncoding displayEncoding(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    bool high = false;
    while (p < end) {
        // Most of a report is ASCII: step over it eight bytes at a time.
        uint64_t word;
        // memcpy allows the word to start at any address.
        if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0)) {
            p += 8;
            continue;
        }
        const size_t n = utf8Length(p, end);
        // A single malformed byte decides for the whole text.
        if (n == 0)
            return TextEncoding::Windows1252;
        high |= n > 1;
        p += n;
    }
    return high ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::string_view columns(std::string_view text, long long s, long long n) {
    // Columns count from 1, and a range past the end is cut short: columns("abcdef", 5, 9) is
    // "ef".
    if (s < 1 || n <= 0 || s > static_cast<long long>(text.size()))
        return {};
    return text.substr(static_cast<size_t>(s - 1), static_cast<size_t>(n));
}

} // namespace platform
