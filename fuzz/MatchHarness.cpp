/*
 * Gives fuzz targets the parsed report formats, a place on disk for the pieces of an input, and
 * two yes-or-no checks on text. The formats and the folder are function-local statics, set up on
 * first use and then kept for the life of the process. The JSON check is a recursive descent over
 * a view, with one cursor that moves forward only, and it builds no values. The UTF-8 check walks
 * the bytes one sequence at a time.
 */
#include "MatchHarness.h"

#include "text/Bytes.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz {

const std::vector<match::ReportFormat>& shippedFormats() {
    static const std::vector<match::ReportFormat> formats = [] {
        std::vector<match::ReportFormat> all;
        // std::get throws if a load yields anything but a format, so a broken format file stops
        // the run instead of shortening the list.
        for (const char* name : {"/player-tables.format", "/classic.format"})
            all.push_back(std::get<match::ReportFormat>(
                match::loadReportFormat(std::string(CORVANE_FORMATS) + name)));
        return all;
    }();
    return formats;
}

std::string writeMatchFile(const std::string& name, std::string_view bytes) {
    static const std::filesystem::path folder = [] {
        // The process id in the name keeps fuzzers running side by side from overwriting one
        // another's files.
        auto dir =
            std::filesystem::temp_directory_path() / ("corvane-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    const std::string path = (folder / name).string();
    // A name used again replaces the earlier file, so a path from a previous call then reads the
    // new bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

namespace {

// A strict reader of one JSON value (RFC 8259), that only says whether the text is one.
class JsonCheck {
public:
    explicit JsonCheck(std::string_view text) : s_(text) {}
    bool valid() {
        space();
        if (!value(0))
            return false;
        space();
        // Trailing text fails here: "truex" passes word() with the cursor at 4, but the size is 5.
        return at_ == s_.size();
    }

private:
    void space() {
        while (at_ < s_.size() &&
               (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
            ++at_;
    }
    bool take(char c) {
        space();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool word(std::string_view w) {
        if (s_.substr(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }
    static bool hex(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    bool string() {
        if (at_ >= s_.size() || s_[at_] != '"')
            return false;
        for (++at_; at_ < s_.size(); ++at_) {
            const auto c = static_cast<unsigned char>(s_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            // Raw control characters must be escaped. Bytes from 0x80 up pass unchecked, since
            // encoding is left to isUtf8().
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (++at_ >= s_.size())
                    return false;
                const char e = s_[at_];
                if (e == 'u') {
                    for (int i = 1; i <= 4; ++i)
                        if (at_ + i >= s_.size() || !hex(s_[at_ + i]))
                            return false;
                    // Stops on the last hex digit; the loop's own increment then steps past it.
                    at_ += 4;
                } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    bool number() {
        const size_t start = at_;
        if (at_ < s_.size() && s_[at_] == '-')
            ++at_;
        size_t digits = at_;
        while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9')
            ++at_;
        // Rejects a missing integer part and leading zeros: "-" has no digits and "01" has two
        // starting with 0, while "0.5" has just one before the point.
        if (at_ == digits || (s_[digits] == '0' && at_ - digits > 1))
            return false;
        if (at_ < s_.size() && s_[at_] == '.') {
            digits = ++at_;
            while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9')
                ++at_;
            if (at_ == digits)
                return false;
        }
        if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
            ++at_;
            if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-'))
                ++at_;
            digits = at_;
            while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9')
                ++at_;
            if (at_ == digits)
                return false;
        }
        return at_ > start;
    }
    bool value(int depth) {
        // Bounds the recursion so that deeply nested input cannot exhaust the stack; a value at
        // depth 201 is refused even if well formed.
        if (depth > 200)
            return false;
        space();
        if (at_ >= s_.size())
            return false;
        const char c = s_[at_];
        if (c == '{') {
            ++at_;
            if (take('}'))
                return true;
            do {
                // string() skips no blanks itself, unlike take() and value(). A comma must be
                // followed by another key, so {"a":1,} fails.
                space();
                if (!string() || !take(':') || !value(depth + 1))
                    return false;
            } while (take(','));
            return take('}');
        }
        if (c == '[') {
            ++at_;
            if (take(']'))
                return true;
            do
                if (!value(depth + 1))
                    return false;
            while (take(','));
            return take(']');
        }
        if (c == '"')
            return string();
        if (c == 't')
            return word("true");
        if (c == 'f')
            return word("false");
        if (c == 'n')
            return word("null");
        return number();
    }

    std::string_view s_;
    size_t at_ = 0;
};

} // namespace

bool isJson(std::string_view text) {
    return JsonCheck(text).valid();
}

bool isUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const size_t n = text::utf8Length(p, end);
        // Zero marks a malformed sequence, and would also leave the loop standing still. Empty
        // text counts as valid.
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

} // namespace fuzz
