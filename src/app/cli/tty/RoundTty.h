#pragma once

#include <string>
#include <vector>

namespace match {
struct Setup;
}

/// Plays every report of `folder` at once in the terminal, on the real clock, one line per
/// match under the round's clock, with the round window's keys (Space, g, Left, Right; Up and
/// Down scroll a round taller than the terminal; q quits); once the terminal is put back, each
/// match's end is left on it as a line. Without a terminal on standard output, every change of
/// a row is written as a line. Runs on a poll loop of its own, without Qt. Returns 0, or 1
/// when a report could not be played.
int runRoundTty(const std::string& folder, const match::Setup& setup);
