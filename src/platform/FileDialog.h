#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

/// Asks the user for a file to open; an empty result means the dialog was cancelled.
using FileDialogSeam = std::function<std::optional<std::string>(const std::string& filter)>;

/// The system's file-open dialog. The filter is "Name|*.ext|Name|*.*".
std::optional<std::string> systemFileDialog(const std::string& filter);

/// The file-open dialog; the application's dialog seam answers it.
class OpenDialog {
public:
    explicit OpenDialog(std::string filter) : filter_(std::move(filter)) {}
    const std::string& filter() const { return filter_; }
    /// Asks for a file; false when the user cancels.
    bool execute();
    const std::string& fileName() const { return fileName_; }

private:
    std::string filter_;
    std::string fileName_;
};

} // namespace platform
