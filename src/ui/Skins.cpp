#include "ui/Skins.h"

#include <QHash>

QImage skinPicture(const QString& resource) {
    static QHash<QString, QImage> decoded;
    auto it = decoded.find(resource);
    if (it == decoded.end())
        it = decoded.insert(resource, QImage(resource));
    return *it;
}
