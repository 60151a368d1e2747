#include "app/cli/tty/Terminal.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// Signal handlers may touch only what is here, with async-signal-safe calls.
namespace {

constexpr char EnterScreen[] = "\x1b[?1049h\x1b[?25l";
constexpr char LeaveScreen[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

int signalPipe[2] = {-1, -1};
termios savedModes{};
termios keyModes{};
bool keysOn = false;   // standard input is in key mode
bool screenOn = false; // the alternate screen is shown

void writeAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

void restore() {
    if (screenOn)
        writeAll(STDOUT_FILENO, LeaveScreen, sizeof LeaveScreen - 1);
    if (keysOn)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedModes);
}

void enter() {
    if (keysOn)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &keyModes);
    if (screenOn)
        writeAll(STDOUT_FILENO, EnterScreen, sizeof EnterScreen - 1);
}

void tell(char what) {
    const int saved = errno;
    writeAll(signalPipe[1], &what, 1);
    errno = saved;
}

// The first request to end is answered by the event loop; a second one, when
// the program could not answer (its output blocked, say), ends it at once.
volatile sig_atomic_t quitsAsked = 0;

void onQuit(int number) {
    if (quitsAsked != 0) {
        restore();
        _exit(128 + number);
    }
    quitsAsked = 1;
    tell(Terminal::Quit);
}

void onResize(int) {
    tell(Terminal::Resized);
}

// Ctrl+Z: the shell gets its terminal back while we are stopped, and we take
// it again on "fg".
void onSuspend(int) {
    const int saved = errno;
    restore();
    signal(SIGTSTP, SIG_DFL);
    // Blocked while its handler runs: let it through, so that it stops us here.
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    // Stopped here until continued.
    signal(SIGTSTP, onSuspend);
    enter();
    tell(Terminal::Resumed);
    errno = saved;
}

// Ctrl+\ and an abort end the program at once: put the terminal back first.
void onFatal(int number) {
    restore();
    signal(number, SIG_DFL);
    raise(number);
}

void handle(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

} // namespace

Terminal::Terminal()
    : inputIsTerminal_(isatty(STDIN_FILENO) == 1), outputIsTerminal_(isatty(STDOUT_FILENO) == 1) {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        signalPipe[0] = signalPipe[1] = -1;
    if (inputIsTerminal_ && tcgetattr(STDIN_FILENO, &savedModes) == 0) {
        // Key by key, without echo or flow control; Ctrl+C, Ctrl+Z and Ctrl+\ stay signals.
        keyModes = savedModes;
        keyModes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        keyModes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        keyModes.c_cc[VMIN] = 1;
        keyModes.c_cc[VTIME] = 0;
        keysOn = true;
    }
    screenOn = outputIsTerminal_;
    // A reader that went away must not kill us before the terminal is restored.
    signal(SIGPIPE, SIG_IGN);
    for (int number : {SIGINT, SIGTERM, SIGHUP})
        handle(number, onQuit);
    handle(SIGWINCH, onResize);
    handle(SIGTSTP, onSuspend);
    for (int number : {SIGQUIT, SIGABRT})
        handle(number, onFatal);
    enter();
}

Terminal::~Terminal() {
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGQUIT, SIGABRT})
        signal(number, SIG_DFL);
    restore();
    keysOn = screenOn = false;
    for (int& fd : signalPipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

int Terminal::signalFd() const {
    return signalPipe[0];
}

int Terminal::columns() const {
    winsize size{};
    if (outputIsTerminal_ && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

int Terminal::rows() const {
    winsize size{};
    if (outputIsTerminal_ && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0)
        return size.ws_row;
    return 24;
}

bool Terminal::write(const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}
