/*
 * Turns byte strings into QStrings for display: each public function gets its text from the text
 * module, and fromUtf8 makes the final conversion.
 */
#include "platform/Text.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {
QString fromUtf8(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
} // namespace

QString fromWindows1252(std::string_view bytes) {
    return fromUtf8(text::decodedText(bytes, text::TextEncoding::Windows1252));
}

QString decodeForDisplay(std::string_view bytes, text::TextEncoding encoding) {
    return fromUtf8(text::decodedText(bytes, encoding));
}

QString messageText(std::string_view bytes) {
    return decodeForDisplay(bytes, text::displayEncoding(bytes));
}

QString shownFileName(const std::string& path) {
    // The bytes are kept in name because the string_view built from them points into it.
    const QByteArray name = QFileInfo(QFile::decodeName(path.c_str())).fileName().toUtf8();
    return fromUtf8(text::balancedDirections(std::string_view(name.data(), name.size())));
}

} // namespace platform
