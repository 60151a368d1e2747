#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the program does with a text's bytes, without Qt: the match records and the report
// layout read texts through these.
namespace text {

/// How the texts of a file are shown. Matching and columns work on the bytes either way.
enum class TextEncoding { Windows1252, Utf8 };

/// UTF-8 when the bytes are valid UTF-8 and hold at least one byte above 0x7F
/// (pure ASCII reads the same either way); Windows-1252 otherwise.
TextEncoding displayEncoding(std::string_view bytes);

/// The length of the well-formed UTF-8 character at p (RFC 3629: no overlong forms, no
/// surrogates, nothing above U+10FFFF), or 0 when none starts there.
size_t utf8Length(const unsigned char* p, const unsigned char* end);
/// The code point of the well-formed UTF-8 character of `length` bytes at p.
char32_t utf8CodePoint(const unsigned char* p, size_t length);

/// The character a Windows-1252 byte stands for; the five bytes that code leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for themselves.
char16_t fromWindows1252(unsigned char byte);

/// Appends the UTF-8 of a character.
void appendUtf8(std::string& out, char32_t c);

/// A UTF-8 text whose explicit directional formatting characters pair up: an embedding or
/// override (U+202A, U+202B, U+202D, U+202E) is closed by a PDF (U+202C), an isolate (U+2066,
/// U+2067, U+2068) by a PDI (U+2069), within one paragraph (up to a line end or U+2029). Each
/// of them without its partner (a closer with nothing of its kind open, an opener never
/// closed, an embedding an outer PDI ends) becomes U+FFFD, which is seen and steers nothing,
/// so that the text between FSI and PDI, or in a <bdi>, can neither end its isolate nor
/// reorder the text around it, and reads in its own order. A text without those characters
/// is returned as it is; bytes that form no character are kept.
std::string balancedDirections(std::string_view utf8);

/// True when the UTF-8 text holds one of the explicit directional formatting characters.
bool holdsDirections(std::string_view utf8);

/// The UTF-8 text without its explicit directional formatting characters: what it reads as,
/// to compare texts balanced or isolated differently.
std::string withoutDirections(std::string_view utf8);

/// A text of a file as it stands inside a longer text of the program's (a path in a message,
/// a scorer before the minute), as bytes of the same encoding: as it is when, read in that
/// encoding, it holds no explicit directional formatting character (Windows-1252 holds none);
/// else balanced and between FSI and PDI, so that it can reorder nothing around it.
std::string isolatedPart(std::string_view bytes, TextEncoding encoding);

/// The same for a path or a name of the system's, read as UTF-8 when it is.
std::string isolatedPart(std::string_view bytes);

/// A text decoded as the windows decode it, as UTF-8: as UTF-8 or as Windows-1252; in UTF-8,
/// bytes that form no whole character (one cut by a column boundary) are left out. Its
/// directional formatting characters are balanced (see balancedDirections).
std::string decodedText(std::string_view bytes, TextEncoding encoding);

/// A text as the windows show it, as UTF-8: decoded as UTF-8 or as Windows-1252; in UTF-8,
/// bytes that form no whole character (one cut by a column boundary) are left out. Every
/// control character but the line end becomes U+FFFD, so that nothing in a report can steer
/// a terminal or end the text it stands in; its directional formatting characters are
/// balanced.
std::string shownText(std::string_view bytes, TextEncoding encoding);

/// Bytes read as UTF-8 as the system names files: each byte that starts no whole character
/// becomes U+FFFD, and control characters too, as in shownText; directions balanced.
std::string shownName(std::string_view bytes);

/// True for a combining mark (Unicode 14.0's Mn, Mc and Me), which takes no column of a
/// terminal of its own.
bool isMark(char32_t c);

/// Columns s, length n of a text, counted from 1: fewer characters when the
/// text ends earlier, empty when s lies beyond its end or below 1.
std::string_view columns(std::string_view text, long long s, long long n);

/// The text without the spaces at its start and end.
inline std::string_view trimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// True when the phrase occurs in the text; an empty phrase occurs nowhere.
inline bool contains(std::string_view text, std::string_view phrase) {
    return !phrase.empty() && text.find(phrase) != std::string_view::npos;
}

} // namespace text
