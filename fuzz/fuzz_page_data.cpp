// A web page's data made from a hostile report, without a window: the report (and its
// dictionary) replayed to its end by the page's recorder, then written as the page's JSON.
// Checks: the data is one valid JSON value, valid UTF-8, and holds no "<", so that no
// "</script" can end the element it is written into.
//
// Input: the dictionary, "\n%%%%\n", the report. Without the separator the bundled
// dictionary is read and the whole input is the report.
#include "MatchHarness.h"
#include "page/PageData.h"
#include "page/Recorder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Prints at most the first 2000 bytes of the data, then aborts so that the fuzzer reports the
// input.
[[noreturn]] void fault(const char* what, const std::string& data) {
    std::fprintf(stderr, "fuzz_page_data: %s\n%.2000s\n", what, data.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view separator = "\n%%%%\n";
    std::string dictionary = CORVANE_SAMPLES "/userdict.stat";
    std::string_view report = input;
    if (const size_t at = input.find(separator); at != std::string_view::npos) {
        dictionary = fuzz::writeMatchFile("userdict.stat", input.substr(0, at));
        report = input.substr(at + separator.size());
    }
    const std::string path = fuzz::writeMatchFile("report <x> \"<script>.txt", report);
    const html::Recording recording = html::recordMatch(
        path, match::Setup{dictionary, std::nullopt, fuzz::shippedFormats(), CORVANE_SAMPLES});
    for (bool round : {false, true}) {
        const std::string json = html::pageData(recording, round);
        if (!fuzz::isJson(json))
            fault("the page's data is not valid JSON", json);
        if (!fuzz::isUtf8(json))
            fault("the page's data is not valid UTF-8", json);
        if (json.find('<') != std::string::npos)
            fault("the page's data holds a \"<\"", json);
    }
    return 0;
}
