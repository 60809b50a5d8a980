// The status queries in a new process, after the working copy was changed
// behind the host's back with the svn command line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "working_copy.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class HostStatus : public BoundWorkingCopy {
  protected:
    // a.txt modified, b.txt locked here, new.txt unversioned, c.txt as committed.
    void ChangeOutside() {
        platform::testing::WriteBytes(Local() + "/a.txt", "a changed\n");
        ASSERT_EQ(Svn(Local(), {"lock", "-q", "b.txt"}), "");
        platform::testing::WriteBytes(Local() + "/new.txt", "new\n");
        const std::string witness = Svn(Local(), {"status"});
        ASSERT_THAT(witness, HasSubstr("M       a.txt"));
        ASSERT_THAT(witness, HasSubstr("     K  b.txt"));
        ASSERT_THAT(witness, HasSubstr("?       new.txt"));
    }
};

TEST_F(HostStatus, ListsModifiedLockedAndUnversionedFilesWithTheirBits) {
    ChangeOutside();
    const HostRun run = box.Run({"status"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Modified: checked out by this user; locked here: also out exclusive.
    EXPECT_EQ(StatusLineFor(run.out, "wc/a.txt"),
              " L   0x1003 wc/a.txt [controlled,checkedout,outbyuser]");
    EXPECT_EQ(StatusLineFor(run.out, "wc/b.txt"),
              " LK  0x100b wc/b.txt [controlled,checkedout,outexclusive,outbyuser]");
    EXPECT_EQ(StatusLineFor(run.out, "wc/new.txt"), "?    0x0000 wc/new.txt [notcontrolled]");
    // Unchanged files are left out of a walk unless asked for.
    EXPECT_THAT(StatusLineFor(run.out, "wc/c.txt"), IsEmpty());
    EXPECT_THAT(run.out, Not(HasSubstr(".svn")));
    // The provider's output window goes to standard error, each line's kind
    // in front of it when there is no terminal to colour it.
    EXPECT_THAT(run.err, HasSubstr("info: /        Harbrook version "));
    EXPECT_THAT(run.err, HasSubstr("\nstatus: Open project: " + Local() + "\n"));

    const HostRun verbose = box.Run({"status", "-v", Local() + "/c.txt", "wc/gone.txt"});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_EQ(StatusLineFor(verbose.out, "wc/c.txt"), "     0x0001 wc/c.txt [controlled]");
    // A named file is always reported, even one nobody knows.
    EXPECT_EQ(StatusLineFor(verbose.out, "wc/gone.txt"), "?    0x0000 wc/gone.txt [notcontrolled]");
}

TEST_F(HostStatus, InfoAddsTheProvidersTextAndListShowsTheLockedFileForCheckin) {
    ChangeOutside();
    const HostRun info = box.Run({"info", "wc/a.txt"});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    // Working revision, last change and author after the status columns.
    EXPECT_THAT(info.out, ::testing::ContainsRegex("wc/a.txt \\[[a-z,]+\\] +2 +2 "));

    const HostRun list = box.Run({"list", "2", "wc/b.txt", "wc/c.txt", "wc/new.txt"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_THAT(list.out, StartsWith("list for checkin:\n"));
    EXPECT_THAT(list.out, HasSubstr("+  LK  0x100b wc/b.txt ["));
    EXPECT_THAT(list.out, HasSubstr("-      0x0001 wc/c.txt ["));
    EXPECT_THAT(list.out, HasSubstr("- ?    0x0000 wc/new.txt ["));
}

TEST_F(HostStatus, OpeningTheStoredProjectAsksNothing) {
    // Any dialog or box would fail against an empty script.
    platform::testing::WriteBytes(box.Path("empty.script"), "");
    box.extraEnvironment.push_back("HARBROOK_UI_TRANSCRIPT=" + box.Path("transcript"));
    for (const char* command : {"open", "status"}) {
        const HostRun run = box.Run({"--ui-script", box.Path("empty.script"), command});
        EXPECT_EQ(run.exitCode, 0) << command << run.err;
    }
    std::error_code error;
    const bool shownAnything = fs::exists(box.Path("transcript"), error) &&
                               !platform::testing::ReadBytes(box.Path("transcript")).empty();
    EXPECT_FALSE(shownAnything) << platform::testing::ReadBytes(box.Path("transcript"));
}

TEST_F(HostStatus, OtherQueriesReportWhatTheProviderSays) {
    ChangeOutside();
    const HostRun changes = box.Run({"changes", "wc/new.txt"});
    ASSERT_EQ(changes.exitCode, 0) << changes.err;
    EXPECT_EQ(changes.out, "local-added wc/new.txt\n");

    ASSERT_EQ(Svn(box.Root(), {"mkdir", "-q", "-m", "sub", box.Url("repo") + "/trunc/app/sub"}),
              "");
    const HostRun dirs = box.Run({"dirs"});
    ASSERT_EQ(dirs.exitCode, 0) << dirs.err;
    EXPECT_THAT(dirs.out, HasSubstr("d " + Local() + "/sub"));

    const HostRun parent = box.Run({"parent"});
    ASSERT_EQ(parent.exitCode, 0) << parent.err;
    EXPECT_EQ(parent.out, "app\n");
    EXPECT_EQ(box.Run({"parent", "trunc/app/lib"}).out, "trunc/app\n");

    const HostRun sub = box.Run({"subproject", "lib"});
    ASSERT_EQ(sub.exitCode, 0) << sub.err;
    EXPECT_EQ(sub.out, "app/lib\n");
    EXPECT_THAT(Svn(box.Root(), {"ls", box.Url("repo") + "/trunc/app"}), HasSubstr("lib/"));

    const HostRun events = box.Run({"events"});
    EXPECT_EQ(events.exitCode, 0) << events.err;
}

// A walk that cannot go on is reported and fails the command rather than
// passing for the whole project. Here it runs out of file descriptors: each
// level of nesting holds one while the walk is below it.
TEST_F(HostStatus, AWalkThatFailsPartWayFailsTheCommand) {
    std::string deep = Local() + "/deep";
    for (int level = 0; level < 100; ++level) deep += "/d";
    fs::create_directories(deep);
    platform::testing::WriteBytes(deep + "/last.txt", "x");
    const std::string shown = deep.substr(box.Root().size() + 1) + "/last.txt";
    // With descriptors enough the deepest file is there.
    const HostRun whole = box.Run({"status"});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    ASSERT_EQ(StatusLineFor(whole.out, shown), "?    0x0000 " + shown + " [notcontrolled]");

    std::vector<std::string> argv = {"/bin/sh", "-c", "ulimit -n 64 && exec \"$0\" \"$@\""};
    for (const std::string& word : box.Argv({"status"})) argv.push_back(word);
    ChildProcess child(argv, box.Environment(), box.Root());
    ASSERT_TRUE(child.Started());
    const HostRun cut = child.Finish();
    EXPECT_EQ(cut.exitCode, 3) << cut.err;
    EXPECT_THAT(cut.err, HasSubstr("scchost: cannot walk " + Local() + " (stopped after "));
    EXPECT_THAT(cut.out, Not(HasSubstr(shown)));
}

// Ctrl-C in the middle of a long status: the host stops between two calls,
// closes the project, releases the context, unloads the library and exits
// with the interrupted status.
TEST_F(HostStatus, CtrlCCancelsALongStatusCleanly) {
    std::string last;
    for (int folder = 0; folder < 40; ++folder) {
        const std::string path = Local() + "/f" + std::to_string(100 + folder);
        fs::create_directories(path);
        for (int file = 0; file < 50; ++file) {
            last = path + "/file" + std::to_string(1000 + file) + ".txt";
            platform::testing::WriteBytes(last, "x");
        }
    }
    ChildProcess child(box.Argv({"status", "-v"}), box.Environment(), box.Root());
    ASSERT_TRUE(child.Started());
    // The host blocks once the pipe is full, in the middle of its listing:
    // the interrupt comes with most files still to do, whatever the speed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (child.PendingOutput() < 60000 && !child.Exited() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(child.Exited()) << "the status ended before it could be interrupted";
    kill(child.Pid(), SIGINT);
    const HostRun run = child.Finish();
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 130) << run.err;
    EXPECT_THAT(run.err, HasSubstr("cancelled"));
    EXPECT_THAT(run.out, Not(HasSubstr(last.substr(box.Root().size() + 1))));
    // The provider saw its project closed (the status line it logs on a
    // close), then its context released.
    const std::string log = box.DebugLog();
    const size_t closed = log.find("'Closing project: " + Local() + "'");
    const size_t released = log.find("SccUninitialize: return success");
    ASSERT_NE(closed, std::string::npos) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    ASSERT_NE(released, std::string::npos);
    EXPECT_LT(closed, log.find("SccUninitialize"));
}

}  // namespace
}  // namespace harbrook::host::testing
