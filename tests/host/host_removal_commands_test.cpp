// Rename, remove and folder removal from the host, with the svn command line
// agreeing with what the host printed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "working_copy.h"

namespace harbrook::host::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

class HostRemovalCommands : public BoundWorkingCopy {
  protected:
    std::string LastChanges() const {
        return Svn(Local(), {"log", "-q", "-v", "-l", "1", box.Url("repo")});
    }
    std::string Listed() const { return Svn(Local(), {"ls", box.Url("repo") + "/trunc/app"}); }
};

TEST_F(HostRemovalCommands, RenameRemoveAndRmdirAgreeWithSvn) {
    // The host moves the file as an IDE does, then the provider renames and commits.
    const HostRun rename = box.Run({"rename", "wc/a.txt", "wc/a2.txt"});
    ASSERT_EQ(rename.exitCode, 0) << rename.out << rename.err;
    EXPECT_EQ(StatusLineFor(rename.out, "wc/a2.txt"), "     0x0001 wc/a2.txt [controlled]");
    EXPECT_THAT(LastChanges(), AllOf(HasSubstr("   A /trunc/app/a2.txt (from /trunc/app/a.txt:"),
                                     HasSubstr("   D /trunc/app/a.txt")));
    EXPECT_EQ(Svn(Local(), {"status"}), "");
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/a2.txt"), "a.txt\n");

    // Removed from the repository; the local copy stays, unversioned, unless asked.
    const HostRun remove = box.Run({"remove", "-m", "b goes", "wc/b.txt"});
    ASSERT_EQ(remove.exitCode, 0) << remove.out << remove.err;
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/b.txt"), "b.txt\n");
    EXPECT_EQ(Svn(Local(), {"status"}), "?       b.txt\n");
    EXPECT_THAT(LastChanges(), HasSubstr("   D /trunc/app/b.txt"));
    const HostRun gone = box.Run({"remove", "--delete-local", "wc/c.txt"});
    ASSERT_EQ(gone.exitCode, 0) << gone.out << gone.err;
    EXPECT_NE(access((Local() + "/c.txt").c_str(), F_OK), 0);
    EXPECT_EQ(Listed(), "a2.txt\n");

    // A folder: gone from the repository, its files kept on disk.
    ASSERT_EQ(Svn(Local(), {"mkdir", "-q", "sub"}), "");
    platform::testing::WriteBytes(Local() + "/sub/s.txt", "s\n");
    ASSERT_EQ(Svn(Local(), {"add", "-q", "sub/s.txt"}), "");
    ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "a folder"}), "");
    const HostRun rmdir = box.Run({"rmdir", "wc/sub"});
    ASSERT_EQ(rmdir.exitCode, 0) << rmdir.out << rmdir.err;
    EXPECT_THAT(rmdir.out, HasSubstr("removed wc/sub"));
    EXPECT_THAT(Listed(), Not(HasSubstr("sub/")));
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/sub/s.txt"), "s\n");

    EXPECT_EQ(box.Run({"rename", "wc/a2.txt"}).exitCode, 2);
    EXPECT_EQ(box.Run({"remove"}).exitCode, 2);
    EXPECT_EQ(box.Run({"rmdir"}).exitCode, 2);
}

}  // namespace
}  // namespace harbrook::host::testing
