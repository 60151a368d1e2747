/*
 * Turns filter strings into the name filters of the system's dialogs, runs those dialogs and keeps
 * what an OpenDialog last chose. Paths are held as bytes in the file system's encoding and become
 * QString only around the Qt calls. execute() asks through the application and hands an accepted
 * path to choose(), which also moves the starting folder for the next time.
 */
#include "platform/FileDialog.h"

#include "platform/Application.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

namespace {
// A name carries its patterns in brackets, as the system's dialog reads them:
// "All Files (*.*)" with "*" becomes "All Files (*)".
QString withPatterns(QString name, const QStringList& patterns) {
    // Without a ")" at the end of the name nothing is cut: "Log" with "*.log" gives "Log (*.log)".
    const qsizetype open = name.endsWith(')') ? name.lastIndexOf('(') : -1;
    if (open >= 0)
        name.truncate(open);
    else
        name += ' ';
    return name + '(' + patterns.join(' ') + ')';
}
} // namespace

QStringList dialogNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Name and patterns come in pairs; a last name without patterns is dropped, so "A|*.a|B"
    // yields one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts))
            patterns << (pattern.trimmed() == "*.*" ? QString("*") : pattern.trimmed());
        filters << withPatterns(parts[i], patterns);
    }
    return filters;
}

std::optional<std::string> systemFileDialog(const std::string& filter, const std::string& folder,
                                            QWidget* parent) {
    QFileDialog dialog(parent, QString(), QFile::decodeName(folder.c_str()));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(dialogNameFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

std::optional<std::string> systemFolderDialog(const std::string& folder, QWidget* parent) {
    const QString chosen = QFileDialog::getExistingDirectory(parent, "Choose the folder of a round",
                                                             QFile::decodeName(folder.c_str()));
    if (chosen.isEmpty())
        return std::nullopt;
    return QFile::encodeName(chosen).toStdString();
}

bool OpenDialog::execute() {
    // A cancelled dialog leaves the earlier file name and folder as they were.
    auto chosen = app().askForFile(filter_, initialDir_);
    if (!chosen)
        return false;
    choose(*chosen);
    return true;
}

void OpenDialog::choose(const std::string& path) {
    fileName_ = path;
    const QFileInfo file(QFile::decodeName(fileName_.c_str()));
    // A path in a folder that does not exist still becomes the file name, but the dialog keeps its
    // previous folder.
    if (file.absoluteDir().exists())
        initialDir_ = QFile::encodeName(file.absolutePath()).toStdString();
}

} // namespace platform
