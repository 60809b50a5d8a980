// UpdateFolder, and RevertFiles undoing a checkout: changes, locks and the
// checkout marker file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "get_fixture.h"
#include "harbrook/scc.h"
#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "platform/test_files.h"

namespace harbrook::provider::testing {
namespace {

using platform::testing::ReadBytes;

using UpdateFolderTest = GetTest;
using RevertTest = GetTest;

// The server-status setting is turned on so the first status query can report the out-of-date bit.
// The repository also gains a folder tree, fresh/deep, that the working copy has never had, and
// sub/x.txt is changed from the other copy.
TEST_F(UpdateFolderTest, RecursiveUpdateBringsNewFoldersAndForgetsStatusBelow) {
    Set(infra::settings::kServerStatus, "1");
    ASSERT_TRUE(infra::PathParts(InOther("fresh/deep")).CreateFolders());
    WriteFile(InOther("fresh/deep/n.txt"), "n line\n");
    Alice({"add", "-q", InOther("fresh")});
    CommitFromOther("sub/x.txt", "x newer\n");

    // A single operation covers both status queries and the update between them, so the second
    // query falls in the same burst. A clear bit afterwards therefore shows that the update
    // dropped what was stored for sub/x.txt.
    const Operation operation(Provider(), true);
    int32_t before = 0;
    // The bit must be set before the update, or the clear bit checked afterwards would prove
    // nothing.
    ASSERT_TRUE(Provider().GetFileStatus(InWc("sub/x.txt"), before));
    ASSERT_NE(before & SCC_STATUS_OUTOFDATE, 0);

    ASSERT_TRUE(Provider().UpdateFolder(WorkingCopy(), true)) << LastErrorText();
    EXPECT_EQ(ReadBytes(InWc("fresh/deep/n.txt")), "n line\n");
    EXPECT_EQ(ReadBytes(InWc("sub/x.txt")), "x newer\n");
    EXPECT_EQ(Written("Updating folder: " + WorkingCopy()), 1U);
    // Within the same burst: what was known of the sub-folder is gone with
    // the update.
    int32_t after = 0;
    ASSERT_TRUE(Provider().GetFileStatus(InWc("sub/x.txt"), after));
    EXPECT_EQ(after & SCC_STATUS_OUTOFDATE, 0);
}

// Both a.txt and sub/x.txt change in the repository, but a non-recursive update of the root must
// take only a.txt.
TEST_F(UpdateFolderTest, NonRecursiveUpdateKeepsToItsFolder) {
    CommitFromOther("a.txt", "a newer\n");
    CommitFromOther("sub/x.txt", "x newer\n");
    {
        const Operation operation(Provider(), true);
        ASSERT_TRUE(Provider().UpdateFolder(WorkingCopy(), false)) << LastErrorText();
        // Passing a file instead of a folder is refused, and the error text is read while the same
        // operation is still open.
        EXPECT_FALSE(Provider().UpdateFolder(InWc("a.txt"), false));
        EXPECT_EQ(LastErrorText(), "Update folder called for nonfolder path");
    }
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a newer\n");
    EXPECT_EQ(ReadBytes(InWc("sub/x.txt")), "x line\n");
}

// What the working copy's checkout marker files hold (only its root folder
// marks files here).
std::string MarkerText(const std::string& workingCopy) {
    std::string text;
    // Each vestrel.harbrook found below .svn/harbrook is appended. Recursive iteration order is
    // unspecified, so the result is predictable only when there is one marker file. The iterator
    // throws if the folder is missing.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(workingCopy + "/.svn/harbrook")) {
        if (entry.path().filename() == "vestrel.harbrook") {
            text += ReadBytes(entry.path().string());
        }
    }
    return text;
}

// The lock is taken with the command line, so the provider meets it only in the working copy. In
// "M    K ", the M in column 1 means modified and the K in column 6 means locked in this working
// copy.
TEST_F(RevertTest, LockedModifiedFileLosesChangesLockAndMark) {
    Alice({"lock", "-q", InWc("a.txt")});
    WriteFile(InWc("a.txt"), "a changed\n");
    {
        const Operation operation(Provider(), true);
        // Both names are marked as checked out, which gives a.txt three things for the revert to
        // undo: its content, its lock and its mark.
        Cvs().UpdateCheckoutMarker(WorkingCopy(), {"a.txt", "b.txt"}, true);
    }
    ASSERT_NE(MarkerText(WorkingCopy()).find("a.txt"), std::string::npos);
    ASSERT_EQ(SvnStatusOf(InWc("a.txt")), "M    K ");

    {
        const Operation operation(Provider(), true);
        ASSERT_TRUE(Provider().RevertFiles({InWc("a.txt")})) << LastErrorText();
    }
    EXPECT_EQ(Svn({"diff", InWc("a.txt")}), "");
    EXPECT_EQ(SvnStatusOf(InWc("a.txt")), "");
    // The lock is queried by URL, so this checks that it is released in the repository as well as
    // in the working copy.
    EXPECT_EQ(Alice({"info", ProjectUrl() + "/a.txt"}).find("Lock Owner"), std::string::npos);
    // Only a.txt's entry is removed; b.txt stays, followed by the "\n\r" line end kept in the
    // marker file.
    EXPECT_EQ(MarkerText(WorkingCopy()), "b.txt\n\r");
    EXPECT_EQ(Written("Revert changes in: " + WorkingCopy()), 1U);
}

// Reverting a file that was only added undoes the add but leaves the file on disk, so its status
// becomes "?".
TEST_F(RevertTest, AddedFileStaysOnDiskUnversioned) {
    WriteFile(InWc("g.txt"), "g line\n");
    Alice({"add", "-q", InWc("g.txt")});
    {
        const Operation operation(Provider(), true);
        ASSERT_TRUE(Provider().RevertFiles({InWc("g.txt")})) << LastErrorText();
    }
    EXPECT_EQ(SvnStatusOf(InWc("g.txt")), "?      ");
    EXPECT_EQ(ReadBytes(InWc("g.txt")), "g line\n");
}

// A file in a folder that belongs to no working copy makes RevertFiles fail with an error text.
TEST_F(RevertTest, FolderOutsideAnyWorkingCopyIsRefused) {
    const std::string stranger = Folder() + "/stranger";
    ASSERT_TRUE(infra::PathParts(stranger).CreateFolders());
    WriteFile(stranger + "/s.txt", "s\n");
    const Operation operation(Provider(), true);
    EXPECT_FALSE(Provider().RevertFiles({stranger + "/s.txt"}));
    EXPECT_EQ(LastErrorText(), "Trying to undeit files in not controlled folder");
}

}  // namespace
}  // namespace harbrook::provider::testing
