#pragma once

// The host program run as a user runs it: a child process with its own
// registry files, data folder and project file in a temporary folder, and a
// private copy of the provider library (so its debug log is the test's own).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/test_files.h"

extern char** environ;

namespace harbrook::host::testing {

namespace fs = std::filesystem;

struct HostRun {
    int exitCode = -1;  // -1 when the child did not exit normally
    int signal = 0;     // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// A child process with its standard output and error read through pipes.
class ChildProcess {
  public:
    // `input` is the file standard input reads.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& folder, const std::string& input = "/dev/null") {
        int out[2];
        int err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // Bytes written to standard output and not read yet.
    int PendingOutput() const {
        int pending = 0;
        ioctl(out_, FIONREAD, &pending);
        return pending;
    }
    bool Exited() const {
        if (pid_ <= 0) return true;
        siginfo_t info{};
        // WNOWAIT leaves the child to be reaped by Finish.
        return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
               info.si_pid != 0;
    }

    // Reads both streams to their end and waits; a child still running
    // after `limit` is killed (the run then has no exit code).
    HostRun Finish(std::chrono::seconds limit = std::chrono::seconds(90)) {
        HostRun run;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        bool outOpen = true;
        bool errOpen = true;
        while ((outOpen || errOpen) && std::chrono::steady_clock::now() < deadline) {
            pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
            if (poll(fds, 2, 200) <= 0) continue;
            char buffer[65536];
            if (outOpen && (fds[0].revents & (POLLIN | POLLHUP)) != 0) {
                const ssize_t n = read(out_, buffer, sizeof buffer);
                if (n > 0) run.out.append(buffer, static_cast<size_t>(n));
                if (n <= 0) outOpen = false;
            }
            if (errOpen && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
                const ssize_t n = read(err_, buffer, sizeof buffer);
                if (n > 0) run.err.append(buffer, static_cast<size_t>(n));
                if (n <= 0) errOpen = false;
            }
        }
        if (outOpen || errOpen) kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
        return run;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

// A temporary home for one test: registry hives, data folder, library copy.
class HostSandbox {
  public:
    HostSandbox() {
        folder_ = platform::TempFolder::Create("hbh");
        root_ = folder_->Path();
        fs::create_directories(root_ + "/lib");
        for (const char* file : {HARBROOK_LIBRARY_PATH, HARBROOK_COMPONENT_PATH}) {
            const fs::path target = fs::path(root_) / "lib" / fs::path(file).filename();
            std::error_code error;
            fs::create_hard_link(file, target, error);
            if (error) fs::copy_file(file, target);
        }
        fs::copy(HARBROOK_CATALOGUES, root_ + "/lib/locale", fs::copy_options::recursive);
    }

    const std::string& Root() const { return root_; }
    std::string Path(const std::string& name) const { return root_ + "/" + name; }
    std::string Url(const std::string& name) const { return "file://" + Path(name); }
    std::string ProjectFile() const { return Path("test.project"); }
    std::string DebugLog() const { return platform::testing::ReadBytes(Path("lib/debuglog.txt")); }

    std::vector<std::string> Environment() const {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            // The test decides these for the child.
            if (entry.rfind("HARBROOK_", 0) == 0 || entry.rfind("XDG_DATA_HOME=", 0) == 0 ||
                entry.rfind("NO_COLOR=", 0) == 0) {
                continue;
            }
            env.push_back(entry);
        }
        env.push_back("HARBROOK_USER_REG=" + Path("user.reg"));
        env.push_back("HARBROOK_MACHINE_REG=" + Path("machine.reg"));
        env.push_back("XDG_DATA_HOME=" + Path("data"));
        env.push_back("HARBROOK_LIBRARY=" + Path("lib/libharbrook.so"));
        for (const std::string& extra : extraEnvironment) env.push_back(extra);
        return env;
    }

    // argv after the program's name, with the project file put first.
    std::vector<std::string> Argv(const std::vector<std::string>& words) const {
        std::vector<std::string> argv = {HARBROOK_HOST_PATH, "--project", ProjectFile()};
        argv.insert(argv.end(), words.begin(), words.end());
        return argv;
    }

    HostRun Run(const std::vector<std::string>& words) const {
        ChildProcess child(Argv(words), Environment(), root_);
        if (!child.Started()) return {};
        return child.Finish();
    }

    // As Run, with `input` on standard input, as a script pipes it in.
    HostRun RunWithInput(const std::vector<std::string>& words, const std::string& input) const {
        platform::testing::WriteBytes(Path("input"), input);
        ChildProcess child(Argv(words), Environment(), root_, Path("input"));
        if (!child.Started()) return {};
        return child.Finish();
    }

    // The project file an IDE would have written for a working copy.
    void WriteProject(const std::string& local, const std::string& project,
                      const std::string& aux) const {
        platform::testing::WriteBytes(ProjectFile(), "local = " + local + "\nproject = " + project +
                                                         "\naux = " + aux + "\nuser = \n");
    }

    std::vector<std::string> extraEnvironment;

  private:
    std::optional<platform::TempFolder> folder_;
    std::string root_;
};

// The `svn` command line, the independent witness; its output, or the
// failure text with "svn failed".
inline std::string Svn(const std::string& folder, const std::vector<std::string>& words) {
    std::vector<std::string> argv = {"/usr/bin/svn", "--non-interactive"};
    argv.insert(argv.end(), words.begin(), words.end());
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    ChildProcess child(argv, env, folder);
    const HostRun run = child.Finish();
    return run.exitCode == 0 ? run.out : "svn failed: " + run.err;
}

inline std::string SvnAdmin(const std::string& folder, const std::vector<std::string>& words) {
    std::vector<std::string> argv = {"/usr/bin/svnadmin"};
    argv.insert(argv.end(), words.begin(), words.end());
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    ChildProcess child(argv, env, folder);
    const HostRun run = child.Finish();
    return run.exitCode == 0 ? run.out : "svnadmin failed: " + run.err;
}

// The lines of a text.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The status line the host printed for a path (shown relative to the
// sandbox, where the child runs); empty when none.
inline std::string StatusLineFor(const std::string& out, const std::string& shownPath) {
    for (const std::string& line : Lines(out)) {
        const size_t at = line.find(" " + shownPath + " [");
        if (at != std::string::npos) return line;
    }
    return {};
}

}  // namespace harbrook::host::testing
