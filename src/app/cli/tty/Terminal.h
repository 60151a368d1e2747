#pragma once

#include <string>

/// Where a live replay writes: the terminal, or whatever stands for it.
class ReplayOutput {
public:
    virtual ~ReplayOutput() = default;
    virtual bool outputIsTerminal() const = 0;
    /// Columns and rows to draw in.
    virtual int columns() const = 0;
    virtual int rows() const = 0;
    /// Writes all of `text`; false when it cannot be written.
    virtual bool write(const std::string& text) = 0;
};

/// The terminal a live replay runs in, for as long as this object lives: keys
/// from standard input one at a time without echo, the alternate screen with
/// the cursor hidden when standard output is a terminal, and the signals that
/// matter turned into bytes on a pipe for the event loop. Whatever way the
/// program ends (a key, Ctrl+C, a signal to end it, Ctrl+Z and fg), the
/// terminal is put back as it was.
class Terminal final : public ReplayOutput {
public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    /// What the signal pipe carries.
    enum Signal : char { Quit = 'q', Resized = 'r', Resumed = 'c' };

    bool inputIsTerminal() const { return inputIsTerminal_; }
    bool outputIsTerminal() const override { return outputIsTerminal_; }
    /// The end of the pipe to watch: one byte per signal, a Signal.
    int signalFd() const;
    /// Columns and rows of the output terminal; 80 by 24 when it has none.
    int columns() const override;
    int rows() const override;
    /// Writes all of `text` to standard output; false when it cannot be written.
    bool write(const std::string& text) override;

private:
    bool inputIsTerminal_;
    bool outputIsTerminal_;
};
