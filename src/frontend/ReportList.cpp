/*
 * Lists a folder's report files in natural order and steps from one to its neighbour. reportsIn
 * scans, filters and sorts with naturalLess; reportsBeside and neighbourReport both start from its
 * result, so they share one order. Nothing is cached: each call reads the disk again. File system
 * errors met while scanning or comparing shorten or keep a list and are not reported.
 */
#include "frontend/ReportList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace frontend {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// The cast matters: std::tolower is undefined for a negative char other than EOF, which bytes
// above 127 are where char is signed.
char folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
bool isReport(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), folded);
    return ext == ".txt";
}
} // namespace

bool naturalLess(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Compare the runs' values: leading zeros aside, the longer run is the larger.
            size_t ie = i, je = j;
            while (ie < a.size() && isDigit(a[ie]))
                ++ie;
            while (je < b.size() && isDigit(b[je]))
                ++je;
            std::string_view x = a.substr(i, ie - i), y = b.substr(j, je - j);
            // A run of zeros only gives npos, clamped here to its size, so "000" and "0" both
            // become empty and tie.
            x.remove_prefix(std::min(x.find_first_not_of('0'), x.size()));
            y.remove_prefix(std::min(y.find_first_not_of('0'), y.size()));
            if (x.size() != y.size())
                return x.size() < y.size();
            if (x != y)
                return x < y;
            i = ie;
            j = je;
            continue;
        }
        if (folded(a[i]) != folded(b[j]))
            return folded(a[i]) < folded(b[j]);
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    // Only identical names tie, which neighbourReport needs: its lower_bound must land on the name
    // itself, not on "Round 02" for "round 2".
    return a < b; // names that differ only in case or zeros keep one order
}

std::vector<std::string> reportsIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so that an entry whose type can't be read is left out without ending
        // the scan.
        std::error_code typeError;
        if (isReport(it->path()) && it->is_regular_file(typeError))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(), naturalLess);
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back((fs::path(folder) / name).string());
    return paths;
}

std::optional<std::string> tableFileIn(const std::string& folder) {
    const fs::path path = fs::path(folder) / TableFileName;
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link still counts as a table.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found)
        return std::nullopt;
    return path.string();
}

std::vector<std::string> withoutFile(std::vector<std::string> paths, const std::string& file) {
    std::erase_if(paths, [&](const std::string& path) {
        std::error_code ec;
        // When equivalent fails, as for a missing file, it gives false and only the spelling
        // decides.
        return path == file || fs::equivalent(path, file, ec);
    });
    return paths;
}

std::vector<std::string> reportsBeside(const std::string& folder,
                                       const std::optional<std::string>& table) {
    std::vector<std::string> reports = reportsIn(folder);
    std::erase_if(reports, [](const std::string& report) {
        return fs::path(report).filename() == TableFileName;
    });
    return table ? withoutFile(std::move(reports), *table) : reports;
}

std::optional<std::string> neighbourReport(const std::string& path, int step) {
    const fs::path file(path);
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    const std::string name = file.filename().string();
    std::vector<std::string> names;
    for (const std::string& p : reportsIn(folder))
        names.push_back(fs::path(p).filename().string());
    const auto at = std::lower_bound(names.begin(), names.end(), name, naturalLess);
    const bool present = at != names.end() && *at == name;
    long long index = at - names.begin();
    // For an absent name, `at` is already the following one. With reports 1 and 3, from a missing
    // 2 (index 1), +1 adds 0 and gives 3, while -1 gives 1.
    if (step > 0)
        index += present ? step : step - 1;
    else
        index += step;
    if (index < 0 || index >= static_cast<long long>(names.size()))
        return std::nullopt;
    return (fs::path(folder) / names[static_cast<size_t>(index)]).string();
}

} // namespace frontend
