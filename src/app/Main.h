#pragma once

/// The whole program behind main(): command line, start-up, run.
int corvaneMain(int argc, char** argv);
