// MovePath: files and folder trees move while the watches leave them alone,
// and nothing at the target is ever replaced.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <mutex>
#include <set>
#include <string>

#include "component/svn_sandbox.h"
#include "infra/path_parts.h"
#include "monitor/monitor_tables.h"
#include "monitor/move_path.h"
#include "provider/provider_fixture.h"
#include "provider/provider_lock.h"

namespace harbrook::monitor::testing {
namespace {

using component::testing::ReadBytes;
using component::testing::WriteFile;

class MonitorMovePathTest : public provider::testing::ProviderTest {
  protected:
    // At joins a name to the fixture's folder, so "tree/inner" becomes Folder() + "/tree/inner"; a
    // nested name needs its parent folders created before a file is written there.
    std::string At(const std::string& name) const { return Folder() + "/" + name; }
    // IgnoredNow holds ProviderLock only while it copies the monitor's ignore set, so the test
    // inspects a snapshot without holding the lock.
    static std::set<std::string> IgnoredNow() {
        const std::lock_guard guard(provider::ProviderLock());
        return MonitorIgnoreSet();
    }
    static mode_t ModeOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        // The 07777 mask drops the file-type bits and keeps permissions plus setuid, setgid and
        // sticky, so a folder made 0750 compares equal to 0750u; if stat fails, the failure names
        // the path and the zeroed struct yields 0.
        return info.st_mode & 07777;
    }
};

// A file and then a whole tree are moved; afterwards the ignore set must hold both old and new
// names, including files two folders down under each.
TEST_F(MonitorMovePathTest, FileAndFolderTreeMoveWithBothPathsIgnored) {
    WriteFile(At("f.c"), "f\n");
    ASSERT_TRUE(MovePath(At("f.c"), At("g.c")));
    EXPECT_EQ(ReadBytes(At("g.c")), "f\n");
    EXPECT_FALSE(infra::PathParts(At("f.c")).Exists());

    ASSERT_TRUE(infra::PathParts(At("tree/inner")).CreateFolders());
    WriteFile(At("tree/top.txt"), "top\n");
    WriteFile(At("tree/inner/deep.txt"), "deep\n");
    // Setting 0750 before the move lets the mode check afterwards show that the folder's own
    // permission bits travel with it.
    ASSERT_EQ(chmod(At("tree").c_str(), 0750), 0);
    ASSERT_TRUE(MovePath(At("tree"), At("moved")));
    EXPECT_EQ(ReadBytes(At("moved/top.txt")), "top\n");
    EXPECT_EQ(ReadBytes(At("moved/inner/deep.txt")), "deep\n");
    EXPECT_EQ(ModeOf(At("moved")), 0750u);
    EXPECT_FALSE(infra::PathParts(At("tree")).Exists());

    // The ignore set is read once, after both moves, so entries added by the first move must still
    // be there after the second.
    const std::set<std::string> ignored = IgnoredNow();
    for (const char* name :
         {"f.c", "g.c", "tree", "moved", "tree/inner/deep.txt", "moved/inner/deep.txt"}) {
        EXPECT_TRUE(ignored.contains(At(name))) << name;
    }
}

// When the target exists, MovePath returns false and neither file's contents change, whichever
// file is newer.
TEST_F(MonitorMovePathTest, ExistingTargetIsNeverReplaced) {
    WriteFile(At("new.c"), "moved away\n");
    WriteFile(At("old.c"), "written meanwhile\n");
    EXPECT_FALSE(MovePath(At("new.c"), At("old.c")));
    EXPECT_EQ(ReadBytes(At("new.c")), "moved away\n");
    EXPECT_EQ(ReadBytes(At("old.c")), "written meanwhile\n");

    ASSERT_TRUE(infra::PathParts(At("from")).CreateFolders());
    ASSERT_TRUE(infra::PathParts(At("to")).CreateFolders());
    WriteFile(At("from/x"), "from\n");
    WriteFile(At("to/x"), "to\n");
    // A folder onto an existing folder is refused too: the two folders are not merged, and each x
    // keeps its own text.
    EXPECT_FALSE(MovePath(At("from"), At("to")));
    EXPECT_EQ(ReadBytes(At("from/x")), "from\n");
    EXPECT_EQ(ReadBytes(At("to/x")), "to\n");
}

}  // namespace
}  // namespace harbrook::monitor::testing
