/*
 * Prepares program texts and paths for plain output: they are decoded to Unicode, stripped of
 * control characters and returned as UTF-8, with helpers to measure and split the result.
 */
#include "app/PlainText.h"

#include <QFile>

std::string forTerminal(const QString& shown) {
    QString text = shown;
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // LF survives because captions use it between lines; a tab is replaced. The second range
        // is DEL and the C1 controls, where U+009B alone can start an escape sequence.
        if ((u < 0x20 && u != '\n') || (u >= 0x7F && u < 0xA0))
            c = QChar(0xFFFD);
    }
    return text.toStdString();
}

std::string printable(std::string_view bytes, platform::TextEncoding encoding) {
    return forTerminal(platform::decodeForDisplay(bytes, encoding));
}

std::string printablePath(std::string_view path) {
    return forTerminal(QFile::decodeName(QByteArray(path.data(), qsizetype(path.size()))));
}

int displayWidth(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isLowSurrogate() && !text[i].isMark())
            ++width;
    return width;
}

std::vector<std::string> captionLines(const std::string& caption) {
    std::vector<std::string> lines;
    size_t from = 0;
    // "a\n\nb\n" gives "a", "" and "b"; an empty caption gives no lines.
    for (size_t end; (end = caption.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(caption.substr(from, end - from));
    if (from < caption.size())
        lines.push_back(caption.substr(from));
    return lines;
}
