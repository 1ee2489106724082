// Whole-process benchmarks run each measurement in a fresh process (a copy of themselves or
// another program): this starts one and collects what it prints.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace benchutil {

inline double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The median of a series of measurements (-1 when empty): figures of a shared machine are taken as
// medians of interleaved rounds.
inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// The one-minute load average, printed beside every figure.
inline double LoadAverage() {
    double load[1] = {0};
    getloadavg(load, 1);
    return load[0];
}

struct ChildRun {
    double StartMs = 0; // the monotonic clock just before the child was started
    bool Ok = false;    // ended with status 0
    std::string Out;    // its stdout
    long PeakKb = 0;    // its peak resident memory
};

// Runs the program at path with args (args[0] the name it is given), in the current
// environment; its stderr goes to this one's, or nowhere with dropStderr.
inline ChildRun RunProgram(const char* path, std::vector<std::string> args, bool dropStderr) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (dropStderr) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    run.StartMs = NowMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) run.Out.append(buffer, static_cast<size_t>(n));
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.PeakKb = usage.ru_maxrss;
    }
    close(out[0]);
    return run;
}

// Runs this program again with args (its stderr dropped).
inline ChildRun RunSelf(std::vector<std::string> args) {
    args.insert(args.begin(), "bench-child");
    return RunProgram("/proc/self/exe", std::move(args), true);
}

} // namespace benchutil
