// The compare and history dialogs opened from the host and answered from a
// script, and the repository graph printed as text, with the svn command
// line making the history they show.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "working_copy.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;

class HostCompareCommands : public BoundWorkingCopy {
  protected:
    std::string File() const { return Local() + "/a.txt"; }
};

TEST_F(HostCompareCommands, GraphPrintsTheCopiesOfAFileByPathAndByUrl) {
    // r3 branches the project from r2, r4 changes the file on the trunk.
    ASSERT_EQ(Svn(box.Root(), {"copy", "-q", "--parents", "-m", "branch",
                               box.Url("repo") + "/trunc/app", box.Url("repo") + "/branches/b1"}),
              "");
    platform::testing::WriteBytes(File(), "changed\n");
    ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "change"}), "");
    const std::string expected =
        "origin [2] /trunc/app/a.txt\n"
        "  copy [3] /branches/b1/a.txt\n"
        "  latest [4] /trunc/app/a.txt\n";

    const HostRun byPath = box.Run({"graph", "wc/a.txt"});
    ASSERT_EQ(byPath.exitCode, 0) << byPath.err;
    EXPECT_EQ(byPath.out, expected);
    const HostRun byUrl = box.Run({"graph", box.Url("repo") + "/trunc/app/a.txt"});
    ASSERT_EQ(byUrl.exitCode, 0) << byUrl.err;
    EXPECT_EQ(byUrl.out, expected);

    // A path the log never adds has no graph; a repository that is not there
    // is a failure with its reason.
    const HostRun never = box.Run({"graph", box.Url("repo") + "/trunc/app/none.txt"});
    EXPECT_EQ(never.exitCode, 0) << never.err;
    EXPECT_EQ(never.out, "Not available\n");
    const HostRun nowhere = box.Run({"graph", box.Url("nothing") + "/a.txt"});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_THAT(nowhere.err, HasSubstr("scchost: "));
    EXPECT_EQ(box.Run({"graph"}).exitCode, 2);
}

TEST_F(HostCompareCommands, QuickDiffTellsWhetherTheRepositoryHasNewer) {
    const HostRun same = box.Run({"diff", "--quick", "wc/a.txt"});
    ASSERT_EQ(same.exitCode, 0) << same.err;
    EXPECT_THAT(same.out, ::testing::StartsWith("same: "));

    // Another working copy commits a change: the repository is newer, which
    // the status knows once it asks the repository.
    platform::testing::WriteBytes(box.Path("user.reg"),
                                  "Windows Registry Editor Version 5.00\n\n"
                                  "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook\\SVN]\n"
                                  "\"SERVERSTATUS\"=\"1\"\n");
    ASSERT_EQ(
        Svn(box.Root(), {"checkout", "-q", box.Url("repo") + "/trunc/app", box.Path("other")}), "");
    platform::testing::WriteBytes(box.Path("other") + "/a.txt", "theirs\n");
    ASSERT_EQ(Svn(box.Path("other"), {"commit", "-q", "-m", "theirs"}), "");
    const HostRun differs = box.Run({"diff", "--quick", "wc/a.txt"});
    ASSERT_EQ(differs.exitCode, 0) << differs.err;
    EXPECT_THAT(differs.out, ::testing::StartsWith("differs: "));
    EXPECT_THAT(differs.out, HasSubstr("a.txt"));

    platform::testing::WriteBytes(Local() + "/new.txt", "new\n");
    const HostRun stranger = box.Run({"diff", "--quick", "wc/new.txt"});
    EXPECT_EQ(stranger.exitCode, 1);
    EXPECT_THAT(stranger.err, HasSubstr("SCC_E_FILENOTCONTROLLED"));
    EXPECT_EQ(box.Run({"diff", "--quick"}).exitCode, 2);
}

