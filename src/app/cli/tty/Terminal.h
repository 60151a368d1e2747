#pragma once

#include <string>

/// The terminal a live replay runs in, for as long as this object lives: keys
/// from standard input one at a time without echo, the alternate screen with
/// the cursor hidden when standard output is a terminal, and the signals that
/// matter turned into bytes on a pipe for the event loop. Whatever way the
/// program ends (a key, Ctrl+C, a signal to end it, Ctrl+Z and fg), the
/// terminal is put back as it was.
class Terminal {
public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    /// What the signal pipe carries.
    enum Signal : char { Quit = 'q', Resized = 'r', Resumed = 'c' };

    bool inputIsTerminal() const { return inputIsTerminal_; }
    bool outputIsTerminal() const { return outputIsTerminal_; }
    /// The end of the pipe to watch: one byte per signal, a Signal.
    int signalFd() const;
    /// Columns and rows of the output terminal; 80 by 24 when it has none.
    int columns() const;
    int rows() const;
    /// Writes all of `text` to standard output; false when it cannot be written.
    bool write(const std::string& text);

private:
    bool inputIsTerminal_;
    bool outputIsTerminal_;
};
