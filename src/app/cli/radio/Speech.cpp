/*
 * Speaks a list of texts with espeak-ng into one in-memory sound file, WAV or Ogg Vorbis, with a
 * pause after each text. The voice hands its samples to a callback, which appends them to the
 * string that the global heard points to; speak sets that pointer before the first text and clears
 * it once the voice has finished, so two calls must not overlap. The samples are gathered behind
 * 44 spare bytes, which become the WAV header or are skipped when the samples are encoded as Ogg.
 * Which of this is compiled depends on CORVANE_ESPEAK and CORVANE_VORBIS.
 */
#include "app/cli/radio/Speech.h"

#include <cstdint>
#include <ostream>

#if CORVANE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif
#if CORVANE_VORBIS
#include <vorbis/vorbisenc.h>
#endif

namespace radio {

namespace {

#if CORVANE_ESPEAK
// Writes the low byte first whatever the machine's own byte order: 0x1234 becomes 0x34, 0x12.
void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

/// Where the voice's samples go while a text is spoken (espeak-ng calls back without a
/// pointer of ours): 16-bit little-endian, after the room left for a WAV file's header.
std::string* heard = nullptr;

// Called by espeak-ng from within the synthesis, with a null wav when there are no samples to hand
// over.
int takeSamples(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && heard)
        for (int i = 0; i < count; ++i)
            put16(*heard, static_cast<uint16_t>(wav[i]));
    return 0; // go on
}

void drawProgress(std::ostream& out, size_t done, size_t all) {
    constexpr size_t Width = 30;
    // With 5 of 20 done, 5 * 30 / 20 gives 7 marks and 23 dashes. An empty list counts as full,
    // which avoids dividing by zero; done must not exceed all, or Width - filled would wrap round.
    const size_t filled = all == 0 ? Width : done * Width / all;
    out << "\rspeaking [" << std::string(filled, '#') << std::string(Width - filled, '-') << "] "
        << done << "/" << all << std::flush;
}

/// The 44 bytes of a WAV file's header for `dataBytes` of 16-bit mono samples at `rate`.
std::string wavHeader(uint32_t dataBytes, int rate) {
    std::string out;
    out += "RIFF";
    // This size leaves out the 8 bytes of "RIFF" and the size itself, hence 44 - 8 = 36. The sum
    // must fit in 32 bits, which the sample limit in speak ensures.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);                              // the format chunk's size
    put16(out, 1);                               // PCM
    put16(out, 1);                               // mono
    put32(out, static_cast<uint32_t>(rate));     // samples a second
    put32(out, static_cast<uint32_t>(rate) * 2); // bytes a second
    put16(out, 2);                               // bytes a sample
    put16(out, 16);                              // bits a sample
    out += "data";
    put32(out, dataBytes);
    return out;
}
#endif

#if CORVANE_VORBIS
/// The samples as an Ogg Vorbis file: one logical stream, mono, of moderate quality.
std::optional<std::string> oggFile(std::string_view pcm, int rate, std::string& out) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        return std::string("libvorbisenc cannot encode mono at this rate");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "corvane");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x436f7276); // a fixed serial: the same match, the same file
    ogg_page page;
    ogg_packet packet;
    // Copies the page out at once, since it points into the stream's own buffers, which later
    // calls reuse.
    const auto writePage = [&out, &page] {
        out.append(reinterpret_cast<const char*>(page.header),
                   static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing forces the three headers onto pages of their own, as Vorbis requires the sound to
    // begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();
    // Moves every block that is ready through analysis and bitrate management into packets, and
    // writes the pages that have filled up. It runs after each chunk, so the encoder does not
    // hoard the whole match.
    const auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    writePage();
            }
        }
    };
    constexpr size_t Chunk = 4096;
    const size_t samples = pcm.size() / 2;
    for (size_t at = 0; at < samples; at += Chunk) {
        // The last chunk may be shorter: 10000 samples go in as 4096, 4096 and 1808.
        const size_t n = std::min(Chunk, samples - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) {
            // Read as unsigned, so that a low byte of 0x80 or more does not spread its sign over
            // the high byte. The bytes 0x00, 0x80 join to 0x8000, which is -32768 as int16_t and
            // -1.0 after the division.
            const auto lo = static_cast<unsigned char>(pcm[2 * (at + i)]);
            const auto hi = static_cast<unsigned char>(pcm[2 * (at + i) + 1]);
            buffer[0][i] = static_cast<float>(static_cast<int16_t>(lo | hi << 8)) / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0); // the end of the stream
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();
    // The block and the analysis state refer to info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::nullopt;
}
#endif

} // namespace

