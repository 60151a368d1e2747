#pragma once

#include <string>
#include <vector>

namespace support {

/// The lines joined into one text, each followed by `end`.
std::string joined(const std::vector<std::string>& lines, const std::string& end);
/// A text's lines, split at "\n" only (a "\r" stays in its line); no line after a final "\n".
std::vector<std::string> splitLines(const std::string& text);

} // namespace support
