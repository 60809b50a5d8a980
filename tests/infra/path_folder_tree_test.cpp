// Emptying, removing and copying folder trees.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "infra/folder_tree.h"
#include "infra/path_parts.h"
#include "platform/files.h"
#include "platform/test_files.h"

namespace harbrook::infra {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TestFolder;
using platform::testing::WriteBytes;

// Uses lstat, so a symbolic link counts as existing by itself even when its target is gone; the
// link tests rely on this to see the link rather than what it points to.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Gives the permission bits of a path, including setuid, setgid and sticky, without following a
// link. A failed lstat is recorded as a test failure naming the path, and the zeroed stat then
// yields 0.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Each test gets a fresh TestFolder as Root() and the same small tree under Root()/tree, built
// before the test body runs.
class FolderTree : public ::testing::Test {
  protected:
    // CreateFolders on the deepest folder makes tree, sub and deeper in one call. a.txt is made
    // read-only only after its content is written.
    void SetUp() override {
        // tree/ a.txt (read-only), sub/ b.txt, sub/deeper/ c.txt
        ASSERT_TRUE(PathParts(Tree() + "/sub/deeper").CreateFolders());
        WriteBytes(Tree() + "/a.txt", "alpha");
        ASSERT_TRUE(platform::SetReadOnly(Tree() + "/a.txt", true));
        WriteBytes(Tree() + "/sub/b.txt", "beta");
        WriteBytes(Tree() + "/sub/deeper/c.txt", "gamma");
    }
    const std::string& Root() const { return folder_.Path(); }
    // Built again from Root() on every call and returned by value, so callers may append to it
    // freely.
    std::string Tree() const { return Root() + "/tree"; }

  private:
    TestFolder folder_;
};

// With false, only the files of the top folder go, read-only ones included, and sub keeps its
// content. With true, sub and everything below it go, but the folder passed in stays.
TEST_F(FolderTree, DeleteFolderContentsLeavesSubFoldersUnlessRecursive) {
    EXPECT_TRUE(DeleteFolderContents(Tree(), false));
    EXPECT_FALSE(Exists(Tree() + "/a.txt"));  // read-only files go too
    EXPECT_TRUE(Exists(Tree() + "/sub/b.txt"));

    EXPECT_TRUE(DeleteFolderContents(Tree(), true));
    EXPECT_FALSE(Exists(Tree() + "/sub"));
    EXPECT_TRUE(Exists(Tree()));
}

// With mode 0555, no entry can be removed from sub by an unprivileged user until its mode changes,
// so this checks that RemoveFolderTree gets through a folder without write permission.
TEST_F(FolderTree, RemoveFolderTreeTakesReadOnlyFoldersToo) {
    ASSERT_EQ(chmod((Tree() + "/sub").c_str(), 0555), 0);
    EXPECT_TRUE(RemoveFolderTree(Tree()));
    EXPECT_FALSE(Exists(Tree()));
}

// A missing path and a regular file both fail because neither can be listed as a folder. The
// failed call on a file leaves that file in place.
TEST_F(FolderTree, WhatCannotBeListedIsAFailure) {
    EXPECT_FALSE(DeleteFolderContents(Root() + "/missing", true));
    EXPECT_FALSE(RemoveFolderTree(Root() + "/missing"));
    EXPECT_FALSE(DeleteFolderContents(Tree() + "/a.txt", true));
    EXPECT_TRUE(Exists(Tree() + "/a.txt"));
}

// outside lies beside tree, not under it. sub/link points to it from inside the tree, and toplink
// points to it from Root().
TEST_F(FolderTree, LinksAreRemovedNeverFollowed) {
    const std::string outside = Root() + "/outside";
    ASSERT_TRUE(PathParts(outside).CreateFolders());
    WriteBytes(outside + "/keep.txt", "keep");
    ASSERT_EQ(symlink(outside.c_str(), (Tree() + "/sub/link").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), (Root() + "/toplink").c_str()), 0);

    // A link given as the root itself is refused instead of being followed into outside.
    EXPECT_FALSE(RemoveFolderTree(Root() + "/toplink"));  // not a folder of its own
    // keep.txt still reading back proves that the walk removed sub/link as a link and never
    // descended into outside.
    EXPECT_TRUE(RemoveFolderTree(Tree()));
    EXPECT_FALSE(Exists(Tree()));
    EXPECT_EQ(ReadBytes(outside + "/keep.txt"), "keep");
}

