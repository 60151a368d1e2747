#include "app/desktop/Program.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The sanitizer build's defaults for every run of a test program, listing its cases included:
// no leak check at exit.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

// The test programs whose cases show windows start Qt on the offscreen platform first.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const auto app = startQt(argc, argv, true);
    return RUN_ALL_TESTS();
}
