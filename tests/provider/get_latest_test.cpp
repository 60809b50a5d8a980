// SccGetLatest: which files an update takes and to which revision, files
// missing on disk, and the advanced options' actions.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "get_fixture.h"
#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "platform/test_files.h"
#include "switch_merge_fixture.h"

namespace harbrook::provider::testing {
namespace {

using platform::testing::ReadBytes;

using GetLatest = GetTest;
using GetLatestLines = SwitchMergeTest;

TEST_F(GetLatest, OnlyOutOfDateFilesAreUpdated) {
    CommitFromOther("a.txt", "a newer\n");
    ASSERT_EQ(RevisionOf(InWc("a.txt")), "1");

    // Alone, an up-to-date file needs no update at all.
    ASSERT_TRUE(Get({InWc("b.txt")}));
    EXPECT_EQ(GettingLines(), 0U);
    EXPECT_EQ(RevisionOf(InWc("b.txt")), "1");

    ASSERT_TRUE(Get({InWc("a.txt"), InWc("b.txt")}));
    EXPECT_EQ(Written("Getting files in: " + WorkingCopy()), 1U);
    EXPECT_EQ(RevisionOf(InWc("a.txt")), "2");
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a newer\n");
    EXPECT_EQ(RevisionOf(InWc("b.txt")), "1");
}

TEST_F(GetLatest, FilesMissingOnDiskAreBroughtBack) {
    // f.txt exists only in the repository; a.txt was deleted from disk and
    // is not out of date.
    WriteFile(InOther("f.txt"), "f line\n");
    Alice({"add", "-q", InOther("f.txt")});
    Alice({"commit", "-q", "-m", "f", OtherCopy()});
    ASSERT_EQ(unlink(InWc("a.txt").c_str()), 0);

    ASSERT_TRUE(Get({InWc("a.txt"), InWc("f.txt")})) << LastErrorText();
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a line\n");
    EXPECT_EQ(ReadBytes(InWc("f.txt")), "f line\n");
    EXPECT_EQ(SvnStatusOf(InWc("a.txt")), "");
    EXPECT_EQ(SvnStatusOf(InWc("f.txt")), "");
}

TEST_F(GetLatest, AdvancedOptionsUpdateEveryFileToTheirRevision) {
    for (int i = 2; i <= 6; ++i) {
        CommitFromOther("a.txt", "a " + std::to_string(i) + "\n");
    }
    Alice({"update", "-q", WorkingCopy()});
    ASSERT_EQ(RevisionOf(InWc("a.txt")), "6");

    AdvancedGetOptions options;
    options.filled = true;
    options.action = 0;
    options.revision = "5";
    ASSERT_TRUE(Get({InWc("a.txt"), InWc("b.txt")}, &options)) << LastErrorText();
    EXPECT_EQ(RevisionOf(InWc("a.txt")), "5");
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a 5\n");
    // b.txt did not change after r1, yet it is taken all the same.
    EXPECT_EQ(RevisionOf(InWc("b.txt")), "5");
}

// The IDE asks for tag, switch and merge through the advanced options'
// record: its paths are below the record's root URL.
TEST_F(GetLatestLines, LineActionsOfTheAdvancedOptionsAreCarriedOut) {
    AdvancedGetOptions options;
    options.filled = true;
    options.rootUrl = RepoUrl("");
    options.rootUrl.pop_back();
    options.unifiedRootModule = "/Project";
    options.mainModule = "/Project";

    options.action = 2;
    options.createTag = true;
    options.name = "T1";
    options.source = "/Project";
    options.destination = "/T1";
    options.logMessage = "tag T1";
    ASSERT_TRUE(Get({InWc("a.txt")}, &options)) << LastErrorText();
    EXPECT_NE(Alice({"ls", RepoUrl("")}).find("T1/\n"), std::string::npos);
    EXPECT_NE(Alice({"propget", "subclipse:tags", ProjectUrl()}).find(",T1,/T1,tag"),
              std::string::npos);

    options.action = 3;
    options.switchPath = "/Branch";
    options.switchFolders = false;
    ASSERT_TRUE(Get({InWc("a.txt")}, &options)) << LastErrorText();
    EXPECT_EQ(UrlOf(InWc("a.txt")), BranchUrl() + "/a.txt");
    EXPECT_EQ(UrlOf(InWc("c.txt")), ProjectUrl() + "/c.txt");

    options.action = 4;
    options.startPath = "/Branch";
    options.startRevision = "2";
    options.endPath = "/Branch";
    options.endRevision = "3";
    options.mergeFolders = false;
    ASSERT_TRUE(Get({InWc("c.txt")}, &options)) << LastErrorText();
    EXPECT_EQ(ReadBytes(InWc("c.txt")), "c branch\n");
    EXPECT_EQ(Trimmed(Svn({"propget", "svn:mergeinfo", InWc("c.txt")})), "/Branch/c.txt:3");
    EXPECT_EQ(UrlOf(InWc("c.txt")), ProjectUrl() + "/c.txt");
}

// A folder of the project that is an external pinned to a revision, under
// each way of writing the pin.
TEST_F(GetLatest, ExternalsPinTheRevisionWhenAskedTo) {
    // Lib/lib.txt: "one" at r2, "two" at r3.
    const std::string lib = Folder() + "/lib-import";
    ASSERT_TRUE(infra::PathParts(lib).CreateFolders());
    WriteFile(lib + "/lib.txt", "one\n");
    Alice({"import", "-q", "-m", "The library", lib, Server().Url("repo/Lib")});
    Alice({"checkout", "-q", Server().Url("repo/Lib"), Folder() + "/lib-wc"});
    WriteFile(Folder() + "/lib-wc/lib.txt", "two\n");
    Alice({"commit", "-q", "-m", "two", Folder() + "/lib-wc"});
    const std::string url = Server().Url("repo/Lib");
    const std::string file = InWc("lib/lib.txt");
    // The unpinned get goes to the project's HEAD, beyond r3: the revision
    // of lib.txt's last change tells the three states apart.
    const auto changedIn = [](const std::string& path) {
        return Trimmed(Svn({"info", "--show-item", "last-changed-revision", path}));
    };

    struct Case {
        std::string definition;
        const char* checkExtRev;
        const char* startRevision;  // of lib.txt before the get
        const char* expected;       // after it
    };
    const std::vector<Case> cases = {
        {"lib -r 2 " + url, "1", "3", "2"},
        {"lib -r2 " + url, "1", "3", "2"},
        {"-r 2 " + url + " lib", "1", "3", "2"},
        // Without the setting the pin is not looked for: lib.txt is not out
        // of date and stays.
        {"lib -r 2 " + url, "0", "3", "3"},
        // Unpinned: the out-of-date filter and the project's revision.
        {"lib " + url, "1", "2", "3"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.definition + " with " + test.checkExtRev);
        // From a file: a definition may start with "-r".
        WriteFile(Folder() + "/definition", test.definition + "\n");
        Alice({"propset", "-q", "svn:externals", "-F", Folder() + "/definition", WorkingCopy()});
        Alice({"commit", "-q", "-m", "externals", "--depth", "empty", WorkingCopy()});
        Alice({"update", "-q", WorkingCopy()});
        Alice({"update", "-q", "-r", test.startRevision, file});
        ASSERT_EQ(changedIn(file), test.startRevision);
        Set(infra::settings::kCheckExtRev, test.checkExtRev);
        EndBurst();
        // The client keeps what the repository said while questions come
        // less than a second apart: this row is a burst of its own.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));

        ASSERT_TRUE(Get({file})) << LastErrorText();
        EXPECT_EQ(changedIn(file), test.expected);
        EXPECT_EQ(ReadBytes(file), std::string(test.expected) == "2" ? "one\n" : "two\n");
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
