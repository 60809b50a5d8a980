// Splitting files with conflict markers into their two sides, and putting
// two-way markers back with diff3: every line keeps its bytes and line end,
// files are replaced whole with their permission bits, and a failing diff3
// leaves the file as it was.

#include "tools/conflict_markers.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "platform/test_files.h"

namespace harbrook::tools {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TestFolder;
using platform::testing::WithCrlf;
using platform::testing::WriteBytes;

// Checks that SplitConflictMarkers rewrites a file with conflict markers so it keeps only the
// local side and writes the other side over a second file. It also checks that
// RestoreConflictMarkers runs diff3 to put two-way markers back into the merged file. Along the
// way it checks line ends, file names, permission bits and failures. ModeOf and NamesIn read back
// permission bits and the names in a folder. PathInFront puts a folder of test programs first on
// PATH so that a failing diff3 can be run.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A set of the names is compared whole, which proves that a rewrite leaves no extra file in the
// folder.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(SplitConflictMarkers, EachSideKeepsItsLinesAsTheyWere) {
    struct Case {
        const char* name;
        std::string text;
        std::string local;
        std::string other;
    };
    const std::string lf =
        "top\n\n<<<<<<< .mine\nlocal\n\nlocal 2\n=======\nother\n>>>>>>> .r2\n\nend\n";
    const std::string lfLocal = "top\n\nlocal\n\nlocal 2\n\nend\n";
    const std::string lfOther = "top\n\nother\n\nend\n";
    // Text in front of an opening marker stays on both sides and takes the marker line's line end,
    // so "keep" becomes keep\r\n. Markers may follow text with no line end, as in TWO-b|||||||
    // .r3, and that text then ends with no line end. The ||||||| base section belongs to neither
    // side. A lone \r is not a line end. An empty local side adds nothing.
    const std::vector<Case> cases = {
        {"line feeds and blank lines", lf, lfLocal, lfOther},
        {"carriage returns and line feeds", WithCrlf(lf), WithCrlf(lfLocal), WithCrlf(lfOther)},
        {"the client's base section",
         "a\n<<<<<<< .mine\nL\n||||||| .r1\nB\n\nB2\n=======\nO\n>>>>>>> .r2\nz\n", "a\nL\nz\n",
         "a\nO\nz\n"},
        {"text in front of the opening marker",
         "a\r\nkeep<<<<<<< .mine\r\nL\r\n=======\r\nO\r\n>>>>>>> .r2\r\n", "a\r\nkeep\r\nL\r\n",
         "a\r\nkeep\r\nO\r\n"},
        {"last lines without a line end, as the client writes them",
         "one\n<<<<<<< .mine\nTWO-b||||||| .r3\ntwo=======\nTWO-a>>>>>>> .r4", "one\nTWO-b",
         "one\nTWO-a"},
        {"two conflicts, a lone carriage return inside a line",
         "<<<<<<< .mine\na\rb\n=======\nc\n>>>>>>> .r2\nmid\n<<<<<<< .mine\n=======\nd\n>>>>>>> "
         ".r2\n",
         "a\rb\nmid\n", "c\nmid\nd\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestFolder folder;
        const std::string file = folder.Path() + "/a.c";
        const std::string other = folder.Path() + "/a.c.r2";
        WriteBytes(file, c.text);
        WriteBytes(other, "old other side\n");
        // The file keeps the local side, and the companion file's old content is replaced by the
        // other side.
        ASSERT_TRUE(SplitConflictMarkers(file, other));
        EXPECT_EQ(ReadBytes(file), c.local);
        EXPECT_EQ(ReadBytes(other), c.other);
        // SplitConflictText must agree with the split on disk.
        EXPECT_EQ(SplitConflictText(c.text).local, c.local);
        EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"a.c", "a.c.r2"}));
    }
}

