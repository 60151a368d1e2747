/*
 * Hands the process's arguments to corvaneMain and returns its exit status.
 */
#include "app/cli/Launch.h"

int main(int argc, char** argv) {
    return corvaneMain(argc, argv);
}
