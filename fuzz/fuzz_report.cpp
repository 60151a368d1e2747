// Opening a report: line store, header, footer and squads.
#include "FuzzHarness.h"

#include "match/Match.h"
#include "ui/Unit1.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string report = fuzz::writeFile("report.txt", nullptr, 0);
    static std::unique_ptr<Program> program =
        fuzz::startProgram(CORVANE_SAMPLES "/userdict.stat", report);
    fuzz::writeFile("report.txt", data, size);
    TForm1& f = program->form1();
    f.SpeedButton1->press();
    // Either opened (squads copied, replay at its first line) or refused with "Kick Off" off.
    const match::Match& m = program->match();
    if (f.SpeedButton2->isEnabled() &&
        (m.squad(match::Side::Home).count() != 16 || m.squad(match::Side::Away).count() != 16))
        std::abort();
    if (m.state().LineCursor != m.format().firstCommentaryLine)
        std::abort();
    return 0;
}
