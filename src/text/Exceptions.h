#pragma once

#include <stdexcept>
#include <string>

namespace text {

/// Base of the errors our layer raises; the message is single-byte text.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}

    /// A plain explanation for the user, shown after the message as a paragraph
    /// of its own: which file, what is wrong with it and what to do. Whoever
    /// knows the file adds it as the error passes.
    const std::string& explanation() const { return explanation_; }
    void explain(std::string explanation) { explanation_ = std::move(explanation); }

private:
    std::string explanation_;
};

/// Memory ran out while the program did something the user can be told of.
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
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
/// A non-empty explanation follows the message after a blank line.
std::string exceptionDisplayText(const std::string& message, const std::string& explanation = {});

/// The text an error box shows for the exception being handled ("Out of memory" for
/// std::bad_alloc). Call it only inside a catch; an exception that is no std::exception goes
/// on to the caller.
std::string currentExceptionText();

} // namespace text
