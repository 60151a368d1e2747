#include "ui/Skins.h"

#include <QHash>
#include <QPixmap>
#include <QResource>
#include <QtEndian>
#include <cstdint>

namespace {

// A bitmap stored as the skin generator writes the pictures shown at start: uncompressed in
// the resources, 32 bits a pixel in the byte order of Format_RGB32 (or, with an alpha mask,
// Format_ARGB32), rows from the top down, the pixels aligned to four bytes. Such a picture is
// used where it lies, neither decoded nor copied; the null image for anything else.
QImage inPlace(const QString& name) {
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return {};
    const QResource resource(name);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const uchar* bytes = resource.data();
    const qint64 size = resource.size();
    auto word = [bytes](int at) { return qFromLittleEndian<quint32>(bytes + at); };
    if (size < 70 || bytes[0] != 'B' || bytes[1] != 'M')
        return {};
    const quint32 pixelsAt = word(10), headerSize = word(14), compression = word(30);
    const auto width = qint32(word(18)), height = qint32(word(22)); // negative: top down
    const quint16 bits = qFromLittleEndian<quint16>(bytes + 28);
    const bool alpha = compression == 3 && headerSize >= 108 && word(54) == 0x00FF0000 &&
                       word(58) == 0x0000FF00 && word(62) == 0x000000FF && word(66) == 0xFF000000;
    if (headerSize < 40 || bits != 32 || (compression != 0 && !alpha) || width <= 0 ||
        width > 1 << 15 || height >= 0 || height < -(1 << 15) ||
        qint64(pixelsAt) + qint64(width) * -height * 4 > size ||
        reinterpret_cast<std::uintptr_t>(bytes + pixelsAt) % 4 != 0)
        return {};
    return QImage(bytes + pixelsAt, width, -height, width * 4,
                  alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace

QImage skinPicture(const QString& resource) {
    static QHash<QString, QImage> decoded;
    auto it = decoded.find(resource);
    if (it == decoded.end()) {
        const QImage picture = inPlace(resource);
        it = decoded.insert(resource, picture.isNull() ? QImage(resource) : picture);
    }
    return *it;
}

QIcon programIcon() {
    return QIcon(QPixmap::fromImage(skinPicture(":/skins/icon.bmp")));
}