TEST_F(FolderTree, CopyToCopiesTheTreeWithModesAndTimes) {
    ASSERT_EQ(chmod((Tree() + "/sub").c_str(), 0750), 0);
    ASSERT_EQ(chmod((Tree() + "/sub/b.txt").c_str(), 0640), 0);
    // Access and modification time are both set to 1000000000 seconds, so a copied time cannot be
    // mistaken for the time the copy was made.
    const struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimes((Tree() + "/sub/b.txt").c_str(), old), 0);
    // A relative link: its copy must keep the text b.txt, not a resolved path.
    ASSERT_EQ(symlink("b.txt", (Tree() + "/sub/alias").c_str()), 0);
    // A read-only source folder still has its content copied.
    ASSERT_EQ(chmod((Tree() + "/sub/deeper").c_str(), 0555), 0);
    // Neither copy nor copy/of exists yet, so CopyTo has to create the whole destination chain.
    const std::string copy = Root() + "/copy/of/tree";
    std::vector<std::string> failed;

    // The callback collects each file that could not be copied; the returned bool is checked
    // separately from those reports.
    EXPECT_TRUE(PathParts(Tree()).CopyTo(PathParts(copy),
                                         [&](const std::string& file) { failed.push_back(file); }));
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(ReadBytes(copy + "/a.txt"), "alpha");
    EXPECT_EQ(ReadBytes(copy + "/sub/b.txt"), "beta");
    EXPECT_EQ(ReadBytes(copy + "/sub/deeper/c.txt"), "gamma");
    EXPECT_EQ(platform::IsReadOnly(copy + "/a.txt"), true);
    EXPECT_EQ(ModeOf(copy + "/sub"), 0750u);
    // The copy holds both c.txt and mode 0555 on deeper, which for an unprivileged user needs the
    // mode applied after the content is written.
    EXPECT_EQ(ModeOf(copy + "/sub/deeper"), 0555u);
    EXPECT_EQ(ModeOf(copy + "/sub/b.txt"), 0640u);
    struct stat info {};
    ASSERT_EQ(stat((copy + "/sub/b.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
    char target[64] = {};
    // readlink does not add a terminating nul; the zeroed buffer and the size minus one keep
    // target a C string.
    ASSERT_GT(readlink((copy + "/sub/alias").c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "b.txt");
}

TEST_F(FolderTree, AFileThatCannotBeCopiedIsReportedAndTheCopyGoesOn) {
    const std::string copy = Root() + "/copy";
    ASSERT_TRUE(PathParts(copy).CreateFolders());
    // old.txt exists at the destination before the copy, and the source gets a file of the same
    // name with other content, so the result shows whether existing files are overwritten.
    WriteBytes(copy + "/old.txt", "old");
    // Where a.txt should go there is a folder: that file cannot be copied.
    ASSERT_TRUE(PathParts(copy + "/a.txt").CreateFolders());
    // A named pipe is neither a regular file, a folder nor a link, and it ends up reported as a
    // file that could not be copied.
    ASSERT_EQ(mkfifo((Tree() + "/pipe").c_str(), 0644), 0);
    WriteBytes(Tree() + "/old.txt", "new");
    std::vector<std::string> failed;

    EXPECT_TRUE(PathParts(Tree()).CopyTo(PathParts(copy),
                                         [&](const std::string& file) { failed.push_back(file); }));
    // Sorting makes the comparison independent of the walk order. Reports carry the full source
    // path, not the destination path.
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::string>{Tree() + "/a.txt", Tree() + "/pipe"}));
    EXPECT_EQ(ReadBytes(copy + "/old.txt"), "new");  // overwritten
    // Files reached after the failing ones are still copied, and CopyTo still answered true above.
    EXPECT_EQ(ReadBytes(copy + "/sub/deeper/c.txt"), "gamma");
}

TEST_F(FolderTree, AFolderThatCannotBeMadeEndsTheCopy) {
    const std::string copy = Root() + "/copy";
    // The top destination may already exist, as in the test above, but an existing sub at the
    // destination makes CopyTo answer false.
    ASSERT_TRUE(PathParts(copy + "/sub").CreateFolders());  // already there
    EXPECT_FALSE(PathParts(Tree()).CopyTo(PathParts(copy), {}));

    WriteBytes(Root() + "/file", "x");
    // A regular file given as the destination root cannot become a folder.
    EXPECT_FALSE(PathParts(Tree()).CopyTo(PathParts(Root() + "/file"), {}));
}

// Unlike DeleteFolderContents, an unlistable source is not a failure here. The destination folder
// is still created, empty.
TEST_F(FolderTree, ASourceThatCannotBeListedCopiesNothingAndSucceeds) {
    const std::string copy = Root() + "/copy";
    EXPECT_TRUE(PathParts(Root() + "/missing").CopyTo(PathParts(copy), {}));
    EXPECT_TRUE(PathParts(copy).IsFolder());
}

}  // namespace
}  // namespace harbrook::infra
