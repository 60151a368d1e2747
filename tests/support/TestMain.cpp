#include "app/Program.h"

#include <QApplication>
#include <gtest/gtest.h>

// The sanitizer build's defaults for every run of a test program, listing its cases included:
// no leak check at exit.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

// The test programs whose cases show windows start Qt on the offscreen platform first; the
// others (CORVANE_TESTS_WITHOUT_QT) leave it out, as each case is a process of its own and
// Qt's start is most of a short case's time.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifndef CORVANE_TESTS_WITHOUT_QT
    const auto app = startQt(argc, argv, true);
#endif
    return RUN_ALL_TESTS();
}
