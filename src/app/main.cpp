#include "app/Main.h"

int main(int argc, char** argv) {
    return corvaneMain(argc, argv);
}
