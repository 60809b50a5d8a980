// Read-only after a check-in: a needs-lock file that is not kept checked out
// is left read-only, unless "/SVN/CHECKOUTREADONLY" "0" queues the committed
// files for the monitor, which makes them writable again.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "checkin_fixture.h"
#include "infra/setting_names.h"
#include "platform/tick.h"
#include "provider/pending_writable.h"

namespace harbrook::provider::testing {
namespace {

class CheckinReadOnly : public CheckinTest {
  protected:
    void SetUp() override {
        CheckinTest::SetUp();
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            CommitProperty(name, "svn:needs-lock", "*");
        }
    }
};

TEST_F(CheckinReadOnly, ANeedsLockFileIsReadOnlyUnlessKept) {
    struct Case {
        const char* name;
        bool modified;
        bool keep;
    };
    // Modified: the commit releases the lock; unchanged: the unlock does.
    const std::vector<Case> cases = {
        {"a.txt", true, false}, {"b.txt", false, false}, {"c.txt", true, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string path = InWc(test.name);
        ASSERT_TRUE(Checkout({path})) << LastErrorText();
        ASSERT_FALSE(ReadOnly(path));
        if (test.modified) {
            WriteFile(path, "changed\n");
        }
        ASSERT_TRUE(Checkin({path}, "", test.keep)) << LastErrorText();
        EXPECT_EQ(ReadOnly(path), !test.keep);
        EXPECT_EQ(LockColumnOf(path), test.keep ? 'K' : ' ');
        EndBurst();
    }
    EXPECT_TRUE(PendingWritablePaths().empty());
}

TEST_F(CheckinReadOnly, CheckoutReadOnlyZeroQueuesTheCommittedFilesForTheDrain) {
    Set(infra::settings::kCheckoutReadOnly, "0");
    ASSERT_TRUE(Checkout({InWc("a.txt"), InWc("b.txt")})) << LastErrorText();
    WriteFile(InWc("a.txt"), "changed\n");
    const uint32_t before = platform::TickCount();

    ASSERT_TRUE(Checkin({InWc("a.txt"), InWc("b.txt")}, "", false)) << LastErrorText();
    EXPECT_TRUE(ReadOnly(InWc("a.txt")));
    EXPECT_TRUE(ReadOnly(InWc("b.txt")));
    EXPECT_EQ(PendingWritablePaths(), (std::vector<std::string>{InWc("a.txt"), InWc("b.txt")}));

    // Not a second old yet at `before`.
    EXPECT_EQ(DrainPendingWritable(before), 0u);
    EXPECT_TRUE(ReadOnly(InWc("a.txt")));
    EXPECT_EQ(DrainPendingWritable(platform::TickCount() + 1000), 2u);
    EXPECT_FALSE(ReadOnly(InWc("a.txt")));
    EXPECT_FALSE(ReadOnly(InWc("b.txt")));
    EXPECT_TRUE(PendingWritablePaths().empty());
}

// A monitor that drains all the time: an entry queued before the lock went
// would be handled at once, and the release of the lock would make the file
// read-only again for good.
TEST_F(CheckinReadOnly, AMonitorDrainingDuringTheCheckinLeavesTheFilesWritable) {
    Set(infra::settings::kCheckoutReadOnly, "0");
    ASSERT_TRUE(Checkout({InWc("a.txt"), InWc("b.txt")})) << LastErrorText();
    WriteFile(InWc("a.txt"), "changed\n");

    std::atomic<bool> stop{false};
    std::thread monitor([&] {
        while (!stop) {
            DrainPendingWritable(platform::TickCount() + 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const bool checkedIn = Checkin({InWc("a.txt"), InWc("b.txt")}, "", false);
    for (int wait = 0; wait < 200 && !PendingWritablePaths().empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stop = true;
    monitor.join();

    ASSERT_TRUE(checkedIn) << LastErrorText();
    EXPECT_TRUE(PendingWritablePaths().empty());
    EXPECT_FALSE(ReadOnly(InWc("a.txt")));
    EXPECT_FALSE(ReadOnly(InWc("b.txt")));
}

}  // namespace
}  // namespace harbrook::provider::testing
