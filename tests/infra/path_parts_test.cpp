// The path value: how texts are parsed, and what it answers about the disk.

#include "infra/path_parts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "platform/test_files.h"

namespace harbrook::infra {
namespace {

using platform::testing::TestFolder;
using platform::testing::WriteBytes;

// One row gives an input text and the Folder(), Name() and Full() expected after parsing.
struct ParseCase {
    const char* text;
    const char* folder;
    const char* name;
    const char* full;
};

TEST(PathParts, ParsesEverySpellingIntoOneForm) {
    // Full() is always Folder() + "/" + Name() in these rows, so a bare name gives "file.txt/",
    // and both the empty text and "/" give "/".
    const ParseCase cases[] = {
        {"/home/user/file.txt", "/home/user", "file.txt", "/home/user/file.txt"},
        // Backslashes, a doubled separator inside, a trailing one.
        {"\\home\\\\user\\file.txt\\", "/home/user", "file.txt", "/home/user/file.txt"},
        {"/home///user//file.txt//", "/home/user", "file.txt", "/home/user/file.txt"},
        // A leading double separator is not kept.
        {"\\\\server\\share", "/server", "share", "/server/share"},
        // A bare name is all folder part.
        {"file.txt", "file.txt", "", "file.txt/"},
        {"/top", "", "top", "/top"},
        {"/", "", "", "/"},
        {"", "", "", "/"},
    };
    for (const auto& c : cases) {
        const PathParts parts(c.text);
        // The input text is streamed into each failure message, so a failing row names itself.
        EXPECT_EQ(parts.Folder(), c.folder) << c.text;
        EXPECT_EQ(parts.Name(), c.name) << c.text;
        EXPECT_EQ(parts.Full(), c.full) << c.text;
    }
}

class PathPartsOnDisk : public ::testing::Test {
  protected:
    // Each test gets its own fresh folder from TestFolder.
    const std::string& Root() const { return folder_.Path(); }

