#include "measure.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

ChildRun runChild(const std::vector<std::string>& argv, const std::string& workingDir) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0)
            _exit(127);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ChildRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxRssKb = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ChildRun medianRun(const std::vector<std::string>& argv, int runs, const std::string& workingDir) {
    std::vector<ChildRun> all;
    for (int i = 0; i < runs; ++i)
        all.push_back(runChild(argv, workingDir));
    std::sort(all.begin(), all.end(),
              [](const ChildRun& a, const ChildRun& b) { return a.seconds < b.seconds; });
    ChildRun median = all[all.size() / 2];
    for (const auto& r : all)
        median.maxRssKb = std::max(median.maxRssKb, r.maxRssKb);
    return median;
}
