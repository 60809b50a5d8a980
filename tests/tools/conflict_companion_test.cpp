// The conflict rule of tanglefix: only the names Subversion gives a text
// conflict's files, beside the merged file, make a comparison a conflict.

#include "tools/tanglefix/conflict_companion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/test_files.h"

namespace harbrook::tanglefix {
namespace {

namespace fs = std::filesystem;

// Checks IsConflictCompanionName, which decides from names alone whether a file is one Subversion
// wrote for a text conflict in the merged file. The other name must start with the whole merged
// name and then carry a suffix: .rN, .mine, .working, .merge-left.rN or .merge-right.rN. A number
// such as .2 may come between the two, and the merged file's own extension may be repeated at the
// end. IsConflictCompanion adds the rule that both files lie in the same folder.
TEST(ConflictCompanion, NamesSubversionGivesAConflictsFiles) {
    struct Case {
        const char* merged;
        const char* other;
        bool companion;
    };
    // N must be digits after a lower-case r. An unknown middle part (.x), a different trailing
    // extension (.h), a .prej file or a merge-right without a revision all fail. The order of the
    // two names matters.
    const std::vector<Case> cases = {
        {"main.c", "main.c.r12", true},
        {"main.c", "main.c.mine", true},
        {"main.c", "main.c.working", true},
        {"main.c", "main.c.merge-left.r3", true},
        {"main.c", "main.c.merge-right.r40", true},
        {"main.c", "main.c.2.r12", true},  // the plain names were taken
        {"main.c", "main.c.r12.c", true},  // extensions kept
        {"main.c", "main.c.2.mine.c", true},
        {"Makefile", "Makefile.r7", true},
        {"my file.c", "my file.c.r7", true},
        {"main.c", "main.c", false},
        {"main.c", "other.c.r12", false},
        {"main.c", "main.c.r", false},
        {"main.c", "main.c.rx", false},
        {"main.c", "main.c.r12x", false},
        {"main.c", "main.c.R12", false},
        {"main.c", "main.cr12", false},
        {"main.c", "main.c.orig", false},
        {"main.c", "main.c.mine.bak", false},
        {"main.c", "main.c.r12.h", false},  // not the merged file's extension
        {"main.c", "main.c.x.r12", false},
        {"main.c", "main.c.merge-right", false},
        {"main.c", "main.c.merge-middle.r3", false},
        {"main.c", "main.c.prej", false},  // property conflicts are not compared
        {"main.c.r12", "main.c", false},   // the merged file comes first
        {"main", "main.c", false},
        {"", ".r12", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.merged) + " / " + c.other);
        EXPECT_EQ(IsConflictCompanionName(c.merged, c.other), c.companion);
    }
}

// sub/.. counts as the merged file's own folder, so folders are compared after the path is
// resolved, not as text. The same name in a subfolder or in another folder does not count.
TEST(ConflictCompanion, TheOtherFileLiesInTheMergedFilesFolder) {
    const platform::testing::TestFolder folder;
    const fs::path root = folder.Path();
    fs::create_directories(root / "wc" / "sub");
    for (const fs::path& file :
         {root / "wc" / "a.c", root / "wc" / "a.c.r3", root / "wc" / "sub" / "a.c.r3"}) {
        platform::testing::WriteBytes(file, "x\n");
    }
    const fs::path merged = root / "wc" / "a.c";
    EXPECT_TRUE(IsConflictCompanion(merged, root / "wc" / "a.c.r3"));
    EXPECT_TRUE(IsConflictCompanion(merged, root / "wc" / "sub" / ".." / "a.c.r3"));
    EXPECT_FALSE(IsConflictCompanion(merged, root / "wc" / "sub" / "a.c.r3"));
    EXPECT_FALSE(IsConflictCompanion(merged, root / "elsewhere" / "a.c.r3"));
}

}  // namespace
}  // namespace harbrook::tanglefix
