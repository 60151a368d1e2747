/*
 * Builds two of the error messages and the text an error box shows, rethrowing the exception being
 * handled to learn its type.
 */
#include "text/Exceptions.h"

#include "text/Bytes.h"

#include <new>

namespace text {

EFOpenError::EFOpenError(const std::string& path)
    : Exception("Cannot open file " + isolatedPart(path)) {}

EListError::EListError(long long index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

std::string exceptionDisplayText(const std::string& message, const std::string& explanation) {
    std::string text = message;
    // The unsigned compare gives bytes from 0x80 up a stop too; "?" (63) gains one, ")" (41) does
    // not.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        text += ".";
    if (!explanation.empty())
        text += "\n\n" + explanation;
    return text;
}

std::string currentExceptionText() {
    try {
        // Exception is caught before its base std::exception, or its explanation would be lost.
        throw;
    } catch (const Exception& e) {
        return exceptionDisplayText(e.what(), e.explanation());
    } catch (const std::bad_alloc&) {
        return exceptionDisplayText(EOutOfMemory().what());
    } catch (const std::exception& e) {
        return exceptionDisplayText(e.what());
    }
}

} // namespace text