TEST_F(HostCompareCommands, DiffHandsTheToolTheWorkingFileAndTheNewestVersion) {
    platform::testing::WriteBytes(File(), "mine\n");
    // The outside tool copies the files it is handed before they go away.
    const std::string tool = box.Path("tool.sh");
    platform::testing::WriteBytes(tool, "#!/bin/sh\ncp \"$1\" '" + box.Path("first") +
                                            "'\ncp \"$2\" '" + box.Path("second") + "'\n");
    ASSERT_EQ(chmod(tool.c_str(), 0700), 0);
    // LOCAL against HEAD is what the dialog offers first; GO is its OK.
    platform::testing::WriteBytes(box.Path("go.script"),
                                  "dialog 1002\n  select 1014 1\n  type 1015 \"" + tool +
                                      "\"\n  type 1017 \"%first %second\"\n  ok\nend\n");
    const HostRun go = box.Run({"--ui-script", box.Path("go.script"), "diff", "wc/a.txt"});
    ASSERT_EQ(go.exitCode, 0) << go.out << go.err;
    EXPECT_EQ(platform::testing::ReadBytes(box.Path("first")), "mine\n");
    EXPECT_EQ(platform::testing::ReadBytes(box.Path("second")),
              Svn(Local(), {"cat", "-r", "HEAD", "a.txt"}));
    EXPECT_EQ(platform::testing::ReadBytes(File()), "mine\n");
}

TEST_F(HostCompareCommands, HistoryGetsAnOlderRevisionOverTheFile) {
    platform::testing::WriteBytes(File(), "second\n");
    ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "second"}), "");
    // Rows are newest first: r3, then r2.
    platform::testing::WriteBytes(box.Path("get.script"),
                                  "dialog 1001\n  select 1026 1\n  click 1047\n  close\nend\n"
                                  "box \"overwritten\" yes\nbox \"Checkout it?\" yes\n");
    const HostRun got = box.Run({"--ui-script", box.Path("get.script"), "history", "wc/a.txt"});
    ASSERT_EQ(got.exitCode, 0) << got.out << got.err;
    EXPECT_THAT(got.out, ::testing::StartsWith("replaced: "));
    EXPECT_EQ(platform::testing::ReadBytes(File()), Svn(Local(), {"cat", "-r", "2", "a.txt"}));
    EXPECT_EQ(Svn(Local(), {"status", "-q"}), "M       a.txt\n");

    // Closed at once: nothing replaced, nothing printed.
    platform::testing::WriteBytes(box.Path("close.script"), "dialog 1001\n  close\nend\n");
    const HostRun closed =
        box.Run({"--ui-script", box.Path("close.script"), "history", "wc/b.txt"});
    EXPECT_EQ(closed.exitCode, 0) << closed.err;
    EXPECT_EQ(closed.out, "");
    EXPECT_EQ(box.Run({"history", "wc/a.txt", "wc/b.txt"}).exitCode, 2);
}

TEST_F(HostCompareCommands, HistoryOfTheProjectPicksARevision) {
    platform::testing::WriteBytes(File(), "second\n");
    ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "second"}), "");
    platform::testing::WriteBytes(box.Path("pick.script"),
                                  "dialog 1001\n  select 1026 1\n  ok\nend\n");
    const HostRun picked =
        box.Run({"--ui-script", box.Path("pick.script"), "history", "--project"});
    ASSERT_EQ(picked.exitCode, 0) << picked.err;
    EXPECT_EQ(picked.out, "revision: 2\n");

    platform::testing::WriteBytes(box.Path("cancel.script"), "dialog 1001\n  close\nend\n");
    const HostRun cancelled =
        box.Run({"--ui-script", box.Path("cancel.script"), "history", "--project"});
    EXPECT_EQ(cancelled.exitCode, 0) << cancelled.err;
    EXPECT_EQ(cancelled.out, "");
    EXPECT_EQ(box.Run({"history", "--project", "wc/a.txt"}).exitCode, 2);
}

}  // namespace
}  // namespace harbrook::host::testing
