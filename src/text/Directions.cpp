// The explicit directional formatting characters of a text from outside, kept to itself.
#include "text/Bytes.h"

#include <optional>
#include <vector>

namespace text {

namespace {

enum class Direction { None, Embedding, Isolate, PopEmbedding, PopIsolate, ParagraphEnd };

constexpr char32_t Pdf = 0x202C;
constexpr char32_t Fsi = 0x2068;
constexpr char32_t Pdi = 0x2069;

Direction directionOf(char32_t c) {
    switch (c) {
    case 0x202A: // LRE
    case 0x202B: // RLE
    case 0x202D: // LRO
    case 0x202E: // RLO
        return Direction::Embedding;
    case Pdf:
        return Direction::PopEmbedding;
    case 0x2066: // LRI
    case 0x2067: // RLI
    case Fsi:
        return Direction::Isolate;
    case Pdi:
        return Direction::PopIsolate;
    // What the bidirectional algorithm takes for the end of a paragraph ends every embedding
    // and isolate there: the text's own as well as the one it stands in.
    case '\n':
    case '\r':
    case 0x1C:
    case 0x1D:
    case 0x1E:
    case 0x85:
    case 0x2029:
        return Direction::ParagraphEnd;
    default:
        return Direction::None;
    }
}

// Calls `each(begin, length, code point)` for every character of a UTF-8 text, and
// `each(begin, 1, none)` for a byte that starts no whole character.
template <typename Each> void forEachCharacter(std::string_view utf8, Each each) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const size_t n = utf8Length(p, end);
        each(reinterpret_cast<const char*>(p), n == 0 ? 1 : n,
             n == 0 ? std::optional<char32_t>() : std::optional<char32_t>(utf8CodePoint(p, n)));
        p += n == 0 ? 1 : n;
    }
}

} // namespace

bool holdsDirections(std::string_view utf8) {
    // Each of them is E2 80 xx or E2 81 xx in UTF-8: most texts have no E2 byte at all.
    for (size_t at = utf8.find('\xE2'); at != std::string_view::npos;
         at = utf8.find('\xE2', at + 1)) {
        const auto* p = reinterpret_cast<const unsigned char*>(utf8.data()) + at;
        const size_t n = utf8Length(p, p + (utf8.size() - at));
        if (n == 3) {
            const Direction d = directionOf(utf8CodePoint(p, n));
            if (d != Direction::None && d != Direction::ParagraphEnd)
                return true;
        }
    }
    return false;
}

std::string withoutDirections(std::string_view utf8) {
    if (!holdsDirections(utf8))
        return std::string(utf8);
    std::string out;
    forEachCharacter(utf8, [&](const char* at, size_t length, std::optional<char32_t> c) {
        const Direction d = c ? directionOf(*c) : Direction::None;
        if (d == Direction::None || d == Direction::ParagraphEnd)
            out.append(at, length);
    });
    return out;
}

std::string balancedDirections(std::string_view utf8) {
    if (!holdsDirections(utf8))
        return std::string(utf8);
    // First the pairs, as the bidirectional algorithm makes them: which opener a closer
    // closes, by the offsets of both in the text.
    std::vector<bool> paired(utf8.size(), false);
    struct Open {
        size_t at;
        bool isolate;
    };
    std::vector<Open> open;
    size_t isolates = 0; // how many of those open are isolates
    forEachCharacter(utf8, [&](const char* at, size_t, std::optional<char32_t> c) {
        const size_t offset = static_cast<size_t>(at - utf8.data());
        switch (c ? directionOf(*c) : Direction::None) {
        case Direction::Embedding:
            open.push_back({offset, false});
            break;
        case Direction::Isolate:
            open.push_back({offset, true});
            ++isolates;
            break;
        case Direction::PopEmbedding:
            // A PDF closes an embedding opened within the innermost isolate, or nothing.
            if (!open.empty() && !open.back().isolate) {
                paired[open.back().at] = paired[offset] = true;
                open.pop_back();
            }
            break;
        case Direction::PopIsolate:
            // A PDI closes the innermost isolate, and ends the embeddings opened in it
            // unclosed.
            if (isolates == 0)
                break;
            while (!open.back().isolate)
                open.pop_back();
            paired[open.back().at] = paired[offset] = true;
            open.pop_back();
            --isolates;
            break;
        case Direction::ParagraphEnd:
            open.clear();
            isolates = 0;
            break;
        case Direction::None:
            break;
        }
    });
    // Then the text, each control without its partner shown as U+FFFD: seen, and steering
    // nothing.
    std::string out;
    out.reserve(utf8.size() + 12);
    forEachCharacter(utf8, [&](const char* at, size_t length, std::optional<char32_t> c) {
        const Direction d = c ? directionOf(*c) : Direction::None;
        const bool control = d != Direction::None && d != Direction::ParagraphEnd;
        if (control && !paired[static_cast<size_t>(at - utf8.data())])
            appendUtf8(out, 0xFFFD);
        else
            out.append(at, length);
    });
    return out;
}

std::string isolatedPart(std::string_view bytes, TextEncoding encoding) {
    // Windows-1252 has no byte for any of those characters.
    if (encoding != TextEncoding::Utf8 || !holdsDirections(bytes))
        return std::string(bytes);
    std::string out;
    appendUtf8(out, Fsi);
    out += balancedDirections(bytes);
    appendUtf8(out, Pdi);
    return out;
}

std::string isolatedPart(std::string_view bytes) {
    return isolatedPart(bytes, displayEncoding(bytes));
}

} // namespace text
