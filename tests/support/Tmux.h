#pragma once

// A program in a terminal for a test: tmux, 80 by 24 unless told, on a tmux server of the
// test's own, which is ended with it. Once the program ends, "EXITED STATUS" follows on the
// screen.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

namespace support {

class Tmux {
public:
    explicit Tmux(const std::string& command, int columns = 80, int rows = 24)
        : socket_("corvane-round-" + std::to_string(getpid())) {
        run("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
            quoted(command + "; echo EXITED $?; sleep 300"));
    }
    ~Tmux() { run("kill-server"); }
    std::string screen() const { return run("capture-pane -p"); }
    void keys(const std::string& keys) const { run("send-keys " + keys); }
    /// Waits, reading the screen, until `holds` does; false after `seconds`.
    bool waitFor(const std::function<bool(const std::string&)>& holds, int seconds = 90) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!holds(screen())) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }
    bool waitFor(const std::string& text, int seconds = 90) const {
        return waitFor([&](const std::string& s) { return s.find(text) != std::string::npos; },
                       seconds);
    }

private:
    static std::string quoted(const std::string& text) {
        std::string out = "'";
        for (char c : text)
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }
    std::string run(const std::string& arguments) const {
        std::string out;
        if (FILE* pipe = popen(("tmux -L " + socket_ + " " + arguments + " 2>&1").c_str(), "r")) {
            char buffer[4096];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    }
    std::string socket_;
};

} // namespace support