// A WAV needs only the voice, while Ogg needs the voice and the encoder.
bool canSpeak(bool ogg) {
#if CORVANE_ESPEAK
    if (!ogg)
        return true;
#if CORVANE_VORBIS
    return true;
#else
    return false;
#endif
#else
    (void)ogg;
    return false;
#endif
}

Spoken speak(const std::vector<std::string>& texts, AudioFormat format, std::ostream* progress) {
    (void)texts;
    (void)progress;
    if (!canSpeak(format == AudioFormat::OggVorbis))
        return {{}, std::string("this build cannot speak")};
#if CORVANE_ESPEAK
    // Synchronous output sends the samples to the callback and not to a sound device. DONT_EXIT
    // makes espeak-ng return an error when its data is missing, where it would otherwise end the
    // program.
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        return {{}, std::string("espeak-ng could not start (are its voices installed?)")};
    if (espeak_SetVoiceByName("en") != EE_OK) {
        espeak_Terminate();
        return {{}, std::string("espeak-ng has no English voice")};
    }
    constexpr size_t HeaderBytes = 44;
    std::string file(HeaderBytes, '\0'); // the samples after the header's room
    heard = &file;
    espeak_SetSynthCallback(takeSamples);
    // Counted in samples, so the append below doubles it to get bytes.
    const size_t pause = static_cast<size_t>(rate) * PauseMs / 1000;
    // A WAV file's sizes are 32-bit: at most about 27 hours of speech.
    constexpr size_t MostSamples = (0xFFFFFFFFu - 36) / 2;
    std::optional<std::string> error;
    for (size_t i = 0; i < texts.size() && !error; ++i) {
        // Leaves room for the pause before a text is spoken. The text's own length is not known
        // until then, so the total is tested again after the loop.
        if ((file.size() - HeaderBytes) / 2 > MostSamples - pause) {
            error = "the match takes too long to say for one audio file (over 4 GB)";
            break;
        }
        if (progress)
            drawProgress(*progress, i, texts.size());
        const std::string& text = texts[i];
        // The size includes the terminating zero, which espeak-ng expects to be counted.
        if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, nullptr) != EE_OK)
            error = "espeak-ng could not speak \"" + text + "\"";
        file.append(2 * pause, '\0');
    }
    if (!error && (file.size() - HeaderBytes) / 2 > MostSamples)
        error = "the match takes too long to say for one audio file (over 4 GB)";
    // Waits for the voice to finish before heard is cleared, so that no samples are dropped.
    espeak_Synchronize();
    heard = nullptr;
    espeak_Terminate();
    if (progress) {
        drawProgress(*progress, texts.size(), texts.size());
        *progress << "\n";
    }
    if (error)
        return {{}, error};
    if (format == AudioFormat::Wav) {
        // Replaces 44 bytes with 44, so the samples behind them stay where they are.
        file.replace(0, HeaderBytes,
                     wavHeader(static_cast<uint32_t>(file.size() - HeaderBytes), rate));
        return {std::move(file), std::nullopt};
    }
#if CORVANE_VORBIS
    Spoken spoken;
    spoken.error = oggFile(std::string_view(file).substr(HeaderBytes), rate, spoken.file);
    return spoken;
#endif
#endif
    return {{}, std::string("this build cannot speak")};
}

} // namespace radio
