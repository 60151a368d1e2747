#pragma once

#include "match/Match.h"

#include <iosfwd>
#include <optional>
#include <string>

/// What `--radio` is asked for.
struct RadioOptions {
    bool text = false;       // the script as text, else the match spoken into an audio file
    bool highlights = false; // only what is said at every speed
    std::optional<std::string> output;  // -o: the file ("-" is standard output)
    std::vector<std::string> readFiles; // the dictionary and format the run reads
};

/// `--radio REPORT`: the match's radio commentary as a script (one utterance a line:
/// "MM:SS.mmm", a tab, "*" for a highlight or a space, a tab, the words) or spoken into a
/// WAV or Ogg Vorbis file. Returns the exit status: 0, 1 when the report could not be
/// replayed or the file not written, 2 when this build cannot speak or -o is refused.
int runRadio(const std::string& report, const match::Setup& setup, const RadioOptions& options,
             std::ostream& out, std::ostream& err);
