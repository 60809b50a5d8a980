// CorrectPathCase: the folders between the project's folder and a requested
// folder become working-copy folders level by level (made in the repository
// when the caller allows it), a failure is remembered for the burst, and an
// interactive caller may be helped by an svn:externals definition above.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "folders_fixture.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

class PathCase : public FolderTest {
  protected:
    void SetUp() override {
        FolderTest::SetUp();
        // Without its sub-folder, which the tests bring in.
        Svn({"checkout", "-q", "--depth", "files", FileUrl("Project"), WorkingCopy()});
        OpenProject(WorkingCopy(), FileUrl("Project"));
    }

    std::string WorkingCopy() const { return Folder() + "/wc"; }
    std::string InWc(const std::string& below) const { return WorkingCopy() + "/" + below; }
};

TEST_F(PathCase, MissingLevelsAreMadeOuterFirstOnlyWhenAllowed) {
    const std::string target = InWc("new1/new2");
    ASSERT_TRUE(MakeFolders(target));
    WriteFile(target + "/file.txt", "kept\n");
    const int before = HeadRevision();
    const Operation operation(Provider());

    EXPECT_FALSE(Provider().CorrectPathCase(target, false, false));
    EXPECT_EQ(HeadRevision(), before);
    EXPECT_EQ(Info(InWc("new1"), "url"), "");

    ASSERT_TRUE(Provider().CorrectPathCase(target, true, false)) << LastErrorText();
    ASSERT_EQ(HeadRevision(), before + 2);
    EXPECT_EQ(AddedPaths(before + 1, before + 2),
              (std::vector<std::vector<std::string>>{{"/Project/new1"}, {"/Project/new1/new2"}}));
    EXPECT_EQ(Info(InWc("new1"), "url"), FileUrl("Project/new1"));
    EXPECT_EQ(Info(target, "url"), FileUrl("Project/new1/new2"));
    // Both joined the project's working copy; the file stayed, unversioned.
    const auto status = Status(WorkingCopy());
    EXPECT_EQ(status.at("new1/new2/file.txt"), '?');
    EXPECT_EQ(status.count("new1"), 0u);
    EXPECT_EQ(LinesStartingWith("Creating module : "), 2u);
}

TEST_F(PathCase, ALevelTheRepositoryHasIsJoinedInItsSpelling) {
    // The IDE spells the folder differently from the repository.
    const std::string target = InWc("SUB");
    ASSERT_TRUE(MakeFolders(target));
    WriteFile(target + "/inner.txt", "inner\n");
    const int before = HeadRevision();
    const Operation operation(Provider());

    ASSERT_TRUE(Provider().CorrectPathCase(target, true, false)) << LastErrorText();
    EXPECT_EQ(HeadRevision(), before);
    EXPECT_FALSE(Exists(target));
    EXPECT_EQ(Info(InWc("sub"), "url"), FileUrl("Project/sub"));
    EXPECT_EQ(Status(WorkingCopy(), true).at("sub/inner.txt"), ' ');
}

TEST_F(PathCase, ARememberedFailureIsAnsweredWithoutAWalkUnlessTheCallerMayDoMore) {
    const std::string target = InWc("later");
    ASSERT_TRUE(MakeFolders(target));
    const Operation operation(Provider());
    ASSERT_FALSE(Provider().CorrectPathCase(target, false, false));
    const size_t asked = LinesStartingWith("Checking connection to SVNURL :");
    ASSERT_GT(asked, 0u);

    // The repository gets the folder behind the provider's back: a walk
    // would now succeed, so only the memory can still say no.
    Svn({"mkdir", "-q", "-m", "elsewhere", FileUrl("Project/later")});
    SetLastErrorText("unchanged");
    EXPECT_FALSE(Provider().CorrectPathCase(target, false, false));
    EXPECT_EQ(LinesStartingWith("Checking connection to SVNURL :"), asked);
    EXPECT_EQ(LastErrorText(), "unchanged");
    EXPECT_EQ(Info(target, "url"), "");

    // An interactive caller walks again.
    EXPECT_TRUE(Provider().CorrectPathCase(target, false, true)) << LastErrorText();
    EXPECT_EQ(Info(target, "url"), FileUrl("Project/later"));
    EXPECT_TRUE(Provider().CorrectPathCase(target, false, false));
}

TEST_F(PathCase, AnExternalsDefinitionCoversFoldersBelowItsNameOnly) {
    // Lib is pinned to the revision before a later change of the library.
    const int pinned = HeadRevision();
    const std::string scratch = Folder() + "/scratch";
    Svn({"checkout", "-q", FileUrl("Other/Lib"), scratch});
    WriteFile(scratch + "/src/lib.c", "int lib = 2;\n");
    Svn({"commit", "-q", "-m", "later", scratch});
    Svn({"propset", "-q", "svn:externals",
         "Lib -r" + std::to_string(pinned) + " " + FileUrl("Other/Lib"), WorkingCopy()});

    // The IDE spells the folder in lower case.
    const std::string target = InWc("lib/src");
    ASSERT_TRUE(MakeFolders(target));
    WriteFile(target + "/notes.txt", "mine\n");
    ASSERT_TRUE(MakeFolders(InWc("library")));
    const DebugLogTail log;
    const Operation operation(Provider());

    ASSERT_TRUE(Provider().CorrectPathCase(target, false, true)) << LastErrorText();
    const std::string corrected = InWc("Lib/src");
    EXPECT_FALSE(Exists(InWc("lib")));
    EXPECT_EQ(Info(corrected, "url"), FileUrl("Other/Lib/src"));
    EXPECT_EQ(Info(corrected, "revision"), std::to_string(pinned));
    EXPECT_EQ(ReadBytes(corrected + "/lib.c"), "int lib;\n");
    EXPECT_EQ(ReadBytes(corrected + "/notes.txt"), "mine\n");
    std::string revision;
    Provider().GetDefaultRevision(revision);
    EXPECT_EQ(revision, "HEAD");
    const auto lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "_CorrectPathCase: renaming '" + target + "' to '" + corrected +
                            "', stop at '" + WorkingCopy() + "'"),
              lines.end());

    EXPECT_FALSE(Provider().CorrectPathCase(InWc("library"), false, true));
    EXPECT_EQ(LastErrorText(), "Operation canceled by user");
    EXPECT_TRUE(Exists(InWc("library")));
    EXPECT_EQ(Info(InWc("library"), "url"), "");
}

}  // namespace
}  // namespace harbrook::provider::testing
