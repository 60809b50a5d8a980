// Whether two files differ beyond white space, by GNU diff's exit code.

#include "tools/gnu_diff.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/files.h"
#include "platform/test_files.h"

namespace harbrook::tools {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TestFolder;
using platform::testing::WriteBytes;

// Checks FilesDiffer, which runs GNU diff and uses its exit code to set `equal`. Differences in
// blanks, blank lines and carriage returns count as equal. A changed line counts as a difference,
// and so does an empty file against text. The call returns false with an error message when diff
// cannot compare the files. Both files become writable.
TEST(FilesDiffer, OnlyMoreThanWhiteSpaceAndBlankLinesIsADifference) {
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        bool equal;
    };
    const Case cases[] = {
        {"the same", "a\nb\n", "a\nb\n", true},
        {"more blanks", "a  b\n", "a b\n", true},
        {"blanks anywhere", "a b\n", "ab\n", true},
        {"blank lines", "a\n\n\nb\n", "a\nb\n", true},
        {"carriage returns", "a\r\nb\r\n", "a\nb\n", true},
        {"a changed line", "a\nb\n", "a\nc\n", false},
        {"an empty file and text", "", "a\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestFolder folder;
        const std::string first = folder.Path() + "/first file.c";
        // One name holds a blank and the other starts with a dash, so each must reach diff as a
        // single file argument and never as an option.
        const std::string second = folder.Path() + "/-second.c";
        WriteBytes(first, c.first);
        WriteBytes(second, c.second);
        // equal starts as the opposite of the expected answer, which proves the call writes it.
        bool equal = !c.equal;
        std::string error;
        ASSERT_TRUE(FilesDiffer(first, second, equal, error)) << error;
        EXPECT_EQ(equal, c.equal);
    }
}

TEST(FilesDiffer, BothFilesBecomeWritable) {
    const TestFolder folder;
    const std::string first = folder.Path() + "/a.c";
    const std::string second = folder.Path() + "/a.c.r2";
    WriteBytes(first, "a\n");
    WriteBytes(second, "b\n");
    // Both files are made read-only first, so the checks below show that the call clears that.
    ASSERT_TRUE(platform::SetReadOnly(first, true));
    ASSERT_TRUE(platform::SetReadOnly(second, true));
    bool equal = true;
    std::string error;
    ASSERT_TRUE(FilesDiffer(first, second, equal, error)) << error;
    EXPECT_FALSE(equal);
    EXPECT_EQ(platform::IsReadOnly(first), false);
    EXPECT_EQ(platform::IsReadOnly(second), false);
}

TEST(FilesDiffer, AFailingDiffIsNoAnswer) {
    const TestFolder folder;
    const std::string first = folder.Path() + "/a.c";
    WriteBytes(first, "a\n");
    // For both starting values, a failed comparison leaves equal as it was, and the error text
    // names the missing file.
    for (const bool start : {true, false}) {
        bool equal = start;
        std::string error;
        EXPECT_FALSE(FilesDiffer(first, folder.Path() + "/missing.c", equal, error));
        EXPECT_EQ(equal, start);
        EXPECT_NE(error.find("missing.c"), std::string::npos) << error;
    }
    // The file that does exist is not changed by the failed run.
    EXPECT_EQ(ReadBytes(first), "a\n");
}

}  // namespace
}  // namespace harbrook::tools
