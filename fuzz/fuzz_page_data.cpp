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
#include "text/Bytes.h"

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

// A strict reader of one JSON value (RFC 8259), that only says whether the text is one.
class JsonCheck {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit JsonCheck(std::string_view text) : s_(text) {}
    bool valid() {
        space();
        if (!value(0))
            return false;
        space();
        // Nothing but whitespace may follow the value: `{} x` stops at index 3 of 4 and is
        // refused.
        return at_ == s_.size();
    }

private:
    void space() {
        while (at_ < s_.size() &&
               (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
            ++at_;
    }
    // Whitespace is skipped even when the character is not found; the character itself is passed
    // only on a match.
    bool take(char c) {
        space();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool word(std::string_view w) {
        // Near the end substr returns fewer characters, so a cut-off `tru` compares unequal and
        // nothing is read past the end.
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
        // Bytes from 0x80 up are let through here; whether they form valid UTF-8 is left to
        // validUtf8.
        for (++at_; at_ < s_.size(); ++at_) {
            const auto c = static_cast<unsigned char>(s_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                // Moves onto the escaped character, which the loop then steps over, so an escaped
                // quote does not end the string.
                if (++at_ >= s_.size())
                    return false;
                const char e = s_[at_];
                if (e == 'u') {
                    // The position stays on the `u` while four digits are checked, then moves to
                    // the last of them: from 5 to 9, and the loop goes on at 10.
                    for (int i = 1; i <= 4; ++i)
                        if (at_ + i >= s_.size() || !hex(s_[at_ + i]))
                            return false;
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
        // At least one digit is needed, and a leading zero must stand alone: `0` and `-0.5` pass
        // this test, `-` and `01` fail it.
        if (at_ == digits || (s_[digits] == '0' && at_ - digits > 1))
            return false;
        if (at_ < s_.size() && s_[at_] == '.') {
            // `digits` now marks the place after the point, so `1.` leaves both positions equal
            // and is refused.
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
            // The exponent needs a digit after its optional sign, but may start with zero: `1e05`
            // passes, `1e+` does not.
            digits = at_;
            while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9')
                ++at_;
            if (at_ == digits)
                return false;
        }
        return at_ > start;
    }
    bool value(int depth) {
        // Bounds the recursion so that deep nesting cannot exhaust the stack. The outermost value
        // has depth 0, so 201 levels are accepted.
        if (depth > 200)
            return false;
        space();
        if (at_ >= s_.size())
            return false;
        const char c = s_[at_];
        if (c == '{') {
            ++at_;
            // The empty object is settled here, because after this a member is required: in
            // `{"a":1,}` the comma leads back to string(), which finds a brace and fails.
            if (take('}'))
                return true;
            do {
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
            // After a comma another value is required, so `[1,]` fails when number() meets the
            // bracket and finds no digit.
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
        // Any other character is tried as a number, so a stray one fails for want of digits.
        return number();
    }

    std::string_view s_;
    size_t at_ = 0;
};

bool validUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // A length of 0 is taken as an invalid sequence; it must end the loop, since `p` would not
        // move on.
        const size_t n = text::utf8Length(p, end);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view separator = "\n%%%%\n";
    std::string dictionary = CORVANE_SAMPLES "/userdict.stat";
    std::string_view report = input;
    // Only the first separator splits the input; a later one stays in the report.
    if (const size_t at = input.find(separator); at != std::string_view::npos) {
        dictionary = fuzz::writeMatchFile("userdict.stat", input.substr(0, at));
        report = input.substr(at + separator.size());
    }
    // The file name itself holds markup and a quote, so wherever it reaches the page's data it has
    // to be escaped as well.
    const std::string path = fuzz::writeMatchFile("report <x> \"<script>.txt", report);
    const html::Recording recording = html::recordMatch(
        path, match::Setup{dictionary, std::nullopt, fuzz::shippedFormats(), CORVANE_SAMPLES});
    // Both forms of the data are written from one recording, so the match is replayed once per
    // input.
    for (bool round : {false, true}) {
        const std::string json = html::pageData(recording, round);
        if (!JsonCheck(json).valid())
            fault("the page's data is not valid JSON", json);
        if (!validUtf8(json))
            fault("the page's data is not valid UTF-8", json);
        if (json.find('<') != std::string::npos)
            fault("the page's data holds a \"<\"", json);
    }
    return 0;
}
