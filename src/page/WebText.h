#pragma once

#include "text/Bytes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Texts on their way into a web page, without Qt: a report's bytes decoded as the windows
// show them, and written where a browser reads them as text and never as markup.
namespace html {

/// A report's text as UTF-8, decoded as the windows and the summary show it: as UTF-8 or as
/// Windows-1252 (see text::displayEncoding); in UTF-8, bytes that form no whole character
/// are left out. Every control character but the line end becomes U+FFFD.
std::string webText(std::string_view bytes, text::TextEncoding encoding);

/// A text of the program's own making (a path, an error) decoded by its own bytes: UTF-8 when
/// it is valid UTF-8, else Windows-1252.
std::string webText(std::string_view bytes);

/// A UTF-8 text between the Unicode isolates FSI and PDI (U+2068, U+2069), for a text of a
/// report inside a longer text (a title): its direction, or a direction mark in it, stays
/// inside.
std::string isolated(std::string_view utf8);

/// A message of the program's with every mention of `path` in it, as it stands or kept to
/// its own direction (text::isolatedPart), replaced by the file's name alone: a page that is
/// posted tells nothing of the folders it came from.
std::string withFileName(std::string message, const std::string& path);

/// A UTF-8 text escaped for HTML: & < > " and ' as character references.
std::string htmlEscaped(std::string_view utf8);

/// Fills a template: each @NAME@ is replaced by its value, in one pass, so that nothing in a
/// value is ever read as a placeholder. A placeholder without a value is left as it is.
std::string fillTemplate(std::string_view text,
                         const std::vector<std::pair<std::string_view, std::string_view>>& values);

/// Base64 of bytes, with padding.
std::string base64(std::string_view bytes);

} // namespace html
