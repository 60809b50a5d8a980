// The compare and history dialogs opened from the host and answered from a
// script, and the repository graph printed as text, with the svn command
// line making the history they show.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace harbrook::host::testing
