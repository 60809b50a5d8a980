// What a check-in commits: the update first, the prepared log message with
// the bug-tracker line, a folder outside the working copy, and a file added
// and then deleted from disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "checkin_fixture.h"
#include "infra/setting_names.h"
#include "provider/commit_message_asker.h"

namespace harbrook::provider::testing {
namespace {

class CheckinCommit : public CheckinTest {
  protected:
    void TearDown() override {
        SetCommitMessageAsker(nullptr);
        CheckinTest::TearDown();
    }

    // a.txt with five lines, in both working copies.
    void FiveLines() {
        CommitFromOther("a.txt", "1\n2\n3\n4\n5\n");
        Alice({"update", "-q", WorkingCopy()});
    }
    // Bob's commit of a.txt from the second working copy.
    void BobCommits(const std::string& text) {
        Bob({"update", "-q", OtherCopy()});
        WriteFile(InOther("a.txt"), text);
        Bob({"commit", "-q", "-m", "bob's", OtherCopy()});
    }
};

TEST_F(CheckinCommit, BobsChangeIsUpdatedFirstUnlessItConflicts) {
    FiveLines();
    BobCommits("1\n2\n3\n4\nbob\n");
    WriteFile(InWc("a.txt"), "alice\n2\n3\n4\n5\n");
    const int head = Head();

    ASSERT_TRUE(Checkin({InWc("a.txt")}, "merged", false)) << LastErrorText();
    ASSERT_EQ(Head(), head + 1);
    EXPECT_EQ(Alice({"cat", FileUrl("a.txt")}), "alice\n2\n3\n4\nbob\n");

    // The same line changed on both sides: nothing reaches the repository.
    NextBurst();
    Set(infra::settings::kLaunchConflict, "0");
    BobCommits("bob\n2\n3\n4\nbob\n");
    WriteFile(InWc("a.txt"), "alice again\n2\n3\n4\nbob\n");
    const std::string log = Alice({"log", "-q", RepositoryUrl()});

    EXPECT_FALSE(Checkin({InWc("a.txt")}, "conflicting", false));
    EXPECT_FALSE(LastErrorText().empty());
    EXPECT_EQ(Alice({"log", "-q", RepositoryUrl()}), log);
    EXPECT_EQ(ItemColumnOf(InWc("a.txt")), 'C');
}

TEST_F(CheckinCommit, TheBugTrackerLineReachesTheLog) {
    Alice({"propset", "-q", "bugtraq:message", "Issue: %BUGID%", OtherCopy()});
    Alice({"commit", "-q", "-m", "rules", OtherCopy()});
    Alice({"update", "-q", WorkingCopy()});
    // The user is shown the comment, keeps it and names the issue.
    Set(infra::settings::kAskMessage, "2");
    SetCommitMessageAsker(
        [](CSccProvider&, CommitMessageRequest& request) { request.issueNumber = "42"; });
    WriteFile(InWc("a.txt"), "a changed\n");

    ASSERT_TRUE(Checkin({InWc("a.txt")}, "fixed", false)) << LastErrorText();
    EXPECT_EQ(LogMessage(Head()), "fixed\nIssue: 42\n");
}

TEST_F(CheckinCommit, AFolderOutsideTheWorkingCopyStopsBeforeAnyCommit) {
    const std::string outside = Folder() + "/outside";
    ASSERT_TRUE(infra::PathParts(outside).CreateFolders());
    WriteFile(outside + "/f.txt", "f\n");
    WriteFile(InWc("a.txt"), "a changed\n");
    const int head = Head();

    EXPECT_FALSE(Checkin({InWc("a.txt"), outside + "/f.txt"}, "", false));
    EXPECT_EQ(LastErrorText(), "Trying to checkin files in not controlled folder");
    EXPECT_EQ(Head(), head);
    EXPECT_EQ(ItemColumnOf(InWc("a.txt")), 'M');
}

TEST_F(CheckinCommit, AnAddedFileGoneFromDiskIsPassedOver) {
    for (const bool updateFirst : {true, false}) {
        SCOPED_TRACE(updateFirst ? "update first" : "no update");
        const std::string added = InWc(updateFirst ? "new1.txt" : "new2.txt");
        WriteFile(added, "new\n");
        Alice({"add", "-q", added});
        ASSERT_EQ(unlink(added.c_str()), 0);
        WriteFile(InWc("a.txt"), std::string("a ") + (updateFirst ? "1" : "2") + "\n");
        const int head = Head();

        ASSERT_TRUE(Checkin({added, InWc("a.txt")}, "", false, updateFirst)) << LastErrorText();
        ASSERT_EQ(Head(), head + 1);
        EXPECT_EQ(ChangedPaths(head + 1), std::vector<std::string>{"M /Project/a.txt"});
        // Nothing of it is left scheduled.
        EXPECT_EQ(ItemColumnOf(added), '-');
        EndBurst();
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
