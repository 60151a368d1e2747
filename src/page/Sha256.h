#pragma once

#include <string>
#include <string_view>

namespace html {

/// The SHA-256 digest of bytes (32 bytes), for the hashes of a page's Content-Security-Policy.
std::string sha256(std::string_view bytes);

} // namespace html
