// Small steps the benches prepare their data sets with: files written, and
// programs run to their end outside any measurement.

#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/process.h"

namespace harbrook::bench {

inline bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

inline void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

inline void Append(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::app) << content;
}

// Runs a program to its end; its output is kept only when asked for.
inline int Run(const std::vector<std::string>& arguments, std::string* output = nullptr,
               bool showOutput = false) {
    platform::ProcessOptions options;
    options.stdinMode = platform::StreamMode::Null;
    options.stdoutMode = output       ? platform::StreamMode::Pipe
                         : showOutput ? platform::StreamMode::Inherit
                                      : platform::StreamMode::Null;
    options.stderrMode = platform::StreamMode::Inherit;
    auto process = platform::Process::StartArgv(arguments, options);
    if (!process || !process->Wait(platform::Process::kInfinite)) return -1;
    if (output) *output = process->Output();
    const auto status = process->Status();
    return status && status->exited ? status->code : -1;
}

// Runs a step that must succeed; with `timed`, says how long it took.
inline void MustRun(const std::vector<std::string>& arguments, bool timed = false) {
    const auto start = std::chrono::steady_clock::now();
    if (Run(arguments, nullptr, true) != 0) {
        throw std::runtime_error("failed: " + arguments[0] + " " + arguments[1]);
    }
    if (timed) {
        std::printf(
            "  %s %s: %.1f s\n", arguments[0].c_str(), arguments[1].c_str(),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The output of a step that must succeed.
inline std::string MustRead(const std::vector<std::string>& arguments) {
    std::string output;
    if (Run(arguments, &output) != 0) {
        throw std::runtime_error("failed: " + arguments[0] + " " + arguments[1]);
    }
    return output;
}

}  // namespace harbrook::bench
