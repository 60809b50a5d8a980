/*
 * Exercises the platform file helpers against real folders under the temporary root: TempFolder
 * creation, uniqueness, release and recursive removal, the write permission bits as the read-only
 * flag, case-insensitive lookup of a name in a folder, and case folding with the comparison
 * helpers built on it. Each test makes its own TempFolder, whose destructor removes everything the
 * test created unless Release was called first. Exists and Touch are local helpers that check a
 * path with lstat and create a one-byte file.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/text_case.h"

namespace harbrook::platform {
namespace {

// Uses lstat so a dangling symbolic link still counts as present; any lstat failure, not only a
// missing path, gives false.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

void Touch(const std::string& path) {
    // The temporary stream is flushed and closed at the end of the statement, so the file exists
    // with one byte before the next line runs; an existing file is truncated.
    std::ofstream(path) << "x";
}

TEST(TempFolder, IsUniqueNamedByThePrefixAndRemovesItsTree) {
    std::string kept;
    {
        auto first = TempFolder::Create("SVNdiff");
        auto second = TempFolder::Create("SVNdiff");
        ASSERT_TRUE(first && second);
        EXPECT_NE(first->Path(), second->Path());
        // rfind with position 0 can only match at the start, so this checks the path begins with
        // TempRoot()/SVN; only the first three characters of the prefix are expected, as in the
        // TMPDIR test below.
        EXPECT_EQ(first->Path().rfind(TempRoot() + "/SVN", 0), 0u) << first->Path();

        // A read-only file inside a read-only folder must not stop the removal.
        const std::string inner = first->Path() + "/inner";
        ASSERT_EQ(mkdir(inner.c_str(), 0755), 0);
        Touch(inner + "/file");
        ASSERT_TRUE(SetReadOnly(inner + "/file", true));
        // Without write permission on inner its entries cannot be unlinked as they are, so this
        // shows removal copes with a read-only directory holding a read-only file.
        ASSERT_EQ(chmod(inner.c_str(), 0555), 0);
        // Release hands back the path and leaves that folder on disk when second goes out of
        // scope, so the test must remove it itself at the end.
        kept = second->Release();
        const std::string removed = first->Path();
        // Destroying first is what removes its tree.
        first.reset();
        EXPECT_FALSE(Exists(removed));
    }
    EXPECT_TRUE(Exists(kept));
    EXPECT_TRUE(RemoveTree(kept));
}

TEST(TempFolder, FollowsTmpdir) {
    auto outer = TempFolder::Create("out");
    ASSERT_TRUE(outer);
    // The trailing slash must not lead to a doubled separator, since the expected prefix below has
    // exactly one slash.
    setenv("TMPDIR", (outer->Path() + "/").c_str(), 1);
    auto inner = TempFolder::Create("abcdef");
    // Cleared before any assertion so a failing ASSERT cannot return with TMPDIR still pointing
    // into a deleted folder.
    unsetenv("TMPDIR");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->Path().rfind(outer->Path() + "/abc", 0), 0u) << inner->Path();
}

TEST(ReadOnly, IsTheOwnersWritePermission) {
    auto folder = TempFolder::Create("ro");
    ASSERT_TRUE(folder);
    const std::string file = folder->Path() + "/file";
    Touch(file);
    // Starts group-writable to show that setting the flag clears every write bit, not just the
    // owner's: 0664 becomes 0444.
    ASSERT_EQ(chmod(file.c_str(), 0664), 0);
    EXPECT_EQ(IsReadOnly(file), false);
    ASSERT_TRUE(SetReadOnly(file, true));
    EXPECT_EQ(IsReadOnly(file), true);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    ASSERT_TRUE(SetReadOnly(file, false));
    EXPECT_EQ(IsReadOnly(file), false);
    // A missing file gives no value rather than false, and changing its flag fails.
    EXPECT_FALSE(IsReadOnly(folder->Path() + "/missing").has_value());
    EXPECT_FALSE(SetReadOnly(folder->Path() + "/missing", false));
}

TEST(FindNameIgnoringCase, PrefersTheExactNameThenMatchesIgnoringCase) {
    auto folder = TempFolder::Create("case");
    ASSERT_TRUE(folder);
    Touch(folder->Path() + "/Main.CPP");
    Touch(folder->Path() + "/Ärger.txt");
    Touch(folder->Path() + "/readme");
    Touch(folder->Path() + "/README");

    EXPECT_EQ(FindNameIgnoringCase(folder->Path(), "main.cpp"), "Main.CPP");
    EXPECT_EQ(FindNameIgnoringCase(folder->Path(), "ärger.TXT"), "Ärger.txt");
    // Both readme and README exist, so an exact spelling wins over a case-insensitive match.
    EXPECT_EQ(FindNameIgnoringCase(folder->Path(), "README"), "README");
    EXPECT_EQ(FindNameIgnoringCase(folder->Path(), "readme"), "readme");
    // A shorter name that is a prefix of an entry does not match.
    EXPECT_FALSE(FindNameIgnoringCase(folder->Path(), "main.c").has_value());
    EXPECT_FALSE(FindNameIgnoringCase(folder->Path() + "/nowhere", "x").has_value());
    // A name that reaches outside the folder through .. finds nothing.
    EXPECT_FALSE(FindNameIgnoringCase(folder->Path(), "../case").has_value());
}

TEST(FoldCase, FoldsUnicodeLettersAndKeepsInvalidBytes) {
    EXPECT_EQ(FoldCase("Software\\Vestrel"), "software\\vestrel");
    // Non-ASCII capitals fold as well, including the Greek capital sigma.
    EXPECT_EQ(FoldCase("ÄÖÜ Σ"), "äöü σ");
    // Bytes that are not valid UTF-8 pass through unchanged while the ASCII letter still folds.
    EXPECT_EQ(FoldCase(std::string("A\xff\xc3", 3)), std::string("a\xff\xc3", 3));
    EXPECT_TRUE(EqualsIgnoringCase("/SVN/AskMessage", "/svn/ASKMESSAGE"));
    // Folding a prefix equally is not equality; the lengths must match too.
    EXPECT_FALSE(EqualsIgnoringCase("a", "ab"));
    EXPECT_TRUE(LessIgnoringCase{}("apple", "BANANA"));
    // Names equal apart from case are neither less than the other, so the ordering stays a strict
    // weak one.
    EXPECT_FALSE(LessIgnoringCase{}("Apple", "apple"));
}

}  // namespace
}  // namespace harbrook::platform
