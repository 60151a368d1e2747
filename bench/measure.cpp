/*
 * Builds a shell command that starts the launcher with the program and its arguments, then reads
 * back the launcher's one line of time, memory and status. Repeated runs are reduced to one
 * result.
 */
#include "measure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

ChildRun runChild(const std::vector<std::string>& argv, const std::string& workingDir) {
    std::string command = workingDir.empty() ? std::string() : "cd '" + workingDir + "' && ";
    command += "QT_QPA_PLATFORM=offscreen '" BENCH_LAUNCH "'";
    for (const auto& a : argv)
        command += " '" + a + "'";
    ChildRun run;
    if (FILE* out = popen(command.c_str(), "r")) {
        if (std::fscanf(out, "%lf %ld %d", &run.seconds, &run.maxRssKb, &run.status) != 3)
            run.status = -1;
        pclose(out);
    }
    return run;
}

ChildRun medianRun(const std::vector<std::string>& argv, int runs, const std::string& workingDir) {
    std::vector<ChildRun> all;
    for (int i = 0; i < runs; ++i)
        all.push_back(runChild(argv, workingDir));
    std::sort(all.begin(), all.end(),
              [](const ChildRun& a, const ChildRun& b) { return a.seconds < b.seconds; });
    // With 5 runs this is index 2, with 4 also index 2; `runs` must be at least 1. Time and status
    // stay from this run, while peak memory becomes the largest of all.
    ChildRun median = all[all.size() / 2];
    for (const auto& r : all)
        median.maxRssKb = std::max(median.maxRssKb, r.maxRssKb);
    return median;
}
