#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace platform {

/// Asks the user for a file to open; an empty result means the dialog was cancelled.
using FileDialogSeam = std::function<std::optional<std::string>(const std::string& filter)>;

/// The name filters of the system's dialog for a filter "Name|*.ext;*.ext2|Name|*.*":
/// "Name (*.ext *.ext2)", and "*.*" as "*", which matches every file, dotted or not.
QStringList dialogNameFilters(const std::string& filter);

/// The system's file-open dialog, over `parent`, opening in `folder` (the
/// current folder when empty), with the first filter selected.
std::optional<std::string> systemFileDialog(const std::string& filter, const std::string& folder,
                                            QWidget* parent);

/// The system's folder dialog, over `parent`, opening in `folder`.
std::optional<std::string> systemFolderDialog(const std::string& folder, QWidget* parent);

/// The filter a dialog seam is asked with when a folder is chosen rather than a file.
inline constexpr const char* FolderFilter = "<folder>";

/// The file-open dialog; the application's dialog seam answers it.
class OpenDialog {
public:
    explicit OpenDialog(std::string filter) : filter_(std::move(filter)) {}
    const std::string& filter() const { return filter_; }
    /// The folder the dialog opens in; the folder of each file chosen from then on.
    const std::string& initialDir() const { return initialDir_; }
    void setInitialDir(std::string folder) { initialDir_ = std::move(folder); }
    /// Asks for a file; false when the user cancels.
    bool execute();
    const std::string& fileName() const { return fileName_; }
    /// Takes `path` as chosen without asking, as a file opened another way (a drop, the
    /// command line): the dialog opens in its folder next time.
    void choose(const std::string& path);

private:
    std::string filter_;
    std::string initialDir_;
    std::string fileName_;
};

} // namespace platform
