#pragma once

#include "app/desktop/Program.h"

#include <iosfwd>
#include <optional>
#include <string>

/// Runs a script of user actions against the program on the virtual clock and
/// writes every handler run as one JSON line. Returns the exit status:
/// 0 done, 2 a bad script, 3 a run that did not end within 24 hours of virtual time.
/// `options` say where reports' dictionaries and formats come from; script
/// mode makes the program headless.
int runScript(const std::string& scriptPath, ProgramOptions options, std::ostream& out,
              std::ostream& err);
