// SwitchFiles: each folder of the request goes to the same place in the
// target line, the files alone or the folder's whole tree, with `svn info`
// as the witness of where the working files point afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "platform/test_files.h"
#include "provider/last_error.h"
#include "switch_merge_fixture.h"

namespace harbrook::provider::testing {
namespace {

using platform::testing::ReadBytes;
using SwitchFiles = SwitchMergeTest;

TEST_F(SwitchFiles, PerFileSwitchTakesEachFileOnceInItsFolder) {
    // The caller may spell the common tree with escapes the working copy's
    // URLs do not have ("%65" is "e").
    std::string commonTree = ProjectUrl();
    commonTree.replace(commonTree.rfind("Project"), 7, "Proj%65ct");

    ASSERT_TRUE(
        Switch({InWc("a.txt"), InWc("b.txt"), InWc("a.txt")}, BranchUrl(), false, commonTree))
        << LastErrorText();

    EXPECT_EQ(Lines("Switching files in: "),
              std::vector<std::string>{"Switching files in: " + WorkingCopy()});
    EXPECT_EQ(Lines("switching "),
              (std::vector<std::string>{"switching a.txt", "switching b.txt"}));
    for (const char* name : {"a.txt", "b.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(UrlOf(InWc(name)), BranchUrl() + "/" + name);
        EXPECT_EQ(SvnStatusOf(InWc(name)).substr(4, 1), "S");
    }
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a branch\n");
    EXPECT_EQ(UrlOf(InWc("c.txt")), ProjectUrl() + "/c.txt");
    EXPECT_EQ(UrlOf(WorkingCopy()), ProjectUrl());
}

TEST_F(SwitchFiles, FolderModeSwitchesTheTreeAndSkipsFoldersInsideIt) {
    ASSERT_TRUE(Switch({InWc("sub/x.txt"), InWc("a.txt")}, BranchUrl(), true)) << LastErrorText();

    const std::vector<std::string> texts = TextOutTexts();
    const std::string switching = "Switching files in: " + WorkingCopy();
    const std::string skipping = "Skipping path: " + InWc("sub");
    EXPECT_EQ(Lines("Switching files in: "), std::vector<std::string>{switching});
    EXPECT_EQ(Lines("Skipping path: "), std::vector<std::string>{skipping});
    EXPECT_LT(std::find(texts.begin(), texts.end(), switching),
              std::find(texts.begin(), texts.end(), skipping));
    EXPECT_TRUE(Lines("switching ").empty());

    // The whole tree moved, the folder below with it.
    EXPECT_EQ(UrlOf(WorkingCopy()), BranchUrl());
    EXPECT_EQ(UrlOf(InWc("sub")), BranchUrl() + "/sub");
    EXPECT_EQ(ReadBytes(InWc("sub/x.txt")), "x branch\n");
    EXPECT_EQ(ReadBytes(InWc("sub/y.txt")), "y line\n");
    EXPECT_EQ(Svn({"status", WorkingCopy()}), "");
}

// A folder of another line whose name begins like the common tree's
// ("Project2" after "Project") is outside it; its module root may place it.
TEST_F(SwitchFiles, FolderOutsideTheCommonTreeIsPlacedBelowItsModuleRoot) {
    struct Case {
        const char* line;
        bool moduleRoot;
    };
    for (const Case& test : {Case{"Project2", false}, Case{"Project3", true}}) {
        SCOPED_TRACE(test.line);
        const std::string lineUrl = RepoUrl(test.line);
        Alice({"copy", "-q", "-m", "line", ProjectUrl(), lineUrl});
        if (test.moduleRoot) {
            SetRemoteProperty(test.line, "harbrook:module", std::string("/") + test.line);
        }
        Alice({"switch", "-q", lineUrl + "/sub", InWc("sub")});
        Alice({"switch", "-q", ProjectUrl() + "/a.txt", InWc("a.txt")});
        TextOut().clear();

        ASSERT_TRUE(Switch({InWc("sub/x.txt"), InWc("a.txt")}, BranchUrl(), false))
            << LastErrorText();

        const std::vector<std::string> notices =
            Lines("Folder URL outside of common tree, trying to use module root ");
        const std::vector<std::string> warnings =
            Lines("WARNING: Folder URL outside of common tree, skipping");
        if (test.moduleRoot) {
            EXPECT_EQ(notices, std::vector<std::string>{
                                   "Folder URL outside of common tree, trying to use module root " +
                                   lineUrl});
            EXPECT_TRUE(warnings.empty());
            EXPECT_EQ(UrlOf(InWc("sub/x.txt")), BranchUrl() + "/sub/x.txt");
        } else {
            EXPECT_TRUE(notices.empty());
            EXPECT_EQ(warnings.size(), 1U);
            EXPECT_EQ(UrlOf(InWc("sub/x.txt")), lineUrl + "/sub/x.txt");
        }
        // The other folder is switched either way.
        EXPECT_EQ(UrlOf(InWc("a.txt")), BranchUrl() + "/a.txt");
    }
}

TEST_F(SwitchFiles, WorkingCopyOnABranchMapsBelowTheBranchRoot) {
    // The copy takes the module property along.
    SetRemoteProperty("Project", "harbrook:module", "/Project");
    const std::string line = RepoUrl("Feature");
    Alice({"copy", "-q", "-m", "feature", ProjectUrl(), line});
    Alice({"switch", "-q", line, WorkingCopy()});

    ASSERT_TRUE(Switch({InWc("a.txt"), InWc("sub/x.txt")}, BranchUrl(), false)) << LastErrorText();

    const std::string notice =
        "Folder URL outside of common tree, trying to use module root " + line;
    EXPECT_EQ(Lines("Folder URL outside of common tree"),
              (std::vector<std::string>{notice, notice}));
    EXPECT_EQ(UrlOf(InWc("a.txt")), BranchUrl() + "/a.txt");
    EXPECT_EQ(UrlOf(InWc("sub/x.txt")), BranchUrl() + "/sub/x.txt");
    EXPECT_EQ(ReadBytes(InWc("sub/x.txt")), "x branch\n");
}

TEST_F(SwitchFiles, ClientErrorStopsTheOperationWithTheClientsWords) {
    Alice({"mkdir", "-q", "-m", "unrelated", RepoUrl("Unrelated")});

    ASSERT_FALSE(Switch({InWc("a.txt")}, RepoUrl("Unrelated"), true));
    EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x")) << LastErrorText();
    EXPECT_NE(LastErrorText().find("common ancestry"), std::string::npos) << LastErrorText();
    EXPECT_EQ(UrlOf(WorkingCopy()), ProjectUrl());

    // Per file, the first failing file ends it: the next is not tried.
    TextOut().clear();
    ASSERT_FALSE(Switch({InWc("a.txt"), InWc("b.txt")}, RepoUrl("Unrelated"), false));
    EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x")) << LastErrorText();
    EXPECT_EQ(Lines("switching "), std::vector<std::string>{"switching a.txt"});
    EXPECT_EQ(UrlOf(InWc("b.txt")), ProjectUrl() + "/b.txt");
}

TEST_F(SwitchFiles, FolderThatIsNoWorkingCopyIsSkippedWithItsReason) {
    const std::string loose = Folder() + "/loose";
    WriteFile(loose + "/f.txt", "f\n");

    ASSERT_TRUE(Switch({loose + "/f.txt", InWc("a.txt")}, BranchUrl(), false)) << LastErrorText();

    const std::vector<std::string> warnings = Lines("WARNING: skipping folder ");
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0],
              "WARNING: skipping folder " + loose + " (Path is not controlled: " + loose + ")");
    EXPECT_EQ(UrlOf(InWc("a.txt")), BranchUrl() + "/a.txt");
}

// A status question in the same burst after a folder-mode switch sees the
// new state of the folders below the switched one, not what was cached.
TEST_F(SwitchFiles, FolderModeForgetsTheCachedStatusOfTheTreeBelow) {
    const Operation burst(Provider());
    int32_t status = -1;
    ASSERT_TRUE(Provider().GetFileStatus(InWc("sub/y.txt"), status));
    ASSERT_EQ(status & SCC_STATUS_CONTROLLED, 0);

    ASSERT_TRUE(Switch({InWc("a.txt")}, BranchUrl(), true)) << LastErrorText();
    ASSERT_EQ(UrlOf(InWc("sub/y.txt")), BranchUrl() + "/sub/y.txt");

    ASSERT_TRUE(Provider().GetFileStatus(InWc("sub/y.txt"), status));
    EXPECT_NE(status & SCC_STATUS_CONTROLLED, 0);
}

}  // namespace
}  // namespace harbrook::provider::testing
