/*
 * Locates the program through Linux's /proc link, with the working directory as the fallback, and
 * builds the format search list from that and the environment; whether the folders exist is not
 * checked.
 */
#include "frontend/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace frontend {

std::string programFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error).string();
    return exe.parent_path().string();
}

std::vector<std::string> formatFolders() {
    std::vector<std::string> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable set to an empty string counts as unset; with neither usable, the list holds the
    // program's own folder alone.
    if (dataHome && *dataHome)
        folders.push_back(std::string(dataHome) + "/corvane/formats");
    else if (home && *home)
        folders.push_back(std::string(home) + "/.local/share/corvane/formats");
    folders.push_back(programFolder() + "/formats");
    return folders;
}

} // namespace frontend
