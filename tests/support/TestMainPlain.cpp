#include <gtest/gtest.h>

// The sanitizer build's defaults for every run of a test program, listing its cases included:
// no leak check at exit.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

// The tests of the match: no Qt in the process at all.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
