#include "app/Program.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const auto app = startQt(argc, argv, true);
    return RUN_ALL_TESTS();
}
