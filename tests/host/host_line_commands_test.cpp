// Switch, merge and the advanced get options from the host: the files move
// between a trunk and its branch, with the svn command line as the witness.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host_process.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// /proj/trunk (a.txt, sub/b.txt) with its binding stored, checked out as the
// project; /proj/branches/b1 copied from it and a.txt changed there.
class HostLineCommands : public ::testing::Test {
  protected:
    // Builds the repository layout and the binding before every test; a failed ASSERT here stops
    // the test before its body runs.
    void SetUp() override {
        ASSERT_EQ(SvnAdmin(box.Root(), {"create", box.Path("repo")}), "");
        // --parents also creates /proj, which does not exist yet.
        ASSERT_EQ(
            Svn(box.Root(), {"mkdir", "-q", "--parents", "-m", "layout", Root() + "/proj/trunk",
                             Root() + "/proj/tags", Root() + "/proj/branches"}),
            "");
        ASSERT_EQ(Svn(box.Root(), {"checkout", "-q", Root() + "/proj/trunk", Local()}), "");
        platform::testing::WriteBytes(Local() + "/a.txt", "trunk\n");
        ASSERT_EQ(Svn(Local(), {"mkdir", "-q", "sub"}), "");
        platform::testing::WriteBytes(Local() + "/sub/b.txt", "b\n");
        ASSERT_EQ(Svn(Local(), {"add", "-q", "a.txt", "sub/b.txt"}), "");
        // The binding properties go on the root of the trunk checkout and are committed with the
        // files.
        for (const auto& [name, value] : {std::pair{"harbrook:module", "/proj/trunk"},
                                          {"harbrook:tags", "/proj/tags"},
                                          {"harbrook:branches", "/proj/branches"}}) {
            ASSERT_EQ(Svn(Local(), {"propset", "-q", name, value, "."}), "");
        }
        ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "files and binding"}), "");
        // The branch is copied after that commit, so it carries the files and the binding.
        ASSERT_EQ(Svn(box.Root(), {"copy", "-q", "-m", "branch", Root() + "/proj/trunk",
                                   Root() + "/proj/branches/b1"}),
                  "");
        ASSERT_EQ(Svn(box.Root(), {"checkout", "-q", Root() + "/proj/branches/b1", box.Path("b1")}),
                  "");
        // The branch's a.txt is changed and committed, so merging or switching visibly changes the
        // trunk copy.
        platform::testing::WriteBytes(box.Path("b1") + "/a.txt", "branch\n");
        ASSERT_EQ(Svn(box.Path("b1"), {"commit", "-q", "-m", "on the branch"}), "");
        // Brings the trunk copy up to the repository's latest revision after the branch commits.
        ASSERT_EQ(Svn(Local(), {"update", "-q"}), "");
        // Writes the project file that the host is started with (box.Run passes it first).
        box.WriteProject(Local(), "trunk", Root() + "/proj|user:|rev:HEAD");
    }
    std::string Root() const { return box.Url("repo"); }
    std::string Local() const { return box.Path("wc"); }
    // svn info output keeps its trailing newline, so the expected URLs below end in "\n".
    std::string UrlOf(const std::string& path) const {
        return Svn(box.Root(), {"info", "--show-item", "url", path});
    }

    // Built before SetUp runs, so the temporary folder and its paths exist for the whole test.
    HostSandbox box;
};

