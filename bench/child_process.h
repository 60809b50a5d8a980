// The launcher's side of a bench: programs run as children one at a time,
// timed from just before their start to just after their end, with their
// processor time and peak resident set from wait4.

#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_timing.h"

extern char** environ;

namespace harbrook::bench {

inline std::string ReadFile(const std::string& path, std::streamoff from = 0) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct ChildRun {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system
    long peakKb = 0;
};

// Starts the program with stdin from /dev/null and stdout into `outputFile`
// (or /dev/null), and waits for it with wait4, which gives its own peak
// resident set. Timed from just before the start to just after the end, so
// no polling interval adds to a short run.
inline ChildRun RunChild(const std::vector<std::string>& arguments,
                         const std::string& outputFile = "") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1,
                                     outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) throw std::runtime_error("lost " + arguments[0]);
    }
    const auto cpu = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    ChildRun run{SecondsSince(start), cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(arguments[0] + " " + arguments[1] + " failed");
    }
    return run;
}

// The output of a program that must succeed, not timed.
inline std::string OutputOf(const std::vector<std::string>& arguments,
                            const std::string& scratchFile) {
    RunChild(arguments, scratchFile);
    return ReadFile(scratchFile);
}

struct Measured {
    Timing time;
    long peakKb = 0;  // largest of the runs
};

// One unmeasured run (page cache, the server's caches), then `runs` measured
// ones. Neither `before` (which brings back the state the command starts
// from) nor `after` (which checks what it did) is measured.
template <class Before, class After>
Measured MeasureCommand(const std::vector<std::string>& arguments, int runs, Before&& before,
                        After&& after) {
    before();
    RunChild(arguments);
    after();
    std::vector<double> walls, cpus;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        before();
        const ChildRun run = RunChild(arguments);
        after();
        walls.push_back(run.seconds);
        cpus.push_back(run.cpuSeconds);
        peak = std::max(peak, run.peakKb);
    }
    return {{Median(walls), Median(cpus)}, peak};
}

inline Measured MeasureCommand(const std::vector<std::string>& arguments, int runs) {
    return MeasureCommand(
        arguments, runs, [] {}, [] {});
}

inline double Megabytes(long kb) {
    return static_cast<double>(kb) / 1024.0;
}

inline std::string LoadAverage() {
    std::string text = ReadFile("/proc/loadavg");
    return text.substr(0, text.find('\n'));
}

}  // namespace harbrook::bench
