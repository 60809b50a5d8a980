// Removing files: the deletion committed at once, the working files kept or
// deleted as asked, and every way of failing leaving the disk and the working
// copy as they were, with the `svn` command line as the witness.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "checkin_fixture.h"
#include "infra/path_parts.h"
#include "provider/provider_types.h"

namespace harbrook::provider::testing {
namespace {

constexpr char kSetAside[] = "_temp_removed_by_svn";

class RemoveFilesTest : public CheckinTest {
  protected:
    // One removal request in an operation of its own.
    bool Remove(const std::vector<std::string>& paths, bool deleteLocal) {
        TextOut().clear();
        const Operation operation(Provider(), true);
        return Provider().RemoveFiles(paths, "removed by the tests", deleteLocal);
    }

    static bool OnDisk(const std::string& path) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0;
    }

    // The names `svn ls` gives for the project in the repository.
    std::string Listed() const { return Alice({"ls", ProjectUrl()}); }

    // Files of `folder` whose name carries the set-aside suffix.
    static std::vector<std::string> SetAsideLeft(const std::string& folder) {
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().find(kSetAside) != std::string::npos) {
                left.push_back(entry.path().string());
            }
        }
        return left;
    }

    // A pre-commit hook of the served repository that refuses every commit.
    void RefuseCommits() {
        const std::string hook = Folder() + "/repo/hooks/pre-commit";
        WriteFile(hook, "#!/bin/sh\necho 'no removals today' >&2\nexit 1\n");
        ASSERT_EQ(chmod(hook.c_str(), 0755), 0);
    }
};

TEST_F(RemoveFilesTest, TheDeletionIsCommittedAndTheWorkingFileKeptOrDeletedAsAsked) {
    struct Case {
        const char* name;
        bool modified;
        bool deleteLocal;
    };
    for (const Case& c : {Case{"a.txt", false, false}, Case{"b.txt", true, false},
                          Case{"c.txt", false, true}, Case{"d.txt", true, true}}) {
        SCOPED_TRACE(std::string(c.name) + (c.deleteLocal ? " deleted" : " kept"));
        const std::string path = InWc(c.name);
        // Checked out first, so that the removal must take it off the marker.
        ASSERT_TRUE(Checkout({path})) << LastErrorText();
        ASSERT_TRUE(Marker().contains(c.name));
        if (c.modified) {
            WriteFile(path, "local bytes of " + std::string(c.name) + "\n");
        }
        const std::string bytes = ReadBytes(path);
        const int before = Head();
        NextBurst();

        ASSERT_TRUE(Remove({path}, c.deleteLocal)) << LastErrorText();

        ASSERT_EQ(Head(), before + 1);
        EXPECT_EQ(ChangedPaths(before + 1),
                  std::vector<std::string>{"D /Project/" + std::string(c.name)});
        EXPECT_EQ(Listed().find(c.name), std::string::npos);
        if (c.deleteLocal) {
            EXPECT_FALSE(OnDisk(path));
        } else {
            EXPECT_EQ(ReadBytes(path), bytes);
            EXPECT_EQ(ItemColumnOf(path), '?');
        }
        EXPECT_TRUE(SetAsideLeft(WorkingCopy()).empty());
        EXPECT_FALSE(Marker().contains(c.name));
        EXPECT_EQ(Written("Removing files in: " + WorkingCopy()), 1U);
    }
}

// The IDE deleted the file before asking: the deletion still goes out in the
// same revision as the others, and the file does not come back.
TEST_F(RemoveFilesTest, AFileAlreadyGoneFromDiskIsDeletedToo) {
    ASSERT_EQ(unlink(InWc("a.txt").c_str()), 0);
    const int before = Head();

    ASSERT_TRUE(Remove({InWc("a.txt"), InWc("sub/x.txt")}, false)) << LastErrorText();

    ASSERT_EQ(Head(), before + 1);
    EXPECT_EQ(ChangedPaths(before + 1),
              (std::vector<std::string>{"D /Project/a.txt", "D /Project/sub/x.txt"}));
    EXPECT_FALSE(OnDisk(InWc("a.txt")));
    EXPECT_EQ(ReadBytes(InWc("sub/x.txt")), "x line\n");
    EXPECT_EQ(Alice({"status", InWc("a.txt")}), "");
}

