// What a check-in does to the files' locks and marker files: released or
// kept, taken again only where the commit released them, and never touching
// the folder's files that were not checked in.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checkin_fixture.h"

namespace harbrook::provider::testing {
namespace {

class CheckinLocks : public CheckinTest {};

TEST_F(CheckinLocks, LocksAndMarkerFollowTheKeepFlag) {
    enum class LockAfter { None, Retaken, Unchanged };
    struct Case {
        const char* name;
        bool reserved;  // checked out with a lock, else concurrently
        bool modified;
        bool keep;
        bool committed;
        LockAfter lock;
    };
    const std::vector<Case> cases = {
        {"a.txt", false, true, false, true, LockAfter::None},
        {"b.txt", true, true, false, true, LockAfter::None},
        {"c.txt", true, true, true, true, LockAfter::Retaken},
        // The commit leaves an unchanged file's lock alone: released
        // explicitly, or kept as it was (asking again would be refused).
        {"d.txt", true, false, false, false, LockAfter::None},
        {"e.txt", true, false, true, false, LockAfter::Unchanged},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string path = InWc(test.name);
        if (test.reserved) {
            ReservedCheckout(test.name);
        } else {
            ASSERT_TRUE(Checkout({path})) << LastErrorText();
        }
        ASSERT_TRUE(Marker().contains(test.name));
        const std::string token = LockTokenOf(path);
        if (test.modified) {
            WriteFile(path, "changed\n");
        }
        const int head = Head();

        EXPECT_TRUE(Checkin({path}, "check-in", test.keep)) << LastErrorText();

        if (test.committed) {
            ASSERT_EQ(Head(), head + 1);
            EXPECT_EQ(ChangedPaths(head + 1),
                      std::vector<std::string>{"M /Project/" + std::string(test.name)});
        } else {
            EXPECT_EQ(Head(), head);
        }
        const auto lock = LockOf(test.name);
        EXPECT_EQ(lock.has_value(), test.lock != LockAfter::None);
        EXPECT_EQ(LockColumnOf(path), test.lock != LockAfter::None ? 'K' : ' ');
        if (lock) {
            EXPECT_EQ(lock->owner, "alice");
        }
        if (lock && test.lock == LockAfter::Retaken) {
            EXPECT_EQ(lock->comment, "Keep checked out");
        }
        if (test.lock == LockAfter::Unchanged) {
            EXPECT_EQ(LockTokenOf(path), token);
        }
        EXPECT_EQ(Marker().contains(test.name), test.keep);
        EndBurst();
    }
}

TEST_F(CheckinLocks, FilesNotListedKeepTheirChangesAndLocks) {
    WriteFile(InWc("a.txt"), "a changed\n");
    WriteFile(InWc("sub/x.txt"), "x changed\n");
    WriteFile(InWc("b.txt"), "b changed\n");
    ReservedCheckout("c.txt");
    const std::string token = LockTokenOf(InWc("c.txt"));
    const int head = Head();

    ASSERT_TRUE(Checkin({InWc("sub/x.txt"), InWc("a.txt")}, "two folders", false))
        << LastErrorText();

    ASSERT_EQ(Head(), head + 1);
    EXPECT_EQ(ChangedPaths(head + 1),
              (std::vector<std::string>{"M /Project/a.txt", "M /Project/sub/x.txt"}));
    EXPECT_EQ(ItemColumnOf(InWc("b.txt")), 'M');
    EXPECT_EQ(LockColumnOf(InWc("c.txt")), 'K');

    // Kept checked out: only the file checked in is locked again, while
    // c.txt's lock, held all along, is not asked for a second time.
    EndBurst();
    ReservedCheckout("a.txt");
    WriteFile(InWc("a.txt"), "a changed again\n");
    ASSERT_TRUE(Checkin({InWc("a.txt")}, "kept", true)) << LastErrorText();
    EXPECT_EQ(LockOf("a.txt")->comment, "Keep checked out");
    EXPECT_EQ(LockTokenOf(InWc("c.txt")), token);
    EXPECT_EQ(ItemColumnOf(InWc("b.txt")), 'M');
}

}  // namespace
}  // namespace harbrook::provider::testing
