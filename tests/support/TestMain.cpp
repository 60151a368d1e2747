#include "app/Program.h"

#include <QApplication>
#include <gtest/gtest.h>

// The sanitizer build's defaults for every run of a test program, listing its cases included:
// no leak check at exit.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    return RUN_ALL_TESTS();
}
