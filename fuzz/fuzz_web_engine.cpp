// The web app's engine from its entry points, built natively from src/app/web/Engine.cpp: a
// hostile file name, a dropped dictionary (or none) and a report, handed over as the page
// hands them (bytes in a buffer the engine gave, then corvane_record), for a match or a
// round's index.
// Checks: the answer and the page's data are valid JSON and UTF-8 and hold no "<"; the data
// is there exactly when the answer says the report opened; the report's file is gone from
// the engine's file system afterwards; the same report replayed again gives the same answer.
// Then the report twice over as a round at once (corvane_round), with itself as the league
// table for a round's index: the round's data is valid JSON and UTF-8 and holds no "<".
//
// Input: the file name, "\n%%%%\n", the dictionary, "\n%%%%\n", the report. With one separator
// the input is the name and the report, each format reading its own dictionary; without
// one, the whole input is the report, named "report.txt". An odd-sized report is replayed
// for a round's index. The name is a file name or a folder's relative path, as the page may
// give it: no NUL, no "." or ".." among its folders (so that the native build stays in its
// folder), and not a dictionary's (the page takes a file ending in ".stat" for one).
#include "MatchHarness.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

extern "C" {
const char* corvane_record(const char* name, const char* bytes, size_t size, int round);
const char* corvane_page_data();
const char* corvane_round(int count, const char* const* names, const char* const* bytes,
                          const size_t* sizes, const char* tableName, const char* tableBytes,
                          size_t tableSize);
int corvane_use_dictionary(const char* name, const char* bytes, size_t size);
char* corvane_alloc(size_t size);
void corvane_free(char* buffer);
}

namespace {

const std::string_view Separator = "\n%%%%\n";

[[noreturn]] void fault(const char* what, const std::string& text) {
    std::fprintf(stderr, "fuzz_web_engine: %s\n%.2000s\n", what, text.c_str());
    std::abort();
}

/// A name as the page can give it: no NUL; folders by "/", none empty, "." or "..".
std::string pageName(std::string_view raw) {
    std::string name, part;
    const auto flush = [&] {
        if (!part.empty() && part != "." && part != "..")
            name += (name.empty() ? "" : "/") + part;
        part.clear();
    };
    for (const char c : raw) {
        if (c == '/')
            flush();
        else if (c != '\0')
            part += c;
    }
    flush();
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && name.size() - dot == 5) {
        std::string ending = name.substr(dot);
        for (char& c : ending)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ending == ".stat")
            name += ".txt";
    }
    return name;
}

/// Bytes handed over as the page does: copied into a buffer of the engine's.
struct Buffer {
    explicit Buffer(std::string_view bytes)
        : data(corvane_alloc(bytes.size())), size(bytes.size()) {
        if (size)
            std::memcpy(data, bytes.data(), size);
    }
    ~Buffer() { corvane_free(data); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    char* data;
    size_t size;
};

void checkText(const char* what, const std::string& text) {
    if (!fuzz::isJson(text))
        fault(what, text);
    if (!fuzz::isUtf8(text))
        fault("not valid UTF-8", text);
    if (text.find('<') != std::string::npos)
        fault("a \"<\" in the engine's text", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string name = "report.txt";
    std::optional<std::string_view> dictionary;
    std::string_view report = input;
    if (const size_t first = input.find(Separator); first != std::string_view::npos) {
        name = pageName(input.substr(0, first));
        report = input.substr(first + Separator.size());
        if (const size_t second = report.find(Separator); second != std::string_view::npos) {
            dictionary = report.substr(0, second);
            report = report.substr(second + Separator.size());
        }
    }
    const int round = static_cast<int>(report.size() % 2);

    if (dictionary) {
        Buffer bytes(*dictionary);
        if (corvane_use_dictionary("userdict.stat", bytes.data, bytes.size) != 1)
            fault("the dictionary could not be kept", std::string(*dictionary));
    } else {
        corvane_use_dictionary("", nullptr, 0);
    }

    std::string answer, pageData;
    for (int time = 0; time < 2; ++time) {
        Buffer bytes(report);
        const std::string a = corvane_record(name.c_str(), bytes.data, bytes.size, round);
        const std::string d = corvane_page_data();
        checkText("the engine's answer is not valid JSON", a);
        const bool opened = a.find("\"opened\":true") != std::string::npos;
        if (opened != !d.empty())
            fault("the page's data is not there exactly when the report opened", a);
        if (opened)
            checkText("the page's data is not valid JSON", d);
        std::error_code ec;
        if (!name.empty() && std::filesystem::is_regular_file(name, ec))
            fault("the report's file stays in the engine's file system", name);
        if (time == 1 && (a != answer || d != pageData))
            fault("the same report replayed again gives another answer", a + "\n" + answer);
        answer = a;
        pageData = d;
    }

    Buffer bytes(report);
    const std::string other = name + " again";
    const char* const names[] = {name.c_str(), other.c_str()};
    const char* const reports[] = {bytes.data, bytes.data};
    const size_t sizes[] = {bytes.size, bytes.size};
    const std::string roundData = corvane_round(
        2, names, reports, sizes, round ? "table.txt" : nullptr, bytes.data, bytes.size);
    if (roundData.empty())
        fault("the round gives no data", name);
    checkText("the round's data is not valid JSON", roundData);
    return 0;
}
