#pragma once

#include "text/Bytes.h"

#include <QString>
#include <string_view>

namespace platform {

/// Decodes single-byte Windows-1252 text for display.
QString fromWindows1252(std::string_view bytes);

/// Decodes text for display. In UTF-8, bytes that form no whole character (one
/// cut by a column boundary) are left out.
QString decodeForDisplay(std::string_view bytes, text::TextEncoding encoding);

/// A message of the program's own as a box shows it: UTF-8 when it is (a path as Linux names
/// files), else Windows-1252.
QString messageText(std::string_view bytes);

/// The last part of a path (a file's or a folder's name) as the system names files, its
/// directional formatting characters balanced (see text::balancedDirections).
QString shownFileName(const std::string& path);

} // namespace platform
