#pragma once

// What the tests of a text's directions share: the formatting characters by name, and what
// the bidirectional algorithm makes of them.

#include "text/Bytes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace support {

namespace directions {
inline const std::string LRE = "\u202A", RLE = "\u202B", PDF = "\u202C", LRO = "\u202D",
                         RLO = "\u202E", LRI = "\u2066", RLI = "\u2067", FSI = "\u2068",
                         PDI = "\u2069";

struct Control {
    const char* name;
    std::string text;
};
inline const Control Controls[] = {{"LRE", LRE}, {"RLE", RLE}, {"PDF", PDF},
                                   {"LRO", LRO}, {"RLO", RLO}, {"LRI", LRI},
                                   {"RLI", RLI}, {"FSI", FSI}, {"PDI", PDI}};

// Each control alone and each pair of them, in a name: "Apes", a control, "Uni", a control,
// "ted".
inline std::vector<std::string> hostileNames() {
    std::vector<std::string> names;
    for (const Control& a : Controls) {
        names.push_back("Apes " + a.text + "United");
        for (const Control& b : Controls)
            names.push_back("Apes" + a.text + "Uni" + b.text + "ted");
    }
    return names;
}

} // namespace directions

// What the bidirectional algorithm's explicit rules (UAX #9, X1 to X8) make of a text's
// formatting characters: the embeddings and isolates still open at its end, and the closers
// it ignored for want of an opener of their kind.
struct Nesting {
    int openAtEnd = 0;
    int ignoredClosers = 0;
};
inline Nesting nestingOf(const std::string& utf8) {
    std::vector<bool> stack; // true for an isolate
    Nesting n;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const size_t length = std::max<size_t>(1, text::utf8Length(p, end));
        const char32_t c = length == 1 ? *p : text::utf8CodePoint(p, length);
        p += length;
        if (c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E) {
            stack.push_back(false);
        } else if (c == 0x2066 || c == 0x2067 || c == 0x2068) {
            stack.push_back(true);
        } else if (c == 0x202C) {
            if (stack.empty() || stack.back())
                ++n.ignoredClosers;
            else
                stack.pop_back();
        } else if (c == 0x2069) {
            if (std::find(stack.begin(), stack.end(), true) == stack.end()) {
                ++n.ignoredClosers;
                continue;
            }
            while (!stack.back())
                stack.pop_back();
            stack.pop_back();
        } else if (c == '\n') {
            n.openAtEnd += static_cast<int>(stack.size());
            stack.clear();
        }
    }
    n.openAtEnd += static_cast<int>(stack.size());
    return n;
}

} // namespace support
