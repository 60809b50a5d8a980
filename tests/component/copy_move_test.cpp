// Repository copies (tags and branches) and moves with history.

#include <gtest/gtest.h>

#include "working_copy_fixture.h"

namespace harbrook::component::testing {
namespace {

// The empty .keep file makes branches exist as a folder, so copies into it have a parent.
class Copies : public WorkingCopyTest {
  protected:
    void SetUp() override {
        WorkingCopyTest::SetUp();
        CommitFiles({{"trunk/a.txt", "a\n"}, {"trunk/sub/c.txt", "c\n"}, {"branches/.keep", ""}});
    }
};

TEST_F(Copies, ARepositoryCopyIsOneCommitFromTheRevisionAsked) {
    const int first = HeadRevision();
    // a.txt changes in the revision after first, so a copy from first must still hold the old
    // text.
    CommitFiles({{"trunk/a.txt", "a changed\n"}});
    const auto client = MakeClient();

    const int32_t made =
        client->Copy(Paths({Url("trunk")}).Get(), Paths({Url("branches/b1")}).Get(), "branch b1",
                     std::to_string(first));
    // first + 2: the change of a.txt made first + 1, and the copy is the next commit.
    EXPECT_EQ(made, first + 2);
    EXPECT_EQ(
        ChangedPaths(made),
        (std::set<std::string>{"A /branches/b1 (from /trunk:" + std::to_string(first) + ")"}));
    EXPECT_EQ(Svn({"propget", "--revprop", "-r", std::to_string(made), "svn:log", RepositoryUrl()}),
              "branch b1\n");
    EXPECT_EQ(Svn({"cat", Url("branches/b1/a.txt")}), "a\n");

    // An empty revision copies from head, so b2 has the changed text.
    const int32_t head = client->Copy(Paths({Url("trunk")}).Get(),
                                      Paths({Url("branches/b2")}).Get(), "branch b2", "");
    EXPECT_EQ(Svn({"cat", Url("branches/b2/a.txt")}), "a changed\n");

    // An existing destination fails and commits nothing.
    EXPECT_NE(FailureOf([&] {
                  client->Copy(Paths({Url("trunk/a.txt")}).Get(),
                               Paths({Url("branches/b2/a.txt")}).Get(), "again", "");
              }),
              0);
    // Head is unchanged: the failed copy committed nothing.
    EXPECT_EQ(HeadRevision(), head);
    // One source with two destinations is refused as a bad argument before anything is committed.
    EXPECT_EQ(FailureOf([&] {
                  client->Copy(Paths({Url("trunk")}).Get(),
                               Paths({Url("branches/x"), Url("branches/y")}).Get(), "two", "");
              }),
              platform::E_INVALIDARG);
}

TEST_F(Copies, AMovedFileKeepsItsHistoryAndCommitsAsOnePair) {
    const std::string wc = CheckOut("trunk");
    const auto client = MakeClient();
    const int before = HeadRevision();
    // A move inside the working copy returns -1 and only schedules a deletion and an addition with
    // history, shown by "+".
    EXPECT_EQ(
        client->Move(Paths({wc + "/a.txt"}).Get(), Paths({wc + "/renamed.txt"}).Get(), true, ""),
        -1);
    EXPECT_EQ(HeadRevision(), before) << "a move in the working copy commits nothing";
    EXPECT_EQ(SvnStatus(wc), (std::map<std::string, std::string>{{"a.txt", "D      "},
                                                                 {"renamed.txt", "A  +   "}}));
    // The info of the new file records the path it was moved from.
    EXPECT_EQ(InfoField(wc + "/renamed.txt", "Moved From"), wc + "/a.txt");

    const auto sink = Subscribe(client.Get());
    const int32_t made =
        client->Commit(Paths({wc + "/a.txt", wc + "/renamed.txt"}).Get(), "renamed", false, false);
    // The commit pairs the deletion with an addition whose history points at a.txt in revision
    // before.
    EXPECT_EQ(ChangedPaths(made),
              (std::set<std::string>{"D /trunk/a.txt", "A /trunk/renamed.txt (from /trunk/a.txt:" +
                                                           std::to_string(before) + ")"}));
    // The output lines are built from the shared numbering.
    EXPECT_EQ(ActionsFor(*sink, wc + "/renamed.txt"),
              std::vector<int32_t>{client::kNotifyCommitAdded});
    EXPECT_EQ(ActionsFor(*sink, wc + "/a.txt"), std::vector<int32_t>{client::kNotifyCommitDeleted});
}

TEST_F(Copies, AFolderAtMixedRevisionsMovesOnlyWhenForced) {
    const std::string wc = CheckOut("trunk");
    const auto client = MakeClient();
    WriteFile(wc + "/sub/c.txt", "c changed\n");
    // Only c.txt moves to the new revision, so sub is left at mixed revisions.
    client->Commit(Paths({wc + "/sub/c.txt"}).Get(), "one file", false, false);

    // An unforced move of the mixed folder fails, and the files stay where they were.
    EXPECT_NE(FailureOf([&] {
                  client->Move(Paths({wc + "/sub"}).Get(), Paths({wc + "/moved"}).Get(), false, "");
              }),
              0);
    EXPECT_TRUE(Exists(wc + "/sub/c.txt"));
    // A forced move carries the uncommitted local contents along.
    client->Move(Paths({wc + "/sub"}).Get(), Paths({wc + "/moved"}).Get(), true, "");
    EXPECT_EQ(ReadBytes(wc + "/moved/c.txt"), "c changed\n");
    // Its deletion is committed once it is at one revision again, as the
    // removal of folders arranges with an update.
    const auto updated = client->Update(Paths({wc + "/sub"}).Get(), "HEAD", true, false);
    for (int32_t i = 1; i <= updated->Count(); ++i) EXPECT_FALSE(updated->Item(i)->HasError());
    const int32_t made = client->Commit(Paths({wc}).Get(), "folder moved", true, false);
    const auto changed = ChangedPaths(made);
    EXPECT_EQ(changed.count("D /trunk/sub"), 1u);
    EXPECT_EQ(std::count_if(changed.begin(), changed.end(),
                            [](const std::string& path) {
                                // rfind with position 0 is a prefix test; only the prefix is
                                // matched because the source revision is not fixed here.
                                return path.rfind("A /trunk/moved (from /trunk/sub:", 0) == 0;
                            }),
              1);

    // The old folder is gone from the working copy and the repository: its
    // deletion is done already.
    EXPECT_EQ(client->Delete(Paths({wc + "/sub"}).Get(), "gone", true), -1);
    EXPECT_EQ(HeadRevision(), made);
}

TEST_F(Copies, RepositoryMovesCommitWithTheMessage) {
    const auto client = MakeClient();
    const int32_t made =
        client->Move(Paths({Url("trunk/a.txt")}).Get(), Paths({Url("trunk/b.txt")}).Get(), false,
                     "moved in the repository");
    // A move between URLs commits at once, and its return value is the new head.
    EXPECT_EQ(made, HeadRevision());
    EXPECT_EQ(Svn({"propget", "--revprop", "-r", std::to_string(made), "svn:log", RepositoryUrl()}),
              "moved in the repository\n");
    EXPECT_EQ(Svn({"cat", Url("trunk/b.txt")}), "a\n");
}

}  // namespace
}  // namespace harbrook::component::testing
