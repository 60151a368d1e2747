#include "platform/Text.h"

namespace platform {

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five undefined codes, shown as themselves.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QString fromWindows1252(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char16_t u = b;
        if (b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] != 0)
            u = kHighControls[b - 0x80];
        out.append(QChar(u));
    }
    return out;
}

QString decodeForDisplay(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Windows1252)
        return fromWindows1252(bytes);
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const size_t n = utf8Length(p, end);
        if (n == 0) {
            ++p;
            continue;
        }
        const char32_t c = utf8CodePoint(p, n);
        if (c > 0xFFFF) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(static_cast<char16_t>(c)));
        }
        p += n;
    }
    return out;
}

QString messageText(std::string_view bytes) {
    return decodeForDisplay(bytes, displayEncoding(bytes));
}

} // namespace platform
