/*
 * Turns match reports into HTML pages: each report is recorded, and its recording is rendered as a
 * page. A lone report goes to the given file or to the output stream; several reports, or an
 * existing folder as the target, give a folder of pages with an index. In a folder run a failed
 * report does not stop the others: it goes into the index with its error, and the exit status
 * becomes 1.
 */
#include "app/html/HtmlMode.h"

#include "app/html/Page.h"
#include "app/html/Recorder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace html {

namespace {

namespace fs = std::filesystem;

// Closing before the test makes a failure of the last buffered bytes count; the one test also
// covers a file that could not be opened.
bool writeFile(const fs::path& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file) {
        err << "corvane: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

// Needs a recording whose error is set.
void tellError(const Recording& r, std::ostream& err) {
    err << "corvane: " << r.file << ":";
    // The box's text, its lines indented under the report's name.
    const std::string& text = *r.error;
    size_t from = 0;
    // "a\nb" gives " a" and then "  b"; after the last line, from is one past the size and the
    // loop ends. An empty text still prints one line, which finishes the report's name.
    while (from <= text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        err << (from == 0 ? " " : "  ") << text.substr(from, end - from) << "\n";
        from = end + 1;
    }
}

} // namespace

// Makes a file name that is not yet in taken and adds it there. "My match.txt" gives
// "My_match.html", and a second such report "My_match-2.html".
std::string pageName(const std::string& report, std::vector<std::string>& taken) {
    std::string stem = fs::path(report).stem().string();
    for (char& c : stem) {
        // Works byte by byte, so a character of several bytes in UTF-8 becomes several
        // underscores.
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!kept)
            c = '_';
    }
    if (stem.empty() || stem.front() == '.')
        stem = "match" + stem;
    std::string name = stem + ".html";
    for (int n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n)
        name = stem + "-" + std::to_string(n) + ".html";
    taken.push_back(name);
    return name;
}

int runHtml(const std::vector<std::string>& reports, const match::Setup& setup,
            const std::optional<std::string>& output, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // The error code keeps is_directory from throwing; a target that does not exist counts as a
    // file name.
    const bool intoFolder = reports.size() > 1 || (output && fs::is_directory(*output, ec));
    if (!intoFolder) {
        const Recording r = recordMatch(reports.front(), setup);
        if (r.error) {
            tellError(r, err);
            return 1;
        }
        const std::string page = matchPage(r, false);
        if (output)
            return writeFile(*output, page, err) ? 0 : 1;
        out.write(page.data(), static_cast<std::streamsize>(page.size()));
        out.flush();
        return out ? 0 : 1;
    }
    if (!output) {
        err << "corvane: --html with several reports needs -o FOLDER\n";
        return 2;
    }
    const fs::path folder(*output);
    fs::create_directories(folder, ec);
    // The folder itself is tested instead of the result of creating it, so one that existed before
    // is fine.
    if (!fs::is_directory(folder, ec)) {
        err << "corvane: cannot make the folder " << *output << "\n";
        return 1;
    }
    int status = 0;
    // Reserves the index's name: a report called "index.txt" becomes "index-2.html".
    std::vector<std::string> taken{"index.html"};
    std::vector<IndexEntry> entries;
    for (const std::string& report : reports) {
        // One match at a time: a round's memory does not grow with its number of reports.
        const Recording r = recordMatch(report, setup);
        std::optional<std::string> page;
        if (r.error) {
            tellError(r, err);
            status = 1;
        } else {
            page = pageName(report, taken);
        }
        IndexEntry entry = indexEntry(r, page);
        // The entry was made as if the page existed, so a failed write takes the page back out and
        // puts an error in its place.
        if (page && !writeFile(folder / *page, matchPage(r, true), err)) {
            entry.page.reset();
            entry.error = "Cannot write the page " + (folder / *page).string() + ".";
            status = 1;
        }
        entries.push_back(std::move(entry));
    }
    if (!writeFile(folder / "index.html", indexPage(entries), err))
        status = 1;
    return status;
}

} // namespace html
