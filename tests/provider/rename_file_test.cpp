// Renaming a file in the working copy: the move is scheduled with its
// history and nothing is committed; folders that are not under control stop
// it before anything moves; and the check-in that follows a rename commits
// both halves in one revision, or just the addition for a file that was
// never committed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checkin_fixture.h"

namespace harbrook::provider::testing {
namespace {

class RenameFileTest : public CheckinTest {
  protected:
    bool Rename(const std::string& from, const std::string& to) {
        TextOut().clear();
        const Operation operation(Provider(), true);
        return Provider().RenameFile(from, to);
    }

    static bool Exists(const std::string& path) { return infra::PathParts(path).Exists(); }
};

TEST_F(RenameFileTest, SchedulesTheMoveWithHistoryAndCommitsNothing) {
    const int head = Head();

    ASSERT_TRUE(Rename(InWc("a.txt"), InWc("sub/moved.txt"))) << LastErrorText();

    EXPECT_EQ(Head(), head);
    EXPECT_FALSE(Exists(InWc("a.txt")));
    EXPECT_EQ(ReadBytes(InWc("sub/moved.txt")), "a line\n");
    const std::string moved = Alice({"status", InWc("sub/moved.txt")});
    EXPECT_EQ(moved.substr(0, 4), "A  +") << moved;
    EXPECT_NE(moved.find("moved from"), std::string::npos) << moved;
    EXPECT_EQ(ItemColumnOf(InWc("a.txt")), 'D');
    EXPECT_EQ(Written("Renamed  " + InWc("a.txt") + "  to  " + InWc("sub/moved.txt")), 1u);
}

TEST_F(RenameFileTest, AFolderNotUnderControlStopsItBeforeAnythingMoves) {
    const std::string loose = InWc("loose");
    const std::string outside = Folder() + "/outside";
    ASSERT_TRUE(infra::PathParts(loose).CreateFolders());
    ASSERT_TRUE(infra::PathParts(outside).CreateFolders());
    WriteFile(outside + "/o.txt", "outside\n");
    const std::string statusBefore = Alice({"status", WorkingCopy()});

    struct Case {
        std::string from;
        std::string to;
        std::string text;
    };
    const std::vector<Case> cases = {
        {outside + "/o.txt", InWc("o.txt"), "Trying to rename files in not controlled folder"},
        {InWc("a.txt"), loose + "/a.txt", "Target directory is not source controlled"},
        {InWc("a.txt"), outside + "/a.txt", "Target directory is not source controlled"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.to);
        EXPECT_FALSE(Rename(test.from, test.to));
        EXPECT_EQ(LastErrorText(), test.text);
        EXPECT_TRUE(Exists(test.from));
        EXPECT_FALSE(Exists(test.to));
        // The loose folder was not put under control on the way.
        EXPECT_EQ(Alice({"status", WorkingCopy()}), statusBefore);
    }
}

TEST_F(RenameFileTest, TheFollowingCheckinCommitsBothHalvesOrJustTheAddition) {
    WriteFile(InWc("new.txt"), "never committed\n");
    Alice({"add", "-q", InWc("new.txt")});
    const int head = Head();

    struct Case {
        std::string from;
        std::string to;
        std::vector<std::string> changed;
    };
    const std::vector<Case> cases = {
        {"a.txt",
         "renamed.txt",
         {"A /Project/renamed.txt (from /Project/a.txt:1)", "D /Project/a.txt"}},
        // The working copy keeps no record of an added file's old name.
        {"new.txt", "added.txt", {"A /Project/added.txt"}},
    };
    int revision = head;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.to);
        ASSERT_TRUE(Rename(InWc(test.from), InWc(test.to))) << LastErrorText();
        ASSERT_TRUE(Checkin({InWc(test.from), InWc(test.to)}, "", false, false)) << LastErrorText();
        ASSERT_EQ(Head(), ++revision);
        std::vector<std::string> changed = ChangedPaths(revision);
        std::sort(changed.begin(), changed.end());
        EXPECT_EQ(changed, test.changed);
        EXPECT_EQ(Alice({"status", InWc(test.from), InWc(test.to)}), "");
        NextBurst();
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
