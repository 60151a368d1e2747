#pragma once

// The match spoken into an audio file: espeak-ng's English voice, 22050 Hz mono 16-bit, as a
// WAV file or Ogg Vorbis (libvorbisenc). Built only where CMake finds them.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace radio {

enum class AudioFormat { Wav, OggVorbis };

/// The sample rate of every file written.
inline constexpr int SampleRate = 22050;
/// The silence between two utterances, in ms.
inline constexpr int PauseMs = 400;

/// True when this build can speak into a file of the format (`ogg`: Ogg Vorbis, else WAV).
bool canSpeak(bool ogg);

struct Spoken {
    std::string file;                 // the whole audio file's bytes
    std::optional<std::string> error; // why nothing could be spoken
};

/// Speaks each text (UTF-8) in turn with a pause after each, into one file's bytes. With
/// `progress`, draws a bar there as it goes (a terminal's line, redrawn).
Spoken speak(const std::vector<std::string>& texts, AudioFormat format, std::ostream* progress);

} // namespace radio