// With no opening marker the file is not rewritten, so its bytes and its read-only mode 0444 stay,
// and no other file is made. A missing input fails and creates nothing.
TEST(SplitConflictMarkers, AFileWithoutMarkersIsLeftAloneAndAMissingOneFails) {
    const TestFolder folder;
    const std::string file = folder.Path() + "/a.c";
    const std::string other = folder.Path() + "/other";
    WriteBytes(file, "======= no opening marker\n>>>>>>> here\n");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_TRUE(SplitConflictMarkers(file, other));
    EXPECT_EQ(ReadBytes(file), "======= no opening marker\n>>>>>>> here\n");
    EXPECT_EQ(ModeOf(file), 0444u);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"a.c"});

    EXPECT_FALSE(SplitConflictMarkers(folder.Path() + "/missing.c", other));
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"a.c"});
}

// Rewritten files keep their permission bits with the owner write bit added. A file at 0444
// becomes 0644 and one at 0400 becomes 0600, while modes that already have the bit stay as they
// are.
TEST(SplitConflictMarkers, RewrittenFilesKeepTheirPermissionBitsAndBecomeWritable) {
    struct Case {
        mode_t file;
        mode_t other;
        mode_t fileAfter;
        mode_t otherAfter;
    };
    const Case cases[] = {
        {0640, 0600, 0640, 0600},
        {0755, 0604, 0755, 0604},
        {0444, 0400, 0644, 0600},  // read-only working files, locked in the repository
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.file << " " << c.other);
        const TestFolder folder;
        const std::string file = folder.Path() + "/a.c";
        const std::string other = folder.Path() + "/a.c.r2";
        WriteBytes(file, "<<<<<<< .mine\nL\n=======\nO\n>>>>>>> .r2\n");
        WriteBytes(other, "O\n");
        ASSERT_EQ(chmod(file.c_str(), c.file), 0);
        ASSERT_EQ(chmod(other.c_str(), c.other), 0);
        ASSERT_TRUE(SplitConflictMarkers(file, other));
        EXPECT_EQ(ReadBytes(file), "L\n");
        EXPECT_EQ(ModeOf(file), c.fileAfter);
        EXPECT_EQ(ModeOf(other), c.otherAfter);
    }
}

// The merged file is rewritten with the diff3 result. The base section is dropped, leaving only
// the ======= separator, and a change made the same way on both sides goes in without markers. The
// markers are labelled with the full merged and theirs paths and take the file's line ends.
TEST(RestoreConflictMarkers, Diff3OutputComesBackWithTwoWayMarkers) {
    struct Case {
        const char* name;
        std::string base;
        std::string merged;
        std::string theirs;
        std::string expected;  // M and T stand for the merged and theirs paths
    };
    const std::vector<Case> cases = {
        {"the base section leaves only the separator", "one\ntwo\nthree\n", "one\nMINE\nthree\n",
         "one\nTHEIRS\nthree\n", "one\n<<<<<<< M\nMINE\n=======\nTHEIRS\n>>>>>>> T\nthree\n"},
        {"the same change on both sides is taken", "one\ntwo\nthree\nfour\nfive\nsix\n",
         "one\nSAME\nthree\nfour\nMINE\nsix\n", "one\nSAME\nthree\nfour\nTHEIRS\nsix\n",
         "one\nSAME\nthree\nfour\n<<<<<<< M\nMINE\n=======\nTHEIRS\n>>>>>>> T\nsix\n"},
        {"markers get the file's carriage returns", WithCrlf("one\ntwo\nthree\n"),
         WithCrlf("one\nMINE\nthree\n"), WithCrlf("one\nTHEIRS\nthree\n"),
         WithCrlf("one\n<<<<<<< M\nMINE\n=======\nTHEIRS\n>>>>>>> T\nthree\n")},
        {"blank lines stay", "one\n\ntwo\n\nthree\n", "one\n\nMINE\n\nthree\n",
         "one\n\nTHEIRS\n\nthree\n",
         "one\n\n<<<<<<< M\nMINE\n=======\nTHEIRS\n>>>>>>> T\n\nthree\n"},
        {"last lines without a line end keep the markers behind them", "one\ntwo", "one\nMINE",
         "one\nTHEIRS", "one\n<<<<<<< M\nMINE=======\nTHEIRS>>>>>>> T\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestFolder folder;
        const std::string base = folder.Path() + "/a b.c.r1";
        const std::string merged = folder.Path() + "/a b.c";
        const std::string theirs = folder.Path() + "/a b.c.r2";
        WriteBytes(base, c.base);
        WriteBytes(merged, c.merged);
        WriteBytes(theirs, c.theirs);
        ASSERT_EQ(chmod(merged.c_str(), 0440), 0);
        ASSERT_TRUE(RestoreConflictMarkers(base, merged, theirs));
        std::string expected = c.expected;
        // "<<<<<<< " is 8 characters, so the M sits at the found position plus 8 and is replaced
        // by the merged path. The T in the closing marker is handled the same way.
        expected.replace(expected.find("<<<<<<< M") + 8, 1, merged);
        expected.replace(expected.find(">>>>>>> T") + 8, 1, theirs);
        const std::string restored = ReadBytes(merged);
        EXPECT_EQ(restored, expected);
        // The merged file was 0440, and the rewrite adds the owner write bit as splitting does.
        EXPECT_EQ(ModeOf(merged), 0640u);
        // Splitting gives the two files back byte for byte.
        const ConflictSides sides = SplitConflictText(restored);
        // Splitting the restored text must give both input files back byte for byte, so restoring
        // and splitting undo each other.
        EXPECT_EQ(sides.local, c.merged);
        EXPECT_EQ(sides.other, c.theirs);
        EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"a b.c", "a b.c.r1", "a b.c.r2"}));
    }
}

