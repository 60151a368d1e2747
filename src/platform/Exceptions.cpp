/*
 * Builds the errors' message texts and the text displayed for them.
 */
#include "platform/Exceptions.h"

namespace platform {

EFOpenError::EFOpenError(const std::string& path) : Exception("Cannot open file " + path) {}

EListError::EListError(long long index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

std::string exceptionDisplayText(const std::string& message) {
    // Compared unsigned, so bytes from 0x80 up count as above "."; a final ")" lies below it and
    // gets none.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

} // namespace platform
