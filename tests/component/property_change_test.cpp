// Setting and deleting versioned properties, and revision properties with and
// without a hook that allows it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "working_copy_fixture.h"

namespace harbrook::component::testing {
namespace {

class PropertyChanges : public WorkingCopyTest {
  protected:
    void SetUp() override {
        WorkingCopyTest::SetUp();
        CommitFiles({{"trunk/a.txt", "a\n"}, {"trunk/sub/c.txt", "c\n"}}, "first message");
        // Each test works in a checkout of trunk, where a.txt and sub/c.txt were committed with
        // "first message".
        wc_ = CheckOut("trunk");
    }
    std::string In(const std::string& name) const { return wc_ + "/" + name; }

    // Empty when the property is not set (`svn propget` then fails).
    static std::string PropGet(const std::string& name, const std::string& path) {
        // --strict prints the value without a trailing newline, so the values compare as they were
        // set.
        return RunProgram({"svn", "--non-interactive", "propget", "--strict", name, path}).out;
    }
    std::string LogMessage(int revision) {
        // The Svn helper returns output with its trailing newline, hence "first message\n" in the
        // expectations.
        return Svn(
            {"propget", "--revprop", "-r", std::to_string(revision), "svn:log", RepositoryUrl()});
    }

    std::string wc_;
};

TEST_F(PropertyChanges, VersionedPropertiesChangeTheWorkingCopyUntilCommitted) {
    const auto client = MakeClient();
    client->PropSet(In("a.txt"), "svn:needs-lock", "*", false, false);
    // The fourth argument true applies the property to sub and everything below it, so c.txt gets
    // it too, while wc_ above stays unset.
    client->PropSet(In("sub"), "owner", "team\nline two", true, false);
    EXPECT_EQ(PropGet("svn:needs-lock", In("a.txt")), "*");
    EXPECT_EQ(PropGet("owner", In("sub")), "team\nline two");
    EXPECT_EQ(PropGet("owner", In("sub/c.txt")), "team\nline two");
    EXPECT_EQ(PropGet("owner", wc_), "");

    // A deletion without recursion removes the property from sub only, and c.txt keeps it.
    client->PropDel(In("sub"), "owner", false);
    EXPECT_EQ(PropGet("owner", In("sub")), "");
    EXPECT_EQ(PropGet("owner", In("sub/c.txt")), "team\nline two");
    // sub ends with no net property change, so only a.txt and c.txt show as modified.
    EXPECT_EQ(SvnStatus(wc_),
              (std::map<std::string, std::string>{{"a.txt", " M     "}, {"sub/c.txt", " M     "}}));

    // Only a.txt is committed, so the new revision lists just that path and c.txt's change stays
    // local.
    const int32_t made = client->Commit(Paths({In("a.txt")}).Get(), "needs lock", false, false);
    EXPECT_EQ(ChangedPaths(made), std::set<std::string>{"M /trunk/a.txt"});
    EXPECT_EQ(Svn({"propget", "svn:needs-lock", Url("trunk/a.txt")}), "*\n");
}

TEST_F(PropertyChanges, ForceSkipsTheChecksThatReadTheFile) {
    const auto client = MakeClient();
    WriteFile(In("mixed.txt"), "one\r\ntwo\nthree\r\n");
    client->Add(Paths({In("mixed.txt")}).Get(), false, false, false);
    // A file with mixed line endings refuses svn:eol-style without force and keeps the property
    // unset. The last argument true sets it anyway.
    EXPECT_NE(FailureOf([&] {
                  client->PropSet(In("mixed.txt"), "svn:eol-style", "native", false, false);
              }),
              0);
    EXPECT_EQ(PropGet("svn:eol-style", In("mixed.txt")), "");
    client->PropSet(In("mixed.txt"), "svn:eol-style", "native", false, true);
    EXPECT_EQ(PropGet("svn:eol-style", In("mixed.txt")), "native");
    // Not a working copy item.
    EXPECT_NE(FailureOf([&] { client->PropSet(Url("trunk/a.txt"), "x", "y", false, false); }), 0);
}

TEST_F(PropertyChanges, ARevisionPropertyChangesWhereTheHookAllowsIt) {
    const int revision = HeadRevision();
    const auto client = MakeClient();
    std::string description;
    // With no pre-revprop-change hook the repository refuses the change, and the log stays as it
    // was.
    EXPECT_EQ(FailureOf(
                  [&] {
                      client->RevPropSet(RepositoryUrl(), "svn:log", "edited",
                                         std::to_string(revision), false);
                  },
                  &description),
              client::SvnErrorCode(165006));  // the repository does not allow it
    EXPECT_FALSE(description.empty());
    EXPECT_EQ(LogMessage(revision), "first message\n");

    const std::string hook = RepositoryPath() + "/hooks/pre-revprop-change";
    // A hook that exits 0 allows every change. It must be executable, hence the chmod.
    WriteFile(hook, "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(chmod(hook.c_str(), 0755), 0);
    client->RevPropSet(RepositoryUrl(), "svn:log", "edited\r\nsecond line",
                       std::to_string(revision), false);
    // The CRLF in the given value is stored as LF.
    EXPECT_EQ(LogMessage(revision), "edited\nsecond line\n");
    // A working-copy path names its repository; an empty revision is HEAD.
    client->RevPropSet(wc_, "reviewed", "yes", "", false);
    EXPECT_EQ(Svn({"propget", "--revprop", "-r", "HEAD", "reviewed", RepositoryUrl()}), "yes\n");
    EXPECT_EQ(HeadRevision(), revision) << "revision properties make no revision";
}

}  // namespace
}  // namespace harbrook::component::testing
