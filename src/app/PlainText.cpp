#include "app/PlainText.h"

#include "platform/Text.h"

#include <QFile>
#include <QString>

namespace {
std::string withoutControls(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            c = QChar(0xFFFD);
    }
    return text.toStdString();
}
} // namespace

std::string printable(std::string_view bytes) {
    return withoutControls(platform::fromWindows1252(bytes));
}

std::string printablePath(std::string_view path) {
    return withoutControls(QFile::decodeName(QByteArray(path.data(), qsizetype(path.size()))));
}

int displayWidth(std::string_view utf8) {
    int width = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++width;
    return width;
}

std::vector<std::string> captionLines(const std::string& caption) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = caption.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(caption.substr(from, end - from));
    if (from < caption.size())
        lines.push_back(caption.substr(from));
    return lines;
}
