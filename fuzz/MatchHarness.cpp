/*
 * Loads the shipped report formats once and keeps them for the life of the process. Input files go
 * into a folder named after the process id, so that fuzzers running side by side do not overwrite
 * each other's files.
 */
#include "MatchHarness.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz {

const std::vector<match::ReportFormat>& shippedFormats() {
    static const std::vector<match::ReportFormat> formats = [] {
        std::vector<match::ReportFormat> all;
        // std::get throws std::bad_variant_access if a file gives an error in place of a format.
        for (const char* name : {"/player-tables.format", "/classic.format"})
            all.push_back(std::get<match::ReportFormat>(
                match::loadReportFormat(std::string(CORVANE_FORMATS) + name)));
        return all;
    }();
    return formats;
}

std::string writeMatchFile(const std::string& name, std::string_view bytes) {
    static const std::filesystem::path folder = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("corvane-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace fuzz
