/*
 * Turns one report into a radio script and delivers it as text or as speech, to a file or to
 * standard output. The refusals with status 2, for a build that cannot speak or an output that is
 * an input, come before the report is replayed. The whole result is then built in memory, so a
 * failed replay or failed speech leaves an existing output file untouched.
 */
#include "app/cli/radio/RadioMode.h"

#include "app/cli/radio/Speech.h"
#include "page/PageFiles.h"
#include "play/RadioScript.h"

#include <csignal>
#include <ostream>
#include <unistd.h>

namespace {

// Puts the first line of the text after the report's name and indents the following ones by two
// spaces. For "bad\nworse", from is 0 and then 4, and the loop stops at 10, past the size of 9. An
// empty text still ends the line, because the loop runs once at 0.
void tellError(const std::string& report, const std::string& text, std::ostream& err) {
    err << "corvane: " << report << ":";
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        err << (from == 0 ? " " : "  ") << text.substr(from, end - from) << "\n";
        from = end + 1;
    }
}

/// The lines of the script: "00:07.200", a tab, "*" or " ", a tab, the words.
std::string scriptText(const play::RadioScript& script, bool highlights) {
    std::string text;
    for (const frontend::Utterance& u : script.said) {
        if (highlights && !u.highlight)
            continue;
        text += play::clockText(u.atMs) + "\t" + (u.highlight ? "*" : " ") + "\t" + u.text + "\n";
    }
    return text;
}

/// The name ends ".ogg", in any case.
bool oggName(const std::string& name) {
    // Without this test, size() - 4 would wrap round for a short name and substr would throw.
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".ogg";
}

} // namespace

int runRadio(const std::string& report, const match::Setup& setup, const RadioOptions& options,
             std::ostream& out, std::ostream& err) {
    // From here on an empty output means standard output, whether -o was left out or given as "-".
    const std::optional<std::string> output = options.output == "-" ? std::nullopt : options.output;
    if (!options.text && !radio::canSpeak(output && oggName(*output))) {
        err << "corvane: this build cannot speak: it was built without "
            << (radio::canSpeak(false) ? "libvorbisenc, so it writes no .ogg (write a .wav)"
                                       : "espeak-ng, so it writes no audio (--text still works)")
            << "\n";
        return 2;
    }
    std::vector<std::string> inputPaths = options.readFiles;
    inputPaths.push_back(report);
    const html::Inputs inputs(inputPaths);
    if (output) {
        if (const auto input = inputs.inputAt(*output)) {
            err << "corvane: -o " << *output << " is the input " << *input
                << ": it is not written over\n";
            return 2;
        }
    }
    const play::RadioScript script = play::radioScript(report, setup);
    if (script.error) {
        tellError(report, *script.error, err);
        return 1;
    }
    std::string bytes;
    if (options.text) {
        bytes = scriptText(script, options.highlights);
    } else {
        std::vector<std::string> lines;
        for (const frontend::Utterance& u : script.said)
            if (!options.highlights || u.highlight)
                lines.push_back(u.text);
        // The bar redraws its line with carriage returns, which would clutter a log, so it is
        // shown only on a terminal.
        const bool progress = ::isatty(STDERR_FILENO) == 1;
        radio::Spoken spoken = radio::speak(
            lines,
            output && oggName(*output) ? radio::AudioFormat::OggVorbis : radio::AudioFormat::Wav,
            progress ? &err : nullptr);
        if (spoken.error) {
            err << "corvane: cannot speak: " << *spoken.error << "\n";
            return 1;
        }
        bytes = std::move(spoken.file);
    }
    if (!output) {
        out << bytes;
        // Flushed before the stream is tested, so that a failure of buffered output reaches the
        // exit status.
        out.flush();
        return out ? 0 : 1;
    }
    // A file beyond the process's size limit fails its write (EFBIG) and is told.
    std::signal(SIGXFSZ, SIG_IGN);
    if (auto why = html::writeWhole(*output, bytes)) {
        err << "corvane: cannot write " << *output << ": " << *why << "\n";
        return 1;
    }
    return 0;
}
