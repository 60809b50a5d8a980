// The interactive shell on a terminal: one context and the stored project
// kept between commands, line editing on a pseudo-terminal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>

#include <thread>

#include "working_copy.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;

// The host on the slave side of a pseudo-terminal, as a person runs it.
class TerminalSession {
  public:
    TerminalSession(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                    const std::string& folder) {
        winsize size{};
        size.ws_row = 50;
        size.ws_col = 200;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            std::vector<char*> envp;
            for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
            envp.push_back(nullptr);
            if (chdir(folder.c_str()) == 0) execve(args[0], args.data(), envp.data());
            _exit(127);
        }
    }
    ~TerminalSession() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool Started() const { return pid_ > 0 && master_ >= 0; }

    // Reads until `text` appears in what was read since the last call (or
    // 60 s pass); answers what was read.
    std::string ReadUntil(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (seen_.find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 200) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            seen_.append(buffer, static_cast<size_t>(n));
        }
        std::string read = seen_;
        const size_t end = seen_.find(text);
        seen_ = end == std::string::npos ? std::string() : seen_.substr(end + text.size());
        return read;
    }

    // Waits until the line editor has the terminal (no system echo, no line
    // buffering): the prompt can show a moment before, and keys typed in
    // that moment are the system's, which Ctrl-C throws away. False after
    // 60 s. The master side reports the terminal's mode on Linux.
    bool WaitForLineEditor() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            termios mode{};
            if (tcgetattr(master_, &mode) == 0 && (mode.c_lflag & (ECHO | ICANON)) == 0) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    void Type(const std::string& text) {
        ASSERT_EQ(write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // The exit code, 128 + the signal that ended it, or -1 when it did not
    // end by itself within 60 s.
    int Wait() {
        for (int i = 0; i < 600; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            // Keep the terminal drained while the host finishes.
            char buffer[4096];
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 0) > 0 && read(master_, buffer, sizeof buffer) > 0) continue;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    int master_ = -1;
    std::string seen_;
};

class HostShell : public BoundWorkingCopy {};

TEST_F(HostShell, KeepsTheProjectOpenBetweenCommandsOnATerminal) {
    platform::testing::WriteBytes(Local() + "/a.txt", "changed\n");
    TerminalSession terminal(box.Argv({"shell"}), box.Environment(), box.Root());
    ASSERT_TRUE(terminal.Started());
    // The stored project is opened once at the start.
    EXPECT_THAT(terminal.ReadUntil("scchost> "), HasSubstr("opened " + Local()));

    terminal.Type("status\r");
    EXPECT_THAT(terminal.ReadUntil("scchost> "), HasSubstr(" L   0x1003 wc/a.txt ["));

    // Ctrl-C at the prompt is ignored: the half-typed line stays and the
    // session goes on.
    ASSERT_TRUE(terminal.WaitForLineEditor());
    terminal.Type("ca");
    terminal.ReadUntil("ca");
    terminal.Type("\x03");
    // Time for the interrupt to land before more is typed: keys already
    // waiting would finish the line before the editor gives up on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    terminal.Type("ps\r");
    ASSERT_THAT(terminal.ReadUntil("scchost> "), HasSubstr("interface version: 1.3"));

    // Completion of command names by the line editor.
    terminal.Type("cap\t\r");
    EXPECT_THAT(terminal.ReadUntil("scchost> "), HasSubstr("interface version: 1.3"));

    // Completion of a command's flags: "--verb" alone is no flag.
    terminal.Type("status --verb\t wc\r");
    EXPECT_THAT(terminal.ReadUntil("scchost> "), HasSubstr("     0x0001 wc/b.txt [controlled]"));

    terminal.Type("frobnicate\r");
    EXPECT_THAT(terminal.ReadUntil("scchost> "), HasSubstr("unknown command 'frobnicate'"));

    terminal.Type("close\r");
    EXPECT_THAT(terminal.ReadUntil("scchost> "), HasSubstr("closed " + Local()));
    terminal.Type("status\r");
    EXPECT_THAT(terminal.ReadUntil("scchost> "), HasSubstr("no project is open"));

    terminal.Type("quit\r");
    EXPECT_EQ(terminal.Wait(), 0);
}

// Fed by a script: plain lines, "\r\n" endings too, and the exit status of
// the first command that failed, so the script can tell.
TEST_F(HostShell, AScriptFeedingTheShellLearnsTheFirstFailure) {
    HostRun run = box.RunWithInput({"shell"}, "status -v wc/c.txt\r\ncaps\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(StatusLineFor(run.out, "wc/c.txt"), "     0x0001 wc/c.txt [controlled]");
    EXPECT_THAT(run.out, HasSubstr("interface version: 1.3"));

    // An unknown command (2), then a status with no project open (3): the
    // commands after a failure still run, the first failure is the answer.
    run = box.RunWithInput({"shell"}, "caps\nfrobnicate\nclose\nstatus\ncaps\n");
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_THAT(run.err, HasSubstr("no project is open"));
    EXPECT_THAT(run.out, HasSubstr("closed " + Local()));
}

// One context for the whole session: a second status right after the first
// belongs to the same burst and reads every folder from the session cache;
// after a pause longer than a burst the folders are fetched again.
TEST_F(HostShell, StatusCommandsInOneBurstFetchEachFolderOnce) {
    fs::create_directories(Local() + "/sub");
    platform::testing::WriteBytes(Local() + "/sub/d.txt", "d\n");
    ASSERT_EQ(Svn(Local(), {"add", "-q", "sub"}), "");
    ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "a sub-folder"}), "");
    platform::testing::WriteBytes(Local() + "/sub/d.txt", "changed\n");

    const auto folderFetches = [this] {
        const std::string log = box.DebugLog();
        const std::string line = "Get Status for folder >> ";
        int count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
            ++count;
        }
        return count;
    };
    TerminalSession terminal(box.Argv({"shell"}), box.Environment(), box.Root());
    ASSERT_TRUE(terminal.Started());
    terminal.ReadUntil("scchost> ");

    std::vector<int> fetched;
    const auto status = [&] {
        const int before = folderFetches();
        terminal.Type("status\r");
        EXPECT_THAT(terminal.ReadUntil("scchost> "), HasSubstr(" L   0x1003 wc/sub/d.txt ["));
        fetched.push_back(folderFetches() - before);
    };
    status();
    status();
    // Longer than a burst's idle time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    status();
    // The project folder and its sub-folder, then nothing, then both again.
    EXPECT_EQ(fetched, (std::vector<int>{2, 0, 2}));

    terminal.Type("quit\r");
    EXPECT_EQ(terminal.Wait(), 0);
}

}  // namespace
}  // namespace harbrook::host::testing
