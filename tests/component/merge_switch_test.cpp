// Merging a branch's changes (also as a dry run) and switching working-copy
// items to a branch.

#include <gtest/gtest.h>

#include "working_copy_fixture.h"

namespace harbrook::component::testing {
namespace {

class Branches : public WorkingCopyTest {
  protected:
    void SetUp() override {
        WorkingCopyTest::SetUp();
        // The branch is copied from trunk, and its revision is kept in branched_. One later commit
        // then changes a.txt and c.txt on the branch and adds new.txt, so merging from branched_
        // to HEAD carries only that work.
        CommitFiles({{"trunk/a.txt", "a\n"}, {"trunk/sub/c.txt", "c\n"}, {"branches/.keep", ""}});
        Svn({"copy", "-q", "-m", "branch", Url("trunk"), Url("branches/b1")});
        branched_ = HeadRevision();
        CommitFiles({{"branches/b1/a.txt", "a on the branch\n"},
                     {"branches/b1/sub/c.txt", "c on the branch\n"},
                     {"branches/b1/new.txt", "new on the branch\n"}},
                    "work on the branch");
        wc_ = CheckOut("trunk");
    }
    std::string In(const std::string& name) const { return wc_ + "/" + name; }

    int branched_ = 0;
    std::string wc_;
};

TEST_F(Branches, ADryRunMergeReportsButChangesNothing) {
    // A working copy at mixed revisions, as committing file by file leaves it.
    Svn({"update", "-q", "-r", std::to_string(branched_ - 1), In("sub/c.txt")});
    const auto client = MakeClient();
    const auto sink = Subscribe(client.Get());
    // The source URL is given twice, with branched_ and HEAD, onto wc_. The first flag is true
    // here and false in the single-file merge, and the last, true, makes this a dry run; the
    // second call repeats it with false to apply the merge.
    client->Merge(Url("branches/b1"), std::to_string(branched_), Url("branches/b1"), "HEAD", wc_,
                  true, false, false, true);
    EXPECT_EQ(ReadBytes(In("a.txt")), "a\n");
    EXPECT_EQ(ReadBytes(In("sub/c.txt")), "c\n");
    EXPECT_FALSE(Exists(In("new.txt")));
    EXPECT_TRUE(SvnStatus(wc_).empty()) << "no merge history was recorded either";
    // What would change is told all the same.
    const auto actions = ActionsFor(*sink, In("a.txt"));
    // Even the dry run notifies an update action for a.txt.
    EXPECT_NE(std::find(actions.begin(), actions.end(), client::kNotifyUpdateUpdate),
              actions.end());

    client->Merge(Url("branches/b1"), std::to_string(branched_), Url("branches/b1"), "HEAD", wc_,
                  true, false, false, false);
    EXPECT_EQ(ReadBytes(In("a.txt")), "a on the branch\n");
    EXPECT_EQ(ReadBytes(In("new.txt")), "new on the branch\n");
    const auto status = SvnStatus(wc_);
    EXPECT_EQ(status.at("a.txt")[0], 'M');
    // "A  +" marks new.txt as added with history, that is, copied from the branch.
    EXPECT_EQ(status.at("new.txt").substr(0, 4), "A  +");
}

TEST_F(Branches, AFileMergesAloneWithoutRecursion) {
    const auto client = MakeClient();
    // A file target with the first flag false changes only that file and nothing beside it.
    client->Merge(Url("branches/b1/a.txt"), std::to_string(branched_), Url("branches/b1/a.txt"),
                  "HEAD", In("a.txt"), false, false, false, false);
    EXPECT_EQ(ReadBytes(In("a.txt")), "a on the branch\n");
    EXPECT_EQ(ReadBytes(In("sub/c.txt")), "c\n");
    EXPECT_FALSE(Exists(In("new.txt")));
}

TEST_F(Branches, SwitchPointsAFolderOrAFileAtTheBranch) {
    const auto switcher = MakeClient().As<client::ISvnClientEx>();
    // Switch returns the revision reached, which with an empty revision is HEAD.
    const int32_t revision = switcher->Switch(In("sub"), Url("branches/b1/sub"), "", true);
    EXPECT_EQ(revision, HeadRevision());
    EXPECT_EQ(InfoItem(In("sub"), "url"), Url("branches/b1/sub"));
    EXPECT_EQ(ReadBytes(In("sub/c.txt")), "c on the branch\n");
    // The fifth status column shows 'S' for the switched folder, while the root still points at
    // trunk.
    EXPECT_EQ(SvnStatus(wc_).at("sub")[4], 'S');
    EXPECT_EQ(InfoItem(wc_, "url"), Url("trunk"));

    // A file alone, at the revision the branch was made.
    switcher->Switch(In("a.txt"), Url("branches/b1/a.txt"), std::to_string(branched_), false);
    EXPECT_EQ(InfoItem(In("a.txt"), "url"), Url("branches/b1/a.txt"));
    EXPECT_EQ(ReadBytes(In("a.txt")), "a\n");
    // At branched_, a.txt on the branch still had trunk's content, hence "a\n".
    EXPECT_EQ(InfoItem(In("a.txt"), "revision"), std::to_string(branched_));

    // A local path given where a URL is expected fails with E_INVALIDARG.
    EXPECT_EQ(FailureOf([&] { switcher->Switch(In("sub"), Root() + "/elsewhere", "", true); }),
              platform::E_INVALIDARG);
}

}  // namespace
}  // namespace harbrook::component::testing
