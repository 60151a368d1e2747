#pragma once

#include "app/desktop/Program.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace fuzz {

/// Starts Qt on the offscreen platform once per process.
void startQt();
/// Writes bytes to a file of the given name in a private folder; returns its path.
std::string writeFile(const std::string& name, const uint8_t* data, size_t size);
/// The program on a virtual clock, message boxes answered at once, the file
/// dialog answering with `report`; the dictionary is `dictionary`.
std::unique_ptr<Program> startProgram(const std::string& dictionary, const std::string& report);
/// Splits an input into a dictionary and a report at the first "\n%%%%\n";
/// without it the bundled dictionary is used and the whole input is the report.
void splitInput(const uint8_t* data, size_t size, std::string& dictionary, std::string& report);

} // namespace fuzz
