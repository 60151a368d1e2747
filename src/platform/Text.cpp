#include "platform/Text.h"

namespace platform {

QString fromWindows1252(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        out.append(QChar(fromWindows1252(static_cast<unsigned char>(c))));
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
