#pragma once

#include "text/Bytes.h"

#include <string>
#include <string_view>
#include <vector>

/// The program's bytes decoded as the windows show a file's text, as UTF-8 for a terminal or
/// a text file: every control character but the line end (a report's escape sequences
/// included) becomes U+FFFD, so that nothing in a report can steer the terminal.
std::string printable(std::string_view bytes,
                      text::TextEncoding encoding = text::TextEncoding::Windows1252);

/// A path as given on the command line, decoded as the system names files, for a terminal.
std::string printablePath(std::string_view path);

/// How many terminal columns a text for the terminal takes: one per character,
/// none for a combining mark or a mark or formatting character of direction.
int displayWidth(std::string_view utf8);

/// The lines of a caption as its label shows them: split at each LF, with no
/// empty line after a last LF.
std::vector<std::string> captionLines(const std::string& caption);
