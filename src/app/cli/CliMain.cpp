// corvane-cli: the modes without a window, and no Qt.
#include "app/cli/Launch.h"

int corvaneMain(int argc, char** argv) {
    return launch(argc, argv, nullptr);
}
