// A whole replay on the virtual clock: open, "Kick Off", run, "Continue" after
// each stop, "View Stats", "close". The replay must end with every timer off.
#include "FuzzHarness.h"

#include "match/Match.h"
#include "platform/Timer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int64_t DayMs = 24LL * 3600 * 1000;

void runToTheEnd(Program& program) {
    TForm1& f = program.form1();
    platform::VirtualTime& time = program.virtualTime();
    if (!f.SpeedButton2->isEnabled())
        return;
    const long long presses = program.match().reportLines().count() + 10;
    for (long long i = 0; i < presses && f.SpeedButton2->isEnabled(); ++i) {
        f.SpeedButton2->press();
        if (!time.runUntilIdle(DayMs)) {
            std::fprintf(stderr, "the replay did not end within a day of virtual time\n");
            std::abort();
        }
    }
    if (!time.runUntilIdle(DayMs) || program.application().timers().anyEnabled())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string dictionary, report;
    fuzz::splitInput(data, size, dictionary, report);
    std::unique_ptr<Program> program = fuzz::startProgram(dictionary, report);
    program->form1().SpeedButton1->press();
    runToTheEnd(*program);
    if (program->form1().SpeedButton3->isEnabled()) {
        program->form1().SpeedButton3->press();
        program->form2().SpeedButton1->press();
    }
    return 0;
}
