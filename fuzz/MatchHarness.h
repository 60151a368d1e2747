#pragma once

// What the fuzz targets without a window share: the shipped formats and a private folder for
// the files an input is split into. Standard C++ only.

#include "match/ReportFormat.h"

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// The formats Corvane ships, player-tables first, as an installed program finds them.
const std::vector<match::ReportFormat>& shippedFormats();
/// Writes bytes to a file of the given name in a folder of this process; returns its path.
std::string writeMatchFile(const std::string& name, std::string_view bytes);
/// The text is one JSON value (RFC 8259), read strictly.
bool isJson(std::string_view text);
/// The text is valid UTF-8.
bool isUtf8(std::string_view text);

} // namespace fuzz