  private:
    TestFolder folder_;
};

TEST_F(PathPartsOnDisk, ExistsAndIsFolderFollowTheDisk) {
    ASSERT_EQ(mkdir((Root() + "/dir").c_str(), 0755), 0);
    WriteBytes(Root() + "/file", "x");
    // A link to a name that does not exist inside Root().
    ASSERT_EQ(symlink("missing", (Root() + "/dangling").c_str()), 0);

    // Backslashes are accepted on disk queries too (Root() + "\\file"). Exists follows links, so
    // the dangling link answers false although lstat would find it. The empty text answers false
    // even though its Full() is "/".
    EXPECT_TRUE(PathParts(Root() + "/dir").Exists());
    EXPECT_TRUE(PathParts(Root() + "/dir").IsFolder());
    EXPECT_TRUE(PathParts(Root() + "\\file").Exists());
    EXPECT_FALSE(PathParts(Root() + "/file").IsFolder());
    EXPECT_FALSE(PathParts(Root() + "/missing").Exists());
    EXPECT_FALSE(PathParts(Root() + "/dangling").Exists());
    EXPECT_FALSE(PathParts("").Exists());
}

TEST_F(PathPartsOnDisk, ABareNameIsLookedUpAsAFolder) {
    ASSERT_EQ(mkdir((Root() + "/dir").c_str(), 0755), 0);
    WriteBytes(Root() + "/file", "x");
    // Holds the working directory so it can be restored.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(Root().c_str()), 0);
    // Results are kept and checked only after chdir back, so later tests run from the original
    // working directory.
    const bool folderExists = PathParts("dir").Exists();
    // Because a bare name parses with a trailing separator, the lookup succeeds only for a folder.
    const bool fileExists = PathParts("file").Exists();  // "file/" is not there
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_TRUE(folderExists);
    EXPECT_FALSE(fileExists);
}

TEST_F(PathPartsOnDisk, CreateFoldersMakesEveryMissingParent) {
    // Backslashes and a trailing separator are accepted. A repeated call on an existing tree still
    // answers true.
    const PathParts deep(Root() + "\\a\\b\\c\\");
    EXPECT_TRUE(deep.CreateFolders());
    EXPECT_TRUE(PathParts(Root() + "/a/b/c").IsFolder());
    EXPECT_TRUE(deep.CreateFolders());  // already there

    WriteBytes(Root() + "/file", "x");
    // A regular file in the way fails the call, whether it is the target itself or one of its
    // parents.
    EXPECT_FALSE(PathParts(Root() + "/file").CreateFolders());
    EXPECT_FALSE(PathParts(Root() + "/file/below").CreateFolders());
}

TEST_F(PathPartsOnDisk, MakeTempFolderGivesANewEmptyFolderEachTime) {
    PathParts first;
    PathParts second;
    ASSERT_TRUE(first.MakeTempFolder());
    ASSERT_TRUE(second.MakeTempFolder());
    EXPECT_NE(first.Full(), second.Full());
    for (const PathParts* made : {&first, &second}) {
        EXPECT_TRUE(made->IsFolder());
        // Normalising a made-up child of TempRoot() gives its parent in the same form as
        // made->Folder(), whatever separators TempRoot() uses.
        EXPECT_EQ(made->Folder(), PathParts(platform::TempRoot() + "/x").Folder());
        EXPECT_EQ(made->Name().substr(0, 3), "KDK");
        // Delete removes the new folder, as the next check confirms.
        EXPECT_TRUE(made->Delete());
        EXPECT_FALSE(made->Exists());
    }
}

TEST_F(PathPartsOnDisk, DeleteRemovesAFileOrAWholeTree) {
    ASSERT_TRUE(PathParts(Root() + "/tree/sub").CreateFolders());
    WriteBytes(Root() + "/tree/sub/locked", "x");
    ASSERT_TRUE(platform::SetReadOnly(Root() + "/tree/sub/locked", true));
    WriteBytes(Root() + "/single", "x");

    EXPECT_TRUE(PathParts(Root() + "/single").Delete());
    EXPECT_FALSE(PathParts(Root() + "/single").Exists());
    // A tree holding a read-only file is removed too. A second Delete on the now missing path
    // answers false.
    EXPECT_TRUE(PathParts(Root() + "/tree").Delete());
    EXPECT_FALSE(PathParts(Root() + "/tree").Exists());
    EXPECT_FALSE(PathParts(Root() + "/tree").Delete());
}

TEST_F(PathPartsOnDisk, CorrectCaseFromDiskTakesTheStoredSpellingOfEveryPart) {
    ASSERT_TRUE(PathParts(Root() + "/Work/Proj").CreateFolders());
    WriteBytes(Root() + "/Work/Proj/Main.CPP", "x");

    PathParts typed(Root() + "/WORK/proj/main.cpp");
    // Every part below Root() is matched without regard to case against the names stored on disk
    // and replaced by the stored spelling.
    EXPECT_TRUE(typed.CorrectCaseFromDisk());
    EXPECT_EQ(typed.Full(), Root() + "/Work/Proj/Main.CPP");

    // What is not on disk stays as typed; what is above it is corrected.
    PathParts partly(Root() + "/work/Missing/FILE");
    // The call still answers true when only a leading part exists; each part from the first one
    // missing onward is kept as typed.
    EXPECT_TRUE(partly.CorrectCaseFromDisk());
    EXPECT_EQ(partly.Full(), Root() + "/Work/Missing/FILE");

    PathParts bare("name");
    // A bare name has nothing to match and answers false, leaving the text unchanged.
    EXPECT_FALSE(bare.CorrectCaseFromDisk());
    EXPECT_EQ(bare.Full(), "name/");
}

// Two entries that differ only in case need a case-sensitive file system. The exact name must win
// over any other case-insensitive match.
TEST_F(PathPartsOnDisk, CorrectCaseFromDiskPrefersTheExactName) {
    WriteBytes(Root() + "/README", "a");
    WriteBytes(Root() + "/Readme", "b");
    for (const char* name : {"README", "Readme"}) {
        PathParts exact(Root() + "/" + name);
        exact.CorrectCaseFromDisk();
        EXPECT_EQ(exact.Name(), name);
    }
}

}  // namespace
}  // namespace harbrook::infra
