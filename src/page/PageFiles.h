#pragma once

// Writing the pages: never over a file the run reads, never a half-written file.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace html {

/// The files a run reads (reports, dictionary, format), known by device and inode, so that an
/// output path that names one of them, under any name, is recognised.
class Inputs {
public:
    explicit Inputs(const std::vector<std::string>& paths);
    /// The input `path` names (through links, or as another hard link), if any.
    std::optional<std::string> inputAt(const std::string& path) const;

private:
    struct Identity {
        unsigned long long device, inode;
        std::string path;
    };
    std::vector<Identity> identities_;
};

/// Writes `text` to `path`, replacing only what is the program's to replace. A regular file
/// (or a path that does not exist yet) is written whole or not at all: into a new file beside
/// it, renamed over it once every byte is written and the file closed. A symbolic link is
/// followed and its final target replaced so; the link stays. Anything else that exists (a
/// named pipe, a device, a socket) is opened and written into as it is, never renamed over.
/// Returns why it failed, or nothing.
std::optional<std::string> writeWhole(const std::string& path, const std::string& text);

/// Writes all of `text` to `out` (standard output); where that fails, tells it on `err` as
/// "corvane: cannot write WHAT to standard output: why" and returns false.
bool writeOut(std::ostream& out, const std::string& text, const std::string& what,
              std::ostream& err);

/// Tells on `err` that a report failed: "corvane: REPORT: " and the text of its error box,
/// each further line of it indented under the first.
void tellReportError(const std::string& report, const std::string& text, std::ostream& err);

} // namespace html
