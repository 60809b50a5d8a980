// Watching a project from the host while another program renames and
// removes its files: the monitor's dialogs, answered from a script, apply
// them to the repository (`svn` as the witness); Ctrl-C ends the watch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "host_process.h"
#include "working_copy.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Calls done every 100 ms until it holds, giving true. It gives false once the steady clock has
// passed the limit with done still false.
bool Within(std::chrono::seconds limit, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

class HostWatchCommand : public BoundWorkingCopy {
  protected:
    void SetUp() override {
        BoundWorkingCopy::SetUp();
        // The user hive sets both REMOVEMONITOR and RENAMEMONITOR to "1" before any host run, so
        // the watch reacts to outside renames and removals.
        platform::testing::WriteBytes(box.Path("user.reg"),
                                      "Windows Registry Editor Version 5.00\n\n"
                                      "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook\\"
                                      "SVN]\n\"REMOVEMONITOR\"=\"1\"\n\"RENAMEMONITOR\"=\"1\"\n");
    }
    // The newest revision's verbose log, with its changed paths, read by svn and not through the
    // host.
    std::string LastChange() const {
        return Svn(box.Root(), {"log", "-v", "-l", "1", box.Url("repo")});
    }
};

TEST_F(HostWatchCommand, RenamesAndRemovalsMadeOutsideAreAppliedFromTheDialogs) {
    // The script answers two dialogs in turn, typing a log message into each and pressing ok
    // twice; those messages are what the polls below look for.
    platform::testing::WriteBytes(
        box.Path("watch.script"),
        "dialog 1033\n  type 1042 \"renamed outside\"\n  ok\n  ok\nend\n"
        "dialog 1035\n  type 1042 \"removed outside\"\n  ok\n  ok\nend\n");
    ChildProcess watch(box.Argv({"--ui-script", box.Path("watch.script"), "watch", "--for", "60"}),
                       box.Environment(), box.Root());
    ASSERT_TRUE(watch.Started());
    // "watching ..." is its first line when every file is merely controlled.
    ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return watch.PendingOutput() > 0; }));

    // Renamed only after the first output, so the watch is already running when the change
    // happens.
    ASSERT_EQ(std::rename((Local() + "/a.txt").c_str(), (Local() + "/renamed.txt").c_str()), 0);
    // The commit follows the rename asynchronously, so the log is polled for up to 20 s.
    EXPECT_TRUE(Within(std::chrono::seconds(20),
                       [&] { return LastChange().find("renamed outside") != std::string::npos; }));
    // The copy source shows the rename committed as a copy plus a delete, not as an unrelated add.
    EXPECT_THAT(LastChange(), HasSubstr("A /trunc/app/renamed.txt (from /trunc/app/a.txt:"));
    EXPECT_THAT(LastChange(), HasSubstr("D /trunc/app/a.txt"));
    EXPECT_TRUE(std::filesystem::exists(Local() + "/renamed.txt"));

    ASSERT_EQ(std::remove((Local() + "/b.txt").c_str()), 0);
    EXPECT_TRUE(Within(std::chrono::seconds(20),
                       [&] { return LastChange().find("removed outside") != std::string::npos; }));
    EXPECT_THAT(LastChange(), HasSubstr("D /trunc/app/b.txt"));

    // SIGINT is the signal Ctrl-C sends; Finish then collects the exit code and output.
    kill(watch.Pid(), SIGINT);
    const HostRun run = watch.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("watching"));
    EXPECT_THAT(run.out, HasSubstr("watch ended"));
    // No txt entry in status means the working copy matches the repository after both outside
    // changes.
    EXPECT_THAT(Svn(Local(), {"status"}), Not(HasSubstr("txt")));
}

}  // namespace
}  // namespace harbrook::host::testing
