#include "platform/FileDialog.h"

#include "platform/Application.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace platform {

namespace {
// "Text Files  (*.txt)|*.txt|All Files (*.*)|*.*" -> "Text Files  (*.txt);;All Files (*.*)"
QString qtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        names << parts[i];
    return names.join(";;");
}
} // namespace

std::optional<std::string> systemFileDialog(const std::string& filter) {
    const QString chosen =
        QFileDialog::getOpenFileName(nullptr, QString(), QString(), qtFilter(filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return QFile::encodeName(chosen).toStdString();
}

bool OpenDialog::execute() {
    auto chosen = app().askForFile(filter_);
    if (!chosen)
        return false;
    fileName_ = *chosen;
    return true;
}

} // namespace platform
