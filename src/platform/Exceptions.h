#pragma once

#include <stdexcept>
#include <string>

namespace platform {

/// Base of the errors our layer raises; the message is single-byte text.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

/// A file that cannot be opened for reading: "Cannot open file %s".
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& path);
};

/// A line position outside the loaded lines: "List index out of bounds (%d)".
class EListError : public Exception {
public:
    explicit EListError(long long index);
};

/// The silent abort: abandons a handler without any message.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

/// The text the default exception display shows for a message: a "." is
/// appended when the message is not empty and ends in a character above ".".
std::string exceptionDisplayText(const std::string& message);

} // namespace platform