TEST_F(HostLineCommands, MergeDryRunThenMergeThenSwitchTheProject) {
    // A dry run reports on standard error with the "(Dry Run)" marker and leaves the files and svn
    // status untouched.
    const HostRun dry = box.Run({"merge", "--dry-run", "/proj/trunk", "/proj/branches/b1"});
    ASSERT_EQ(dry.exitCode, 0) << dry.out << dry.err;
    EXPECT_THAT(dry.err, HasSubstr("Merging files in: " + Local() + " (Dry Run)"));
    EXPECT_EQ(Svn(Local(), {"status"}), "");
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/a.txt"), "trunk\n");

    // The branch is given as a full URL with a peg revision, while the trunk is given as a
    // repository path; both forms are accepted.
    const HostRun merged = box.Run({"merge", "/proj/trunk", Root() + "/proj/branches/b1@HEAD"});
    ASSERT_EQ(merged.exitCode, 0) << merged.out << merged.err;
    EXPECT_THAT(merged.err, Not(HasSubstr("(Dry Run)")));
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/a.txt"), "branch\n");
    EXPECT_THAT(Svn(Local(), {"status"}), HasSubstr("M       a.txt"));
    // Revert so the switch that follows starts from a clean copy.
    ASSERT_EQ(Svn(Local(), {"revert", "-q", "-R", "."}), "");

    // The project's folder is switched whole; its sub-folder goes with it.
    const HostRun switched = box.Run({"switch", "/proj/branches/b1"});
    // The sub-folder is reported as skipped, yet its file's URL moves to the branch as well.
    ASSERT_EQ(switched.exitCode, 0) << switched.out << switched.err;
    EXPECT_THAT(switched.err, HasSubstr("Switching files in: " + Local()));
    EXPECT_THAT(switched.err, HasSubstr("Skipping path: " + Local() + "/sub"));
    EXPECT_EQ(UrlOf(Local() + "/a.txt"), Root() + "/proj/branches/b1/a.txt\n");
    EXPECT_EQ(UrlOf(Local() + "/sub/b.txt"), Root() + "/proj/branches/b1/sub/b.txt\n");
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/a.txt"), "branch\n");

    // Back, one file alone, at the revision before the branch.
    const HostRun back =
        box.Run({"switch", "--files", "-r", "2", Root() + "/proj/trunk", Local() + "/a.txt"});
    // --files with -r 2 switches only the named file, back to trunk as it was at revision 2.
    ASSERT_EQ(back.exitCode, 0) << back.out << back.err;
    EXPECT_THAT(back.err, HasSubstr("switching a.txt"));
    EXPECT_EQ(UrlOf(Local() + "/a.txt"), Root() + "/proj/trunk/a.txt\n");
    // The sub-folder stays on the branch.
    EXPECT_EQ(UrlOf(Local() + "/sub/b.txt"), Root() + "/proj/branches/b1/sub/b.txt\n");
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/a.txt"), "trunk\n");

    // merge needs two operands and switch needs one; anything less is a usage error.
    EXPECT_EQ(box.Run({"merge", "/proj/trunk"}).exitCode, 2);
    EXPECT_EQ(box.Run({"switch"}).exitCode, 2);
}

TEST_F(HostLineCommands, AdvancedOptionsThenGetTagsAndInAnotherRunSwitches) {
    // A second section answers a further dialog with OK; the first creates the tag named rel1.
    platform::testing::WriteBytes(box.Path("tag.script"),
                                  "dialog 1034\n  click 1188\n  click 1259\n  type 1260 rel1\n"
                                  "  ok\nend\n"
                                  "dialog 1036 repeat\n  ok\nend\n");
    const HostRun tagged = box.Run({"--ui-script", box.Path("tag.script"), "get", "--options"});
    ASSERT_EQ(tagged.exitCode, 0) << tagged.out << tagged.err;
    // The tag is created as a folder under /proj/tags.
    EXPECT_EQ(Svn(box.Root(), {"ls", Root() + "/proj/tags"}), "rel1/\n");
    // The tag is also recorded in a property on trunk, as a comma-separated entry with its name,
    // path and kind.
    EXPECT_THAT(Svn(box.Root(), {"propget", "subclipse:tags", Root() + "/proj/trunk"}),
                HasSubstr(",rel1,/proj/tags/rel1,tag"));

    platform::testing::WriteBytes(box.Path("switch.script"),
                                  "dialog 1034\n  click 1152\n  click 1274\n"
                                  "  type 1276 /proj/branches/b1\n  ok\nend\n");
    // A separate run with a different script switches through the same dialog.
    const HostRun switched =
        box.Run({"--ui-script", box.Path("switch.script"), "get", "--options"});
    ASSERT_EQ(switched.exitCode, 0) << switched.out << switched.err;
    EXPECT_EQ(UrlOf(Local() + "/a.txt"), Root() + "/proj/branches/b1/a.txt\n");
    EXPECT_EQ(platform::testing::ReadBytes(Local() + "/a.txt"), "branch\n");

    // Cancel gets nothing.
    platform::testing::WriteBytes(box.Path("cancel.script"), "dialog 1034\n  cancel\nend\n");
    const HostRun cancelled =
        box.Run({"--ui-script", box.Path("cancel.script"), "get", "--options"});
    // Cancel still exits 0, says "cancelled" on standard error, and leaves the copy on the branch
    // from the previous run.
    EXPECT_EQ(cancelled.exitCode, 0) << cancelled.err;
    EXPECT_THAT(cancelled.err, HasSubstr("cancelled"));
    EXPECT_EQ(UrlOf(Local() + "/a.txt"), Root() + "/proj/branches/b1/a.txt\n");
}

}  // namespace
}  // namespace harbrook::host::testing
