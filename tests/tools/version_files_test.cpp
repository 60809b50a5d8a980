// Version files: a fresh folder per set, "<label>_<name>" inside it, and the
// file's own name read back from such a path.

#include "tools/version_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrook::tools {
namespace {

TEST(VersionFiles, EachSetGetsANewEmptyFolderAndLabelledNames) {
    const std::optional<infra::PathParts> one = MakeVersionFolder();
    const std::optional<infra::PathParts> two = MakeVersionFolder();
    ASSERT_TRUE(one && two);
    EXPECT_NE(one->Full(), two->Full());
    EXPECT_TRUE(one->Exists() && one->IsFolder());

    const infra::PathParts file = VersionFilePath(*one, "HEAD", "main.c");
    EXPECT_EQ(file.Folder(), one->Full());
    EXPECT_EQ(file.Name(), "HEAD_main.c");
    EXPECT_EQ(VersionFileName("1234", "a b.c"), "1234_a b.c");
    EXPECT_TRUE(one->Delete());
    EXPECT_TRUE(two->Delete());
}

TEST(VersionFiles, TheOwnFileNameDropsTheVersionLabel) {
    struct Case {
        std::string path;
        std::string label;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/wc/src/main.c", "LOCAL", "main.c"},
        {"/wc/src/main.c", "", "main.c"},
        {"/tmp/v/HEAD_main.c", "HEAD", "main.c"},
        {"/tmp/v/LOCALBASE_main.c", "LOCALBASE", "main.c"},
        {"/tmp/v/1234_a_b.c", "1234", "a_b.c"},
        {"HEAD_main.c", "HEAD", "main.c"},     // no folder
        {"/tmp/v/HEAD_", "HEAD", ""},          // nothing behind the label
        {"/tmp/v/a.c", "LOCALBASE", ""},       // shorter than the label
        {"/tmp/v/local_a.c", "local", "a.c"},  // only "LOCAL" names the working file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + c.label);
        EXPECT_EQ(OwnFileName(c.path, c.label), c.expected);
    }
    // What a version file is named comes back through the rule.
    for (const std::string label : {"HEAD", "LOCALBASE", "7"}) {
        EXPECT_EQ(
            OwnFileName(VersionFilePath(infra::PathParts("/tmp/v"), label, "x y.c").Full(), label),
            "x y.c");
    }
}

}  // namespace
}  // namespace harbrook::tools
