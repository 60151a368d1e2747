#pragma once

// A way into a match for its tests and benchmarks: its rules one by one, and the state a rule
// starts from. The program itself never uses it.

#include "match/Match.h"

namespace match {
/// The tests' way to the rules one by one, and to the state a rule starts from.
struct MatchProbe {
    static MatchState& state(Match& m) { return m.state_; }
    static LineFlags& flags(Match& m) { return m.flags_; }
    static text::LineStore& report(Match& m) { return m.report_; }
    static Board& board(Match& m) { return m.board_; }
    static Controls& controls(Match& m) { return m.controls_; }
    static void classify(Match& m) { m.ClassifyCurrentLine(); }
    static void extractToken(Match& m) { m.ExtractPlayerToken(); }
    static void present(Match& m) { m.PresentCurrentLine(); }
};
} // namespace match
