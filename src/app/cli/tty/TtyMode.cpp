// A live replay in a terminal on the real clock.
#include "app/cli/tty/TtyMode.h"

#include "app/cli/tty/LiveReplay.h"
#include "app/cli/tty/Terminal.h"
#include "frontend/Clock.h"

#include <unistd.h>

int runTty(const std::string& report, const match::Setup& setup) {
    Terminal terminal;
    frontend::RealClock clock;
    LiveReplay live(terminal, clock, setup);
    live.redrawAll();
    live.remember(report);
    live.open(report);
    live.run(STDIN_FILENO, terminal.signalFd());
    return live.errorShown() ? 1 : 0;
}
