// SccRename end to end over a real working copy and svnserve, in both orders
// an IDE may use (file moved before the call, or after it), with the `svn`
// command line as the witness; and the disk left as the caller had it when
// the rename cannot be made.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "infra/path_parts.h"
#include "provider/checkin_fixture.h"
#include "provider/event_tables.h"
#include "provider/last_error.h"
#include "provider/provider_lock.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::ReadBytes;
using component::testing::WriteFile;
using provider::LastErrorText;

class RenameExportTest : public provider::testing::CheckinTest {
  protected:
    SCCRTN Rename(const std::string& from, const std::string& to) {
        return SccRename(&Provider(), reinterpret_cast<HWND>(0x7e5150), from.c_str(), to.c_str());
    }

    static bool Exists(const std::string& path) { return infra::PathParts(path).Exists(); }
    static void MoveOnDisk(const std::string& from, const std::string& to) {
        ASSERT_EQ(rename(from.c_str(), to.c_str()), 0) << from;
    }
    static bool Watched(const std::string& path) {
        const std::lock_guard guard(provider::ProviderLock());
        return provider::WatchedSet().contains(infra::PathParts(path).Full());
    }
    // What `revision` changed, sorted, a copy's source without its revision
    // ("(from /Project/a.txt)"): which revision the working copy copies from
    // depends on what it was updated to before.
    std::vector<std::string> SortedChanges(int revision) const {
        std::vector<std::string> changed = ChangedPaths(revision);
        for (std::string& line : changed) {
            const size_t from = line.find(" (from ");
            const size_t colon = line.rfind(':');
            if (from != std::string::npos && colon != std::string::npos && colon > from) {
                line = line.substr(0, colon) + ")";
            }
        }
        std::sort(changed.begin(), changed.end());
        return changed;
    }
};

TEST_F(RenameExportTest, OneRevisionWhicheverOrderTheCallerMovesTheFileIn) {
    for (const char* name : {"new1.txt", "new2.txt"}) {
        WriteFile(InWc(name), std::string(name) + ", never committed\n");
        Alice({"add", "-q", InWc(name)});
    }

    struct Case {
        const char* what;
        std::string from;
        std::string to;
        bool callerMovesFirst;
        std::vector<std::string> changed;
    };
    const std::vector<Case> cases = {
        {"committed, moved before the call",
         "a.txt",
         "sub/a-moved.txt",
         true,
         {"A /Project/sub/a-moved.txt (from /Project/a.txt)", "D /Project/a.txt"}},
        {"committed, moved after the call",
         "b.txt",
         "b-renamed.txt",
         false,
         {"A /Project/b-renamed.txt (from /Project/b.txt)", "D /Project/b.txt"}},
        {"only added, moved before the call",
         "new1.txt",
         "sub/new1-moved.txt",
         true,
         {"A /Project/sub/new1-moved.txt"}},
        {"only added, moved after the call",
         "new2.txt",
         "new2-renamed.txt",
         false,
         {"A /Project/new2-renamed.txt"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string from = InWc(test.from);
        const std::string to = InWc(test.to);
        const std::string bytes = ReadBytes(from);
        {
            const std::lock_guard guard(provider::ProviderLock());
            provider::WatchedSet().insert(infra::PathParts(from).Full());
        }
        const int head = Head();
        if (test.callerMovesFirst) {
            MoveOnDisk(from, to);
        }

        ASSERT_EQ(Rename(from, to), SCC_OK) << LastErrorText();

        // The disk as the caller left it: a file it has yet to move is back
        // at its old name, so that its own move succeeds.
        EXPECT_EQ(Exists(from), !test.callerMovesFirst);
        EXPECT_EQ(Exists(to), test.callerMovesFirst);
        if (!test.callerMovesFirst) {
            MoveOnDisk(from, to);
        }
        EXPECT_EQ(ReadBytes(to), bytes);
        ASSERT_EQ(Head(), head + 1);
        EXPECT_EQ(SortedChanges(head + 1), test.changed);
        EXPECT_EQ(Alice({"status", from, to}), "");
        EXPECT_TRUE(Watched(to));
        EXPECT_FALSE(Watched(from));
        EndBurst();
    }
}

TEST_F(RenameExportTest, WhatCannotBeRenamedLeavesTheDiskAsItWas) {
    const std::string taken = InWc("a.txt");
    const std::string moved = InWc("moved.txt");
    const std::string outside = Folder() + "/outside";
    ASSERT_TRUE(infra::PathParts(outside).CreateFolders());
    const int head = Head();

    // The IDE moved the file, and then the user made a new file at the old
    // name: moving the moved file back would destroy it.
    MoveOnDisk(taken, moved);
    WriteFile(taken, "the user's own file\n");
    EXPECT_EQ(Rename(taken, moved), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(LastErrorText(), "Cannot rename the file: both its old and its new name exist: " +
                                   taken + ", " + moved);
    EXPECT_EQ(ReadBytes(taken), "the user's own file\n");
    EXPECT_EQ(ReadBytes(moved), "a line\n");
    ASSERT_EQ(remove(taken.c_str()), 0);
    MoveOnDisk(moved, taken);

    EXPECT_EQ(Rename(InWc("gone.txt"), InWc("nowhere.txt")), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(LastErrorText(), "Cannot rename the file: neither its old nor its new name exists: " +
                                   InWc("gone.txt") + ", " + InWc("nowhere.txt"));

    // Into a folder the working copy does not hold: the file stays where
    // the IDE put it.
    MoveOnDisk(InWc("b.txt"), outside + "/b.txt");
    EXPECT_EQ(Rename(InWc("b.txt"), outside + "/b.txt"), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(LastErrorText(), "Target directory is not source controlled");
    EXPECT_EQ(ReadBytes(outside + "/b.txt"), "b line\n");
    EXPECT_FALSE(Exists(InWc("b.txt")));

    EXPECT_EQ(Head(), head);
    EXPECT_EQ(Alice({"status", WorkingCopy()}), "!       " + InWc("b.txt") + "\n");
}

}  // namespace
}  // namespace harbrook::exports::testing