// Puts a folder in front of PATH for one test.
class PathInFront {
  public:
    // The previous PATH is kept, if there was one. The new value is folder:old, or folder: when
    // PATH was unset.
    explicit PathInFront(const std::string& folder) {
        if (const char* path = getenv("PATH")) old_ = path;
        setenv("PATH", (folder + ":" + old_.value_or("")).c_str(), 1);
    }
    // PATH is put back exactly as it was, including being unset, so the test's programs folder
    // does not reach later tests.
    ~PathInFront() {
        if (old_) {
            setenv("PATH", old_->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }
    PathInFront(const PathInFront&) = delete;
    PathInFront& operator=(const PathInFront&) = delete;

  private:
    // Empty when PATH was unset before this object was made.
    std::optional<std::string> old_;
};

// Whether diff3 refuses outright or writes part of its output and then exits with 2, the merged
// file keeps its bytes and its read-only mode 0444.
TEST(RestoreConflictMarkers, AFailingDiff3LeavesTheFileUntouched) {
    const TestFolder folder;
    const std::string base = folder.Path() + "/a.c.r1";
    const std::string merged = folder.Path() + "/a.c";
    const std::string theirs = folder.Path() + "/a.c.r2";
    WriteBytes(merged, "one\nMINE\n");
    WriteBytes(theirs, "one\nTHEIRS\n");
    ASSERT_EQ(chmod(merged.c_str(), 0444), 0);

    // diff3 itself refuses: the base is missing.
    EXPECT_FALSE(RestoreConflictMarkers(base, merged, theirs));
    EXPECT_EQ(ReadBytes(merged), "one\nMINE\n");
    EXPECT_EQ(ModeOf(merged), 0444u);

    // A diff3 that wrote part of its output before it failed.
    WriteBytes(base, "one\ntwo\n");
    const std::string programs = folder.Path() + "/programs";
    ASSERT_EQ(mkdir(programs.c_str(), 0700), 0);
    // The script prints the start of a conflict and exits with 2.
    WriteBytes(programs + "/diff3", "#!/bin/sh\nprintf 'one\\n<<<<<<< cut short\\n'\nexit 2\n");
    ASSERT_EQ(chmod((programs + "/diff3").c_str(), 0700), 0);
    // PATH stays changed until the test ends, so RestoreConflictMarkers finds this script as
    // diff3.
    const PathInFront path(programs);
    EXPECT_FALSE(RestoreConflictMarkers(base, merged, theirs));
    EXPECT_EQ(ReadBytes(merged), "one\nMINE\n");
    EXPECT_EQ(ModeOf(merged), 0444u);
}

}  // namespace
}  // namespace harbrook::tools
