// The phrase dictionary loader, through "Open File" with a good report.
#include "FuzzHarness.h"

#include "match/Match.h"
#include "ui/Unit1.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Program> program =
        fuzz::startProgram(fuzz::writeFile("userdict.stat", nullptr, 0),
                           CORVANE_SAMPLES "/01-derby-decided-in-play.txt");
    fuzz::writeFile("userdict.stat", data, size);
    program->form1().SpeedButton1->press();
    for (const auto& list : program->match().state().PhraseLists)
        for (const auto& entry : list)
            if (entry.find(':') != std::string::npos)
                std::abort(); // a phrase never holds the separator
    if (!program->form1().SpeedButton1->isEnabled())
        std::abort();
    return 0;
}
