#pragma once

// Starting a program the way a user at a terminal starts it (its streams on
// a pseudo-terminal) or the way a caller without one does (/dev/null, a
// pipe), and collecting what it writes until it ends.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/unique_fd.h"

extern char** environ;

namespace harbrook::tools::testing {

enum class Stream {
    Terminal,  // the pseudo-terminal
    Other,     // standard input: /dev/null; standard output and error: a pipe
};

struct TerminalRun {
    bool ended = false;   // within the deadline (else it was killed)
    int exitCode = -1;    // -1 unless it exited
    std::string output;   // standard output and error, "\r\n" read as "\n"
    int64_t endedMs = 0;  // wall clock when it was seen to end
};

// Variables to set; a value of nothing removes the variable.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

inline int64_t WallClockMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

inline TerminalRun RunWithStreams(Stream input, Stream output,
                                  const std::vector<std::string>& arguments,
                                  const EnvironmentChanges& changes, int deadlineMs = 10'000) {
    TerminalRun run;
    int masterFd = -1;
    int slaveFd = -1;
    if (openpty(&masterFd, &slaveFd, nullptr, nullptr, nullptr) != 0) {
        return run;
    }
    platform::UniqueFd master(masterFd);
    platform::UniqueFd slave(slaveFd);
    int pipeFds[2] = {-1, -1};
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return run;
    }
    platform::UniqueFd pipeRead(pipeFds[0]);
    platform::UniqueFd pipeWrite(pipeFds[1]);
    platform::UniqueFd null(open("/dev/null", O_RDONLY | O_CLOEXEC));

    // Everything the child needs is made before the fork.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (changes.count(text.substr(0, text.find('='))) == 0) {
            environment.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            environment.push_back(name + "=" + *value);
        }
    }
    std::vector<char*> envp;
    for (std::string& text : environment) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argumentCopies = arguments;
    std::vector<char*> argv;
    for (std::string& text : argumentCopies) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    const int inFd = input == Stream::Terminal ? slave.Get() : null.Get();
    const int outFd = output == Stream::Terminal ? slave.Get() : pipeWrite.Get();

    const pid_t pid = fork();
    if (pid < 0) {
        return run;
    }
    if (pid == 0) {
        setsid();
        ioctl(slave.Get(), TIOCSCTTY, 0);
        dup2(inFd, STDIN_FILENO);
        dup2(outFd, STDOUT_FILENO);
        dup2(outFd, STDERR_FILENO);
        close(master.Get());
        close(slave.Get());
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    slave.Reset();
    pipeWrite.Reset();

    const int readFd = output == Stream::Terminal ? master.Get() : pipeRead.Get();
    const int64_t deadline = WallClockMs() + deadlineMs;
    bool drained = false;
    int status = 0;
    while (WallClockMs() < deadline) {
        if (!drained) {
            pollfd ready{readFd, POLLIN, 0};
            if (poll(&ready, 1, 20) > 0) {
                char buffer[4096];
                const ssize_t got = read(readFd, buffer, sizeof buffer);
                if (got > 0) {
                    run.output.append(buffer, static_cast<size_t>(got));
                } else if (got == 0 || errno != EINTR) {
                    drained = true;  // a pseudo-terminal says EIO once every writer left
                }
            }
        } else {
            usleep(10'000);
        }
        const pid_t waited = waitpid(pid, &status, WNOHANG);
        if (waited == pid) {
            run.ended = true;
            run.endedMs = WallClockMs();
            break;
        }
    }
    if (!run.ended) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return run;
    }
    // What it wrote just before it ended.
    for (pollfd ready{readFd, POLLIN, 0}; poll(&ready, 1, 50) > 0;) {
        char buffer[4096];
        const ssize_t got = read(readFd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        run.output.append(buffer, static_cast<size_t>(got));
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::string plain;
    for (size_t at = 0; at < run.output.size(); ++at) {
        if (!(run.output[at] == '\r' && at + 1 < run.output.size() && run.output[at + 1] == '\n')) {
            plain += run.output[at];
        }
    }
    run.output = std::move(plain);
    return run;
}

inline TerminalRun RunOnTerminal(const std::vector<std::string>& arguments,
                                 const EnvironmentChanges& changes) {
    return RunWithStreams(Stream::Terminal, Stream::Terminal, arguments, changes);
}

}  // namespace harbrook::tools::testing
