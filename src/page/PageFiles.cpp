#include "page/PageFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace html {

Inputs::Inputs(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        struct stat s {};
        if (::stat(path.c_str(), &s) == 0)
            identities_.push_back({s.st_dev, s.st_ino, path});
    }
}

std::optional<std::string> Inputs::inputAt(const std::string& path) const {
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0)
        return std::nullopt;
    for (const Identity& input : identities_)
        if (input.device == s.st_dev && input.inode == s.st_ino)
            return input.path;
    return std::nullopt;
}

namespace {

/// The mode a file made by open(2) with 0666 would have: mkstemp makes it 0600.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::optional<std::string> writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::strerror(errno);
        done += static_cast<size_t>(n);
    }
    return std::nullopt;
}

} // namespace

namespace {

/// Into a new file beside `path`, renamed over it once whole.
std::optional<std::string> replaceWhole(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A name of the same folder, so that the rename never crosses file systems; hidden, so
    // that a listing or a web server does not show it while it is written.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return std::strerror(errno);
    std::optional<std::string> why = writeAll(fd, text);
    if (!why && ::fchmod(fd, newFileMode()) != 0)
        why = std::strerror(errno);
    if (::close(fd) != 0 && !why)
        why = std::strerror(errno);
    if (!why && ::rename(temporary.c_str(), path.c_str()) != 0)
        why = std::strerror(errno);
    if (why)
        ::unlink(temporary.c_str());
    return why;
}

/// Into what already stands at `path` and is no regular file: a pipe's reader, a device.
std::optional<std::string> writeInto(const std::string& path, const std::string& text) {
    // No O_CREAT: should the thing go away meanwhile, nothing is made in its place.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENXIO ? std::string("it is a socket, not a file")
                              : std::string(std::strerror(errno));
    std::optional<std::string> why = writeAll(fd, text);
    if (::close(fd) != 0 && !why)
        why = std::strerror(errno);
    return why;
}

/// Where a chain of symbolic links from `path` ends: a path that is no link, or that does
/// not exist yet. Nothing when the chain loops or runs too long.
std::optional<std::string> linkTarget(std::string path) {
    namespace fs = std::filesystem;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec)
            return std::nullopt;
        path = (to.is_absolute() ? to : fs::path(path).parent_path() / to).string();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> writeWhole(const std::string& path, const std::string& text) {
    const std::optional<std::string> target = linkTarget(path);
    if (!target)
        return std::string(std::strerror(ELOOP));
    struct stat s {};
    if (::stat(target->c_str(), &s) == 0) {
        if (S_ISDIR(s.st_mode))
            return std::string(std::strerror(EISDIR));
        if (!S_ISREG(s.st_mode))
            return writeInto(*target, text);
    }
    return replaceWhole(*target, text);
}

bool writeOut(std::ostream& out, const std::string& text, const std::string& what,
              std::ostream& err) {
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (out)
        return true;
    err << "corvane: cannot write " << what
        << " to standard output: " << (errno != 0 ? std::strerror(errno) : "the write failed")
        << "\n";
    return false;
}

void tellReportError(const std::string& report, const std::string& text, std::ostream& err) {
    err << "corvane: " << report << ":";
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        err << (from == 0 ? " " : "  ") << text.substr(from, end - from) << "\n";
        from = end + 1;
    }
}

} // namespace html
