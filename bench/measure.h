#pragma once

#include <string>
#include <vector>

/// Wall time and peak memory of one run of a child process.
struct ChildRun {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};

/// Runs a program with its arguments; its standard output goes to /dev/null.
ChildRun runChild(const std::vector<std::string>& argv, const std::string& workingDir = {});

/// The median of several runs of a child process.
ChildRun medianRun(const std::vector<std::string>& argv, int runs,
                   const std::string& workingDir = {});