// A folder outside any working copy, after the project's folder in path
// order, so that the project's files come first in the request.
TEST_F(RemoveFilesTest, AFolderOutsideTheWorkingCopyChangesNothing) {
    const std::string outside = Folder() + "/x_plain";
    ASSERT_TRUE(infra::PathParts(outside).CreateFolders());
    WriteFile(outside + "/f.txt", "f\n");
    WriteFile(InWc("b.txt"), "b modified\n");
    const int before = Head();

    EXPECT_FALSE(Remove({InWc("a.txt"), InWc("b.txt"), outside + "/f.txt"}, true));

    EXPECT_EQ(LastErrorText(), "Trying to remove files in not controlled folder");
    EXPECT_EQ(Head(), before);
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a line\n");
    EXPECT_EQ(ReadBytes(InWc("b.txt")), "b modified\n");
    EXPECT_EQ(ReadBytes(outside + "/f.txt"), "f\n");
    EXPECT_EQ(ItemColumnOf(InWc("a.txt")), '-');
    EXPECT_EQ(ItemColumnOf(InWc("b.txt")), 'M');
    EXPECT_TRUE(SetAsideLeft(WorkingCopy()).empty());
}

// A refused commit leaves no scheduled deletion for a later check-in to send,
// the working files as they were (modified bytes too), and a file that was
// already gone still gone. After the refusal the same removal succeeds.
TEST_F(RemoveFilesTest, ARefusedCommitLeavesTheFilesAndTheScheduleAsTheyWere) {
    RefuseCommits();
    WriteFile(InWc("a.txt"), "a modified\n");
    ASSERT_EQ(unlink(InWc("c.txt").c_str()), 0);
    const std::vector<std::string> request{InWc("a.txt"), InWc("b.txt"), InWc("c.txt")};
    const int before = Head();

    for (const bool deleteLocal : {false, true}) {
        SCOPED_TRACE(deleteLocal ? "deleting locally" : "keeping");
        EXPECT_FALSE(Remove(request, deleteLocal));

        EXPECT_NE(LastErrorText().find("no removals today"), std::string::npos) << LastErrorText();
        EXPECT_EQ(Head(), before);
        EXPECT_EQ(ReadBytes(InWc("a.txt")), "a modified\n");
        EXPECT_EQ(ReadBytes(InWc("b.txt")), "b line\n");
        EXPECT_FALSE(OnDisk(InWc("c.txt")));
        EXPECT_EQ(ItemColumnOf(InWc("a.txt")), 'M');
        EXPECT_EQ(ItemColumnOf(InWc("b.txt")), '-');
        EXPECT_EQ(ItemColumnOf(InWc("c.txt")), '!');
        EXPECT_TRUE(SetAsideLeft(WorkingCopy()).empty());
        NextBurst();
    }

    ASSERT_EQ(unlink((Folder() + "/repo/hooks/pre-commit").c_str()), 0);
    ASSERT_TRUE(Remove(request, false)) << LastErrorText();
    EXPECT_EQ(
        ChangedPaths(Head()),
        (std::vector<std::string>{"D /Project/a.txt", "D /Project/b.txt", "D /Project/c.txt"}));
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a modified\n");
}

// The set-aside name is the user's: the removal stops before anything is
// scheduled, names the file it could not set aside, and gives the file set
// aside before it back its name.
TEST_F(RemoveFilesTest, AUsersFileWithTheSetAsideNameSurvives) {
    const std::string own = InWc("b.txt") + kSetAside;
    WriteFile(own, "my own notes\n");
    const int before = Head();

    for (const bool deleteLocal : {false, true}) {
        SCOPED_TRACE(deleteLocal ? "deleting locally" : "keeping");
        EXPECT_FALSE(Remove({InWc("a.txt"), InWc("b.txt")}, deleteLocal));

        EXPECT_NE(LastErrorText().find(InWc("b.txt")), std::string::npos) << LastErrorText();
        EXPECT_EQ(ReadBytes(own), "my own notes\n");
        EXPECT_EQ(ReadBytes(InWc("a.txt")), "a line\n");
        EXPECT_EQ(ReadBytes(InWc("b.txt")), "b line\n");
        EXPECT_FALSE(OnDisk(InWc("a.txt") + kSetAside));
        EXPECT_EQ(ItemColumnOf(InWc("a.txt")), '-');
        EXPECT_EQ(ItemColumnOf(InWc("b.txt")), '-');
        EXPECT_EQ(Head(), before);
        NextBurst();
    }
}

// The administrative removal of a get: the file leaves the repository with
// the fixed message, and stays on disk.
TEST_F(RemoveFilesTest, TheGetsAdministrativeRemovalKeepsTheFile) {
    AdvancedGetOptions options;
    options.filled = true;
    options.action = 1;
    const int before = Head();
    {
        const Operation operation(Provider(), true);
        ASSERT_TRUE(Provider().SccGetLatest({InWc("e.txt")}, &options)) << LastErrorText();
    }

    ASSERT_EQ(Head(), before + 1);
    EXPECT_EQ(ChangedPaths(before + 1), std::vector<std::string>{"D /Project/e.txt"});
    EXPECT_EQ(LogMessage(before + 1), "Admin action");
    EXPECT_EQ(ReadBytes(InWc("e.txt")), "e line\n");
    EXPECT_EQ(ItemColumnOf(InWc("e.txt")), '?');
}

}  // namespace
}  // namespace harbrook::provider::testing
